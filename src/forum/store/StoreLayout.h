#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forum/OMessageStore.h"

namespace vnt {

// The byte layout of the downloaded-message file: "Index" streams of 30-byte
// names (forums in the root, areas in a forum), an "Index" of 308-byte entries
// per area, and one stream per message holding a 400-byte record and the text.
inline constexpr std::string_view IndexStreamName = "Index";
inline constexpr std::size_t NameEntrySize = 30;
inline constexpr std::size_t IndexEntrySize = 308;
inline constexpr std::size_t IndexLineSize = 300;
inline constexpr std::size_t MessageRecordSize = 400;
inline constexpr std::uint32_t DeletedNumber = 0xFFFFFFFF;

// Each of ! . / : \ becomes a blank; nothing is removed.
std::string CleanStoreName(std::string_view name);

// The name's first 30 bytes, zero-filled when shorter.
std::string EncodeNameEntry(std::string_view name);
// Every whole entry of a name "Index", each up to its first zero byte.
std::vector<std::string> DecodeNameEntries(std::string_view bytes);

struct IndexEntry {
    std::uint32_t number = 0;
    std::uint32_t parentNumber = 0; // 0 for a thread's first message
    std::string line;               // as the message list shows it

    bool Deleted() const { return number == DeletedNumber && parentNumber == DeletedNumber; }
};
// The line is cut to 299 bytes and zero-terminated.
std::string EncodeIndexEntry(const IndexEntry& entry);
// A deleted entry: number and parent 0xFFFFFFFF, the line bytes zero.
std::string DeletedIndexEntry();
// Exactly IndexEntrySize bytes.
IndexEntry DecodeIndexEntry(std::string_view bytes);

// The record's texts are cut to fit their fields, each zero-terminated.
std::string EncodeMessageRecord(const StoredMessageRecord& record);
// Empty when fewer than MessageRecordSize bytes are given.
std::optional<StoredMessageRecord> DecodeMessageRecord(std::string_view bytes);

} // namespace vnt
