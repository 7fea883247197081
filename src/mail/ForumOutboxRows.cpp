/*
 * Turns the forum messages waiting in the outbox folder into mailbox rows, and finds or deletes
 * the file behind a row from its number alone.
 */
#include "mail/ForumOutboxRows.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "forum/ForumOutbox.h"
#include "mail/MailIndex.h"
#include "platform/BitmapIds.h"
#include "platform/Directories.h"

namespace vnt {

namespace {

constexpr const char* OutboxFolderName = "\\outbox\\";

std::string ForumFileName(std::uint32_t number) {
    return MailNumberDigits(number) + ".MSG";
}

} // namespace

std::vector<MailRow> ForumOutboxRows(const Directories& directories) {
    std::vector<MailRow> rows;
    // The forum's own lines: an unreadable file is left out there too.
    for (const ForumOutboxLine& line :
         ForumOutbox::InClientDirectory(directories.ClientDirectory()).Lines()) {
        const std::string name = line.file.filename().string();
        // Takes names of eight digits and four more characters, the first not a digit:
        // "00000012.MSG" passes, "12.MSG" does not. ForumOutboxFile rebuilds names in this shape
        // from the number.
        if (name.size() != 12 || name.find_first_not_of("0123456789") != 8)
            continue;
        rows.push_back({bitmaps::Message, line.text, line.number});
    }
    // Sorted here so that the order does not depend on how the forum lists its files.
    std::sort(rows.begin(), rows.end(),
              [](const MailRow& a, const MailRow& b) { return a.number < b.number; });
    return rows;
}

std::filesystem::path ForumOutboxFile(const Directories& directories, std::uint32_t number) {
    return directories.ClientPath(std::string(OutboxFolderName) + ForumFileName(number));
}

void DeleteForumOutboxFile(const Directories& directories, std::uint32_t number) {
    // Receives any failure, so remove() does not throw and the caller is not told.
    std::error_code error;
    std::filesystem::remove(ForumOutboxFile(directories, number), error);
}

} // namespace vnt
