#include "mail/ForumOutboxRows.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "mail/MailIndex.h"
#include "platform/BitmapIds.h"
#include "platform/Directories.h"
#include "platform/ProfileText.h"

namespace vnt {

namespace {

constexpr const char* OutboxFolderName = "\\outbox\\";

std::string ForumFileName(std::uint32_t number) {
    return MailNumberDigits(number) + ".MSG";
}

} // namespace

std::vector<MailRow> ForumOutboxRows(const Directories& directories) {
    std::vector<MailRow> rows;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(directories.ClientPath(OutboxFolderName), error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() != 12 || LowerAscii(name.substr(8)) != ".msg" ||
            name.find_first_not_of("0123456789") != 8)
            continue;
        const auto number = static_cast<std::uint32_t>(std::stoul(name.substr(0, 8)));
        rows.push_back({bitmaps::Message, name + "\t\t", number});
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
