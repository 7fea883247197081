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
    for (const std::filesystem::path& file :
         ForumOutbox::InClientDirectory(directories.ClientDirectory()).Files()) {
        const std::string name = file.filename().string();
        if (name.size() != 12 || name.find_first_not_of("0123456789") != 8)
            continue;
        // An unreadable file is left out, as the forum lists its outbox.
        const ForumMessageRead read = ReadForumMessageFile(file);
        if (!read.message)
            continue;
        const OForumMessage& message = *read.message;
        rows.push_back({bitmaps::Message,
                        message.recipient + '\t' + message.date.substr(0, 8) + '\t' + message.subject,
                        static_cast<std::uint32_t>(std::stoul(name.substr(0, 8)))});
    }
    std::sort(rows.begin(), rows.end(),
              [](const MailRow& a, const MailRow& b) { return a.number < b.number; });
    return rows;
}

std::filesystem::path ForumOutboxFile(const Directories& directories, std::uint32_t number) {
    return directories.ClientPath(std::string(OutboxFolderName) + ForumFileName(number));
}

void DeleteForumOutboxFile(const Directories& directories, std::uint32_t number) {
    std::error_code error;
    std::filesystem::remove(ForumOutboxFile(directories, number), error);
}

} // namespace vnt
