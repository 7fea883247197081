/*
 * Builds sample messages for a store and reads a store file back as plain text lines that a test
 * can compare. A sample depends on nothing but the names and numbers passed in, so a test can
 * build the same message again instead of keeping it. Samples go into the store through AddSample,
 * and LiveMessages gets them back through the offline reader's model, not through the store's own
 * class. That walk has to choose a forum before its areas and an area before its messages.
 */
#include "StoreSamples.h"

#include "forum/store/OfflineReaderModel.h"

namespace vnt::test {

SampleMessage ThreadedMessage(const std::string& forum, const std::string& area, std::uint32_t number,
                              std::uint32_t first) {
    SampleMessage message;
    message.forum = forum;
    message.area = area;
    message.number = number;
    // With first 10, message 10 has place 0 and no parent, 11 and 12 have places 1 and 2 and
    // parent 10, and 13 starts the next thread. The number must not be below first, or the
    // unsigned difference wraps.
    const std::uint32_t place = (number - first) % 3;
    message.parent = place == 0 ? 0 : number - place;
    message.line = (place == 0 ? " 2 " : "   ") + std::string("utente") + std::to_string(number % 7) +
                   ": oggetto " + std::to_string(number);
    message.record.sender = "utente" + std::to_string(number % 7);
    message.record.recipient = "tutti";
    message.record.subject = (place == 0 ? "" : "RE: ") + std::string("oggetto ") + std::to_string(number);
    // Adding 10 keeps the minutes within 10 to 59, so they have two digits without padding.
    message.record.date = "18/12/26 21:" + std::to_string(10 + number % 50);
    message.record.replyTo = message.parent;
    message.record.forum = forum;
    message.record.area = area;
    message.record.forumId = 40 + static_cast<std::uint32_t>(forum.size());
    message.record.areaNumber = static_cast<std::uint16_t>(area.size());
    // Multiples of 11 are tested first, so 1067, which is 11 * 97, is empty and not 5000 long.
    // Other lengths run from 20 to 619: message 12 gets 20 + 444 = 464.
    const std::size_t length = number % 11 == 0 ? 0 : number % 97 == 0 ? 5000 : 20 + (number * 37) % 600;
    for (std::size_t i = 0; i < length; ++i)
        message.text.push_back(static_cast<char>('a' + (number + i) % 26));
    message.record.length = static_cast<std::uint32_t>(length);
    return message;
}

bool AddSample(OMessageStore& store, const SampleMessage& message) {
    return store.Add(message.number, message.line, message.parent, message.record, message.text);
}

std::vector<std::string> LiveMessages(const std::filesystem::path& file) {
    std::vector<std::string> found;
    OfflineReaderModel reader;
    if (!reader.Open(file)) {
        // A line of its own keeps a file that failed to open apart from one that holds no
        // messages, which gives an empty list.
        found.push_back("cannot open");
        return found;
    }
    for (std::size_t f = 0; f < reader.Forums().size(); ++f) {
        if (!reader.ChooseForum(f))
            continue;
        for (std::size_t a = 0; a < reader.Areas().size(); ++a) {
            if (!reader.ChooseArea(a))
                continue;
            for (int line = 0; line < reader.Messages().GetCount(); ++line) {
                const std::uint32_t number = *reader.Messages().GetItemData(line);
                auto message = reader.Read(number);
                found.push_back(
                    reader.Forums()[f] + "/" + reader.Areas()[a] + "/" + std::to_string(number) +
                    (message ? " " + message->record.subject + " " + message->text : " unreadable"));
            }
        }
    }
    return found;
}

} // namespace vnt::test
