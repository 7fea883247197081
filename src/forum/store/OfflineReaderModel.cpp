/*
 * Holds one downloaded-message file open and walks it level by level: forum names in the root,
 * area names in a forum, index entries in an area, then one stream per message. Open() tries forum
 * 0, which in turn tries area 0, so one call can fill every list. m_forum and m_area keep the
 * storage ids from which the next level is opened, while the chosen indexes are positions in the
 * name lists. Read() and Delete() work in m_area, so an area must be chosen first.
 */
#include "forum/store/OfflineReaderModel.h"

#include <algorithm>
#include <set>

#include "forum/store/StoreLayout.h"
#include "forum/store/StoreTree.h"
#include "platform/BitmapIds.h"

namespace vnt {
namespace {

// Cuts the stream into 308-byte entries and ignores a shorter rest: 700 bytes give the entries at
// 0 and 308, and the last 84 bytes are skipped. Deleted entries stay in the result, because
// Delete() turns an entry's position into its byte offset.
StorageResult<std::vector<IndexEntry>> ReadIndexEntries(const CompoundFile& file, ElementId index) {
    auto bytes = ReadWholeStream(file, index);
    if (!bytes)
        return bytes.Error();
    std::vector<IndexEntry> entries;
    for (std::size_t at = 0; at + IndexEntrySize <= bytes.Value().size(); at += IndexEntrySize)
        entries.push_back(DecodeIndexEntry(std::string_view(bytes.Value()).substr(at, IndexEntrySize)));
    return entries;
}

} // namespace

int AnnouncedReplies(const std::string& line) {
    std::size_t at = 1;
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
        ++at;
    long count = 0;
    // Stops taking digits once count has reached 1000000, so the result is at most 9999999 and
    // fits an int. In "+ 12 x" the blank is skipped and 12 is returned.
    for (; at < line.size() && line[at] >= '0' && line[at] <= '9' && count < 1000000; ++at)
        count = count * 10 + (line[at] - '0');
    return static_cast<int>(count);
}

StorageStatus OfflineReaderModel::Open(const std::filesystem::path& file) {
    // Releases the old file first, since it is held exclusively and the same path may be opened
    // again.
    Close();
    auto opened = CompoundFile::Open(file, FileAccess::ReadWrite);
    if (!opened)
        return opened.Error();
    return Open(std::move(opened.Value()));
}

StorageStatus OfflineReaderModel::Open(std::unique_ptr<CompoundFile> file) {
    Close();
    // The index is read before the new file is taken over, so a failure leaves the model closed.
    auto forums = ReadNameIndex(*file, CompoundFile::Root);
    if (!forums)
        return forums.Error();
    m_file = std::move(file);
    m_forums = std::move(forums.Value());
    if (!m_forums.empty())
        ChooseForum(0);
    return StorageOk();
}

void OfflineReaderModel::Close() {
    m_file.reset();
    m_forums.clear();
    m_areas.clear();
    m_chosenForum.reset();
    m_chosenArea.reset();
    m_forum.reset();
    m_area.reset();
    m_messages.Clear();
    m_messageCount = 0;
}

bool OfflineReaderModel::ChooseForum(std::size_t index) {
    if (!IsOpen() || index >= m_forums.size())
        return false;
    auto forum = OpenListedStorage(*m_file, CompoundFile::Root, m_forums[index]);
    if (!forum)
        return false;
    auto areas = ReadNameIndex(*m_file, forum.Value());
    if (!areas)
        return false;
    // Nothing is stored until both the storage and its index have been read, so a failure up to
    // here keeps the earlier choice.
    m_forum = forum.Value();
    m_chosenForum = index;
    m_areas = std::move(areas.Value());
    m_chosenArea.reset();
    m_area.reset();
    if (!m_areas.empty())
        ChooseArea(0);
    return true;
}

bool OfflineReaderModel::ChooseArea(std::size_t index) {
    if (!IsOpen() || !m_forum || index >= m_areas.size())
        return false;
    auto area = OpenListedStorage(*m_file, *m_forum, m_areas[index]);
    if (!area)
        return false;
    auto stream = m_file->OpenStream(area.Value(), IndexStreamName);
    if (!stream)
        return false;
    auto entries = ReadIndexEntries(*m_file, stream.Value());
    if (!entries)
        return false;
    m_area = area.Value();
    m_chosenArea = index;
    ListArea(entries.Value());
    return true;
}

void OfflineReaderModel::ListArea(const std::vector<IndexEntry>& entries) {
    m_messages.Clear();
    m_messageCount = 0;
    for (const IndexEntry& entry : entries) {
        if (entry.Deleted())
            continue;
        // Parent 0 marks a thread's first message. Its reply count comes from the line, not from
        // counting entries, and a count above 0 selects the folder picture, which the reader
        // window toggles on a double click instead of reading.
        if (entry.parentNumber == 0) {
            const int replies = AnnouncedReplies(entry.line);
            if (replies > 0)
                m_messages.Insert(-1, entry.line, bitmaps::FolderClosed, 1, entry.number,
                                  std::to_string(replies));
            else
                m_messages.Insert(-1, entry.line, bitmaps::Message, 1, entry.number);
        } else {
            // A reply whose parent is not listed becomes a thread of its own,
            // so it can still be read and deleted.
            m_messages.InsertChild(entry.parentNumber, entry.line, bitmaps::Message, entry.number);
        }
        ++m_messageCount;
    }
}

std::optional<StoredMessage> OfflineReaderModel::Read(std::uint32_t number) const {
    if (!IsOpen() || !m_area)
        return std::nullopt;
    // The stream is named by the decimal number, such as "57". Its first 400 bytes are the record
    // and the text starts at byte 400.
    auto stream = m_file->OpenStream(*m_area, std::to_string(number));
    if (!stream)
        return std::nullopt;
    auto head = m_file->Read(stream.Value(), 0, MessageRecordSize);
    if (!head)
        return std::nullopt;
    auto record = DecodeMessageRecord(head.Value());
    if (!record)
        return std::nullopt;
    StoredMessage message{number, *record, {}};
    if (record->length > 0) {
        auto text = m_file->Read(stream.Value(), MessageRecordSize, record->length);
        if (!text)
            return std::nullopt;
        message.text = std::move(text.Value());
    }
    return message;
}

bool OfflineReaderModel::HasReplies(int line) const {
    const COutlineItem* item = m_messages.GetItem(line);
    return item != nullptr && !item->IsLeaf();
}

StorageStatus OfflineReaderModel::Delete(int line) {
    const COutlineItem* item = m_messages.GetItem(line);
    if (!IsOpen() || !m_area || !m_chosenArea || item == nullptr)
        return StorageError{StorageError::Kind::NotFound, 0, "no message chosen"};
    // Only the item's own children are taken. The set drops repeated numbers, and its size tells
    // the loop below when it can stop.
    std::set<std::uint32_t> numbers{item->Number()};
    for (const auto& reply : item->Children())
        numbers.insert(reply->Number());

    auto stream = m_file->OpenStream(*m_area, IndexStreamName);
    if (!stream)
        return stream.Error();
    auto entries = ReadIndexEntries(*m_file, stream.Value());
    if (!entries)
        return entries.Error();
    std::size_t deleted = 0;
    const std::string mark = DeletedIndexEntry();
    for (std::size_t i = 0; i < entries.Value().size() && deleted < numbers.size(); ++i) {
        const IndexEntry& entry = entries.Value()[i];
        if (entry.Deleted() || numbers.count(entry.number) == 0)
            continue;
        // i counts entries deleted earlier too, so it gives the true offset: entry 4 is
        // overwritten at byte 1232. Overwriting in place keeps the later entries where they are.
        if (auto marked = m_file->Write(stream.Value(), i * IndexEntrySize, mark); !marked)
            return marked;
        auto destroyed = m_file->Destroy(*m_area, std::to_string(entry.number));
        // A message whose stream is already gone still counts as deleted; another error ends the
        // call before the commit.
        if (!destroyed && destroyed.Error().kind != StorageError::Kind::NotFound)
            return destroyed;
        ++deleted;
    }
    if (auto committed = m_file->Commit(); !committed)
        return committed;
    ChooseArea(*m_chosenArea);
    return StorageOk();
}

} // namespace vnt
