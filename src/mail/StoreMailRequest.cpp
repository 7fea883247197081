#include "mail/StoreMailRequest.h"

#include <filesystem>
#include <system_error>

#include "mail/CommandText.h"
#include "mail/MailAttachmentPath.h"
#include "mail/OMailMessage.h"

namespace vnt {

namespace {

constexpr std::uint8_t MailTextBlock = 1;

char KindLetter(const OMailMessage& message) {
    if (message.attachment.empty())
        return message.returnReceipt ? 'R' : 'N';
    return message.returnReceipt ? 'B' : 'A';
}

// Control bytes (line breaks above all) become blanks.
std::string OneLine(std::string_view text) {
    std::string line(text);
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    return line;
}

} // namespace

ServerRequest StoreMailRequest(const OMailMessage& message) {
    ServerRequest request;
    request.name = request::MailWithAttachments;
    request.waitsForAnswer = false;
    std::uintmax_t size = message.text.size();
    if (!message.attachment.empty()) {
        std::error_code error;
        const std::uintmax_t fileSize = std::filesystem::file_size(message.attachment, error);
        if (!error)
            size += fileSize;
    }
    std::string& command = request.command;
    command = "STOREMAIL ";
    command += KindLetter(message);
    // Every text is escaped and kept on one line: a message file read back
    // from the outbox could otherwise add arguments or whole commands.
    for (const std::string* text : {&message.recipient, &message.created, &message.subject})
        command += " " + QuotedCommandText(OneLine(*text));
    command += " " + std::to_string(size);
    if (!message.attachment.empty()) {
        const std::string name = AttachmentFileName(message.attachment);
        command += " " + QuotedCommandText(OneLine(name)) + " ";
        request.files.push_back({message.attachment, name});
    }
    if (!message.text.empty())
        request.data.push_back({MailTextBlock, message.text});
    return request;
}

} // namespace vnt
