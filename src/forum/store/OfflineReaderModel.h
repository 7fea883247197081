#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forum/OMessageStore.h"
#include "forum/store/StoreLayout.h"
#include "storage/CompoundFile.h"
#include "widgets/OutlineList.h"

namespace vnt {

// A stored message as the forum message dialog shows it.
struct StoredMessage {
    std::uint32_t number = 0;
    StoredMessageRecord record;
    std::string text;
};

// What the offline reader window shows and does, without the window: the
// downloaded-message file held open (exclusively) for the reader's lifetime,
// the forum and area lists, the chosen area's messages as threads, reading a
// message and deleting one with its direct replies.
class OfflineReaderModel {
public:
    // Opens the file read-write and exclusive; on failure the lists stay empty.
    StorageStatus Open(const std::filesystem::path& file);
    // The same over a file opened elsewhere (in memory, for fuzzing).
    StorageStatus Open(std::unique_ptr<CompoundFile> file);
    bool IsOpen() const { return m_file != nullptr; }
    // Releases the file (the window does it when it goes).
    void Close();

    const std::vector<std::string>& Forums() const { return m_forums; }
    const std::vector<std::string>& Areas() const { return m_areas; }
    std::optional<std::size_t> ChosenForum() const { return m_chosenForum; }
    std::optional<std::size_t> ChosenArea() const { return m_chosenArea; }
    // The chosen area's live messages: thread roots in stored order, each
    // reply below its parent.
    OutlineList& Messages() { return m_messages; }
    const OutlineList& Messages() const { return m_messages; }
    int MessageCount() const { return m_messageCount; }

    // Both fill the level below and choose its first entry; a missing storage
    // leaves the lists as they are and gives false.
    bool ChooseForum(std::size_t index);
    bool ChooseArea(std::size_t index);

    // The record and as many text bytes as its length field says (fewer when
    // the stream ends first); empty when the message is not there.
    std::optional<StoredMessage> Read(std::uint32_t number) const;

    // Whether the line has replies listed below it: deleting it asks first.
    bool HasReplies(int line) const;
    // Marks the line's message and its direct replies deleted in the area
    // "Index", removes their streams, commits and lists the area again.
    StorageStatus Delete(int line);

private:
    void ListArea(const std::vector<IndexEntry>& entries);

    std::unique_ptr<CompoundFile> m_file;
    std::vector<std::string> m_forums, m_areas;
    std::optional<std::size_t> m_chosenForum, m_chosenArea;
    std::optional<ElementId> m_forum, m_area;
    OutlineList m_messages;
    int m_messageCount = 0;
};

// The reply count a thread's header line announces: the decimal number that
// starts at its second character (blanks before it skipped), 0 when none.
int AnnouncedReplies(const std::string& line);

} // namespace vnt
