/*
 * Keeps unsent forum messages as numbered files in one folder and turns them into list lines. The
 * folder is looked up again on each use and its files are listed afresh, so no list of them is
 * held in memory. Saving picks a free number, and reading takes that number back from the file
 * name to identify the row.
 */
#include "forum/ForumOutbox.h"

#include <cstdio>
#include <system_error>

#include "platform/BitmapIds.h"
#include "platform/Directories.h"
#include "widgets/PictureList.h"

namespace vnt {

namespace {

bool IsMessageFile(const std::filesystem::directory_entry& entry) {
    if (!entry.is_regular_file())
        return false;
    // The size test comes first so that the indexing stays in range; setting bit 0x20 folds upper
    // case to lower, so ".MSG" and ".msg" both match.
    const std::string extension = entry.path().extension().string();
    return extension.size() == 4 && extension[0] == '.' && (extension[1] | 0x20) == 'm' &&
           (extension[2] | 0x20) == 's' && (extension[3] | 0x20) == 'g';
}

std::uint32_t NumberOfName(const std::filesystem::path& file) {
    // Eight digits at most, so the value fits 32 bits: "00000012.MSG" gives 12, and a name that
    // does not start with a digit gives 0.
    const std::string name = file.filename().string().substr(0, 8);
    std::uint32_t number = 0;
    for (char c : name) {
        if (c < '0' || c > '9')
            break;
        number = number * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return number;
}

} // namespace

std::filesystem::path OutboxFileName(unsigned number) {
    char name[32];
    std::snprintf(name, sizeof name, "%8.8u.MSG", number);
    return name;
}

ForumOutbox ForumOutbox::InClientDirectory(std::filesystem::path clientDirectory) {
    // The folder path is built before the directory is moved away in the next statement.
    ForumOutbox outbox(clientDirectory / FolderName);
    outbox.m_clientDirectory = std::move(clientDirectory);
    return outbox;
}

std::filesystem::path ForumOutbox::Folder() const {
    if (m_clientDirectory.empty())
        return m_folder;
    return ResolveCaseInsensitive(m_clientDirectory, FolderName);
}

std::vector<std::filesystem::path> ForumOutbox::Files() const {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code, a folder that cannot be opened yields an empty range instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), error))
        if (IsMessageFile(entry))
            files.push_back(entry.path());
    return files;
}

std::filesystem::path ForumOutbox::NextFileName() const {
    const std::filesystem::path folder = Folder();
    // The count is only a starting guess: with files 2 and 3 left, it tries 3, finds it taken and
    // returns 4.
    unsigned number = static_cast<unsigned>(Files().size()) + 1;
    std::error_code error;
    while (std::filesystem::exists(folder / OutboxFileName(number), error))
        ++number;
    return folder / OutboxFileName(number);
}

bool ForumOutbox::Save(const OForumMessage& message) const {
    std::error_code error;
    if (!std::filesystem::is_directory(Folder(), error))
        return false;
    return WriteForumMessageFile(NextFileName(), message);
}

std::vector<ForumOutboxLine> ForumOutbox::Lines() const {
    std::vector<ForumOutboxLine> lines;
    for (const std::filesystem::path& file : Files()) {
        const ForumMessageRead read = ReadForumMessageFile(file);
        if (!read.message)
            continue;
        const OForumMessage& m = *read.message;
        lines.push_back(
            {file, m.recipient + "\t" + m.date.substr(0, 8) + "\t" + m.subject, NumberOfName(file)});
    }
    return lines;
}

void ForumOutbox::FillOutboxList(PictureList& list) const {
    for (const ForumOutboxLine& line : Lines())
        list.AddEntry(line.text, bitmaps::Message, "", line.number);
}

} // namespace vnt
