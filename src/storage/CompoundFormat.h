/*
 * Lays out the on-disk structures as constants, with the few helpers that turn a sector number
 * into a file offset and move 16- and 32-bit little-endian integers in and out of byte buffers.
 * The header and directory offsets are added to the start of a header or entry image, and the
 * result is handed to the read and write helpers. Nothing here keeps state or checks a range, so a
 * caller must bound sector numbers and buffer sizes first.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace vnt::compound {

// Version 3 of the compound file format: 512-byte sectors after a 512-byte
// header, 64-byte mini sectors in the root's mini stream for streams shorter
// than 4096 bytes, 128-byte directory entries.
inline constexpr std::uint32_t SectorSize = 512;
inline constexpr std::uint32_t MiniSectorSize = 64;
inline constexpr std::uint32_t MiniStreamCutoff = 4096;
inline constexpr std::uint32_t EntrySize = 128;
inline constexpr std::uint32_t EntriesPerSector = SectorSize / EntrySize;
inline constexpr std::uint32_t IdsPerSector = SectorSize / 4;
inline constexpr std::uint32_t HeaderDifatEntries = 109;
inline constexpr std::uint32_t DifatEntriesPerSector = IdsPerSector - 1; // the last one links to the next

// Real sector numbers stay below this value. The marks defined next lie above it, so code that
// bounds a number by the file's sector count refuses the marks as well.
inline constexpr std::uint32_t MaxRegularSector = 0xFFFFFFFA;
inline constexpr std::uint32_t DifatSector = 0xFFFFFFFC;
inline constexpr std::uint32_t FatSector = 0xFFFFFFFD;
inline constexpr std::uint32_t EndOfChain = 0xFFFFFFFE;
inline constexpr std::uint32_t FreeSector = 0xFFFFFFFF;
// Same bits as FreeSector, but used in the left, right and child fields of a directory entry,
// where the numbers are entry ids and not sectors.
inline constexpr std::uint32_t NoStream = 0xFFFFFFFF;
// A version 3 stream's size is 32 bits (the high half of the field is ignored).
inline constexpr std::uint64_t MaxStreamSize = 0xFFFFFFFF;

inline constexpr std::string_view Signature{"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8};

// Header field offsets.
inline constexpr std::uint32_t MinorVersionAt = 24;
inline constexpr std::uint32_t MajorVersionAt = 26;
inline constexpr std::uint32_t ByteOrderAt = 28;
inline constexpr std::uint32_t SectorShiftAt = 30;
inline constexpr std::uint32_t MiniSectorShiftAt = 32;
inline constexpr std::uint32_t DirectorySectorsAt = 40;
inline constexpr std::uint32_t FatSectorsAt = 44;
inline constexpr std::uint32_t DirectoryStartAt = 48;
inline constexpr std::uint32_t TransactionAt = 52;
inline constexpr std::uint32_t MiniCutoffAt = 56;
inline constexpr std::uint32_t MiniFatStartAt = 60;
inline constexpr std::uint32_t MiniFatSectorsAt = 64;
inline constexpr std::uint32_t DifatStartAt = 68;
inline constexpr std::uint32_t DifatSectorsAt = 72;
inline constexpr std::uint32_t HeaderDifatAt = 76;
static_assert(HeaderDifatAt + HeaderDifatEntries * 4 == SectorSize);

// Directory entry field offsets.
inline constexpr std::uint32_t NameLengthAt = 64;
inline constexpr std::uint32_t TypeAt = 66;
inline constexpr std::uint32_t ColorAt = 67;
inline constexpr std::uint32_t LeftAt = 68;
inline constexpr std::uint32_t RightAt = 72;
inline constexpr std::uint32_t ChildAt = 76;
inline constexpr std::uint32_t ClsidAt = 80;
inline constexpr std::uint32_t StateAt = 96;
inline constexpr std::uint32_t TimesAt = 100;
inline constexpr std::uint32_t StartAt = 116;
inline constexpr std::uint32_t SizeAt = 120;
static_assert(SizeAt + 8 == EntrySize);

enum EntryType : std::uint8_t { FreeEntry = 0, StorageEntry = 1, StreamEntry = 2, RootEntry = 5 };
enum EntryColor : std::uint8_t { Red = 0, Black = 1 };

// The added one steps over the header: sector 0 starts at byte 512 and sector 3 at 2048.
inline std::uint64_t SectorOffset(std::uint32_t sector) {
    return static_cast<std::uint64_t>(sector + 1) * SectorSize;
}

// Bytes are read as unsigned so that one of 0x80 or more does not spread its sign, and the top
// byte is widened before the shift to keep it out of an int's sign bit.
inline std::uint32_t ReadU32(const char* at) {
    const auto* b = reinterpret_cast<const unsigned char*>(at);
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}
inline std::uint16_t ReadU16(const char* at) {
    const auto* b = reinterpret_cast<const unsigned char*>(at);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}
inline void WriteU32(char* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}
inline void WriteU16(char* at, std::uint16_t value) {
    at[0] = static_cast<char>(value & 0xFF);
    at[1] = static_cast<char>(value >> 8);
}

} // namespace vnt::compound
