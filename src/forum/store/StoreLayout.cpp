/*
 * Converts names, index entries and message records between structs and the fixed byte layout of
 * the file. The encoders start from a zero-filled buffer of full size and write into it, so unused
 * bytes are zero without further work. The decoders take text up to the first zero byte. Numbers
 * go through PutNumber() and GetNumber(), lowest byte first whatever the machine's own order is.
 */
#include "forum/store/StoreLayout.h"

#include <algorithm>
#include <cstring>

namespace vnt {
namespace {

// Offsets and sizes of the record's fields.
struct Field {
    std::size_t offset, size;
};
constexpr Field Sender{0, 21}, Recipient{21, 21}, Subject{42, 256}, Date{298, 22}, Length{320, 4},
    ReplyTo{324, 4}, ForumName{328, 31}, AreaName{359, 33}, ForumId{392, 4}, AreaNumber{396, 4};
// A text field resized without moving its follower stops the build: Subject starts at 42 and has
// 256 bytes, so Date must start at 298.
static_assert(Sender.offset + Sender.size == Recipient.offset);
static_assert(Recipient.offset + Recipient.size == Subject.offset);
static_assert(Subject.offset + Subject.size == Date.offset);
static_assert(Date.offset + Date.size == Length.offset);
static_assert(ForumName.offset + ForumName.size == AreaName.offset);
static_assert(AreaName.offset + AreaName.size == ForumId.offset);
static_assert(AreaNumber.offset + AreaNumber.size == MessageRecordSize);
static_assert(8 + IndexLineSize == IndexEntrySize);

// Needs a zero-filled buffer, as it writes no terminator: a 25-byte sender keeps 20 bytes and byte
// 20 stays zero.
void PutText(std::string& bytes, Field field, std::string_view text) {
    const std::size_t kept = std::min(text.size(), field.size - 1);
    std::memcpy(bytes.data() + field.offset, text.data(), kept);
}

std::string GetText(std::string_view bytes, Field field) {
    const std::string_view area = bytes.substr(field.offset, field.size);
    // Without a zero byte find() gives npos and the whole field is taken, so the text cannot run
    // into the next field.
    return std::string(area.substr(0, area.find('\0')));
}

void PutNumber(std::string& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint32_t GetNumber(std::string_view bytes, std::size_t offset) {
    std::uint32_t value = 0;
    // The cast to unsigned char comes first, because a negative char would widen with its upper
    // bits set and spoil the other bytes.
    for (int i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
    return value;
}

} // namespace

// The length is kept, but different names can become equal: "a.b" and "a/b" both give "a b".
std::string CleanStoreName(std::string_view name) {
    std::string cleaned(name);
    for (char& c : cleaned) {
        if (c == '!' || c == '.' || c == '/' || c == ':' || c == '\\')
            c = ' ';
    }
    return cleaned;
}

std::string EncodeNameEntry(std::string_view name) {
    std::string entry(NameEntrySize, '\0');
    // A name of 30 bytes or more fills the entry and leaves no terminator, which
    // DecodeNameEntries() accepts.
    std::memcpy(entry.data(), name.data(), std::min(name.size(), NameEntrySize));
    return entry;
}

std::vector<std::string> DecodeNameEntries(std::string_view bytes) {
    std::vector<std::string> names;
    // A rest shorter than an entry is ignored: 65 bytes give two names. An all-zero entry still
    // gives an empty name, so list positions match entry positions.
    for (std::size_t at = 0; at + NameEntrySize <= bytes.size(); at += NameEntrySize) {
        const std::string_view entry = bytes.substr(at, NameEntrySize);
        names.emplace_back(entry.substr(0, entry.find('\0')));
    }
    return names;
}

std::string EncodeIndexEntry(const IndexEntry& entry) {
    std::string bytes(IndexEntrySize, '\0');
    PutNumber(bytes, 0, entry.number);
    PutNumber(bytes, 4, entry.parentNumber);
    std::memcpy(bytes.data() + 8, entry.line.data(), std::min(entry.line.size(), IndexLineSize - 1));
    return bytes;
}

std::string DeletedIndexEntry() {
    // Covers all 308 bytes, so writing it over an entry also wipes the old line.
    return EncodeIndexEntry({DeletedNumber, DeletedNumber, {}});
}

IndexEntry DecodeIndexEntry(std::string_view bytes) {
    const std::string_view line = bytes.substr(8, IndexLineSize);
    return {GetNumber(bytes, 0), GetNumber(bytes, 4), std::string(line.substr(0, line.find('\0')))};
}

std::string EncodeMessageRecord(const StoredMessageRecord& record) {
    std::string bytes(MessageRecordSize, '\0');
    PutText(bytes, Sender, record.sender);
    PutText(bytes, Recipient, record.recipient);
    PutText(bytes, Subject, record.subject);
    PutText(bytes, Date, record.date);
    PutNumber(bytes, Length.offset, record.length);
    PutNumber(bytes, ReplyTo.offset, record.replyTo);
    PutText(bytes, ForumName, record.forum);
    PutText(bytes, AreaName, record.area);
    PutNumber(bytes, ForumId.offset, record.forumId);
    PutNumber(bytes, AreaNumber.offset, record.areaNumber);
    return bytes;
}

std::optional<StoredMessageRecord> DecodeMessageRecord(std::string_view bytes) {
    // GetText() and GetNumber() do not check the size themselves, so a short record has to be
    // refused here.
    if (bytes.size() < MessageRecordSize)
        return std::nullopt;
    StoredMessageRecord record;
    record.sender = GetText(bytes, Sender);
    record.recipient = GetText(bytes, Recipient);
    record.subject = GetText(bytes, Subject);
    record.date = GetText(bytes, Date);
    record.length = GetNumber(bytes, Length.offset);
    record.replyTo = GetNumber(bytes, ReplyTo.offset);
    record.forum = GetText(bytes, ForumName);
    record.area = GetText(bytes, AreaName);
    record.forumId = GetNumber(bytes, ForumId.offset);
    // Four bytes in the file; the message keeps sixteen bits of it.
    record.areaNumber = static_cast<std::uint16_t>(GetNumber(bytes, AreaNumber.offset));
    return record;
}

} // namespace vnt
