#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "forum/OForumMessage.h"

namespace vnt {

class PictureList;

// A readable outbox file as its list shows it.
struct ForumOutboxLine {
    std::filesystem::path file;
    std::string text; // recipient, date (8 characters), subject, TAB-separated
    std::uint32_t number = 0;
};

// The folder of messages waiting for the next connection, one .MSG file
// each, named by an eight-digit number. The client never creates the
// folder: without it the outbox is empty and saving fails.
class ForumOutbox {
public:
    static constexpr const char* FolderName = "OUTBOX";

    explicit ForumOutbox(std::filesystem::path folder) : m_folder(std::move(folder)) {}
    // The folder OUTBOX below the client directory, found whatever the case
    // of its name on disk (the mail's outbox is the same folder) each time
    // it is used, so a folder made later is the one used.
    static ForumOutbox InClientDirectory(std::filesystem::path clientDirectory);

    std::filesystem::path Folder() const;
    // The .MSG files in the order the file system lists them.
    std::vector<std::filesystem::path> Files() const;
    // Count + 1, then the first number whose file does not exist.
    std::filesystem::path NextFileName() const;
    // False when the folder is missing or the file could not be written.
    bool Save(const OForumMessage& message) const;
    // One line per readable file; files that cannot be read are left out.
    std::vector<ForumOutboxLine> Lines() const;
    void FillOutboxList(PictureList& list) const;

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_clientDirectory; // set: m_folder is found below it
};

// "%8.8d.MSG".
std::filesystem::path OutboxFileName(unsigned number);

} // namespace vnt
