// Damaged files are refused with the offset where the structure broke and
// what was expected there, never trusted: counts past the file, FAT and
// mini-FAT cycles, directory loops, sizes past their chains.

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

#include "EditScript.h"
#include "ExternalReaders.h"
#include "storage/CompoundFile.h"
#include "storage/CompoundFormat.h"

namespace vnt {
namespace {

// Marks a case whose error offset isn't compared; only the kind and the wording are.
constexpr std::uint64_t AnyOffset = std::numeric_limits<std::uint64_t>::max();

// Overwrites four bytes in place without growing the string, so at + 4 must lie within it.
void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
    compound::WriteU32(bytes.data() + at, value);
}

// Offsets in sample.cfb: FAT in sector 0 (byte 512), mini FAT in sector 2,
// the directory entry of "Index" (id 3) at 1408, of "13" at 3456 (starting
// at sector 17), of "12" at 3328, of "x" at 80000 (mini sector 21).
struct Damage {
    const char* name;
    // Edits the sample in memory, and may also shorten it, as "short_header" and "truncated" do.
    std::function<void(std::string&)> patch;
    std::uint64_t offset;
    const char* expected; // part of what the error says was expected
};

class DamagedFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFile, IsRefusedWithWhereAndWhat) {
    const Damage& damage = GetParam();
    std::string bytes = test::ReadText(test::ReferenceCfb("sample.cfb"));
    // The patches use fixed offsets, so a sample of another size would be damaged in the wrong
    // places. Stop here instead of reporting misleading failures.
    ASSERT_EQ(bytes.size(), 80384u);
    damage.patch(bytes);
    auto file = CompoundFile::Load(MemoryDevice(bytes));
    ASSERT_FALSE(file);
    EXPECT_EQ(file.Error().kind, StorageError::Kind::Format);
    if (damage.offset != AnyOffset)
        EXPECT_EQ(file.Error().offset, damage.offset) << file.Error().Describe();
    EXPECT_NE(file.Error().expected.find(damage.expected), std::string::npos) << file.Error().Describe();
}

// FAT entries take four bytes, so the entry of sector 17 is at 512 + 17 * 4 = 580; writing 17
// there makes the sector its own successor. The mini FAT starts at 512 + 2 * 512 = 1536, which
// puts mini sector 21 at 1620. "fat_sector_twice" raises the FAT sector count to 2 and lists
// sector 0 again in the second slot. "duplicate_names" changes the second UTF-16 character of
// "12", at 3328 + 2, to '3', so it collides with the existing "13". "directory_loop" points entry
// 3 at itself.
INSTANTIATE_TEST_SUITE_P(
    Cfb, DamagedFile,
    ::testing::Values(
        Damage{"signature", [](std::string& b) { b[0] = 0; }, 0, "signature"},
        Damage{"major_version_4", [](std::string& b) { b[26] = 4; }, 26, "major version 3"},
        Damage{"short_header", [](std::string& b) { b.resize(300); }, 300, "header of 512 bytes"},
        Damage{"fat_count_past_file", [](std::string& b) { Put32(b, 44, 1000); }, 44, "FAT sectors"},
        Damage{"fat_sector_past_file", [](std::string& b) { Put32(b, 76, 100000); }, 76,
               "FAT sector inside the file"},
        Damage{"fat_sector_twice", [](std::string& b) { Put32(b, 44, 2), Put32(b, 80, 0); }, 80, "used once"},
        Damage{"directory_start_past_file", [](std::string& b) { Put32(b, 48, 100000); }, 48,
               "inside the file"},
        Damage{"fat_cycle", [](std::string& b) { Put32(b, 512 + 17 * 4, 17); }, 512 + 17 * 4, "a cycle"},
        Damage{"fat_chain_into_another", [](std::string& b) { Put32(b, 512 + 17 * 4, 1); }, 512 + 17 * 4,
               "a cycle"},
        Damage{"fat_chain_past_file", [](std::string& b) { Put32(b, 512 + 17 * 4, 100000); }, 512 + 17 * 4,
               "inside the file"},
        Damage{"fat_chain_through_free", [](std::string& b) { Put32(b, 512 + 17 * 4, compound::FreeSector); },
               512 + 17 * 4, "inside the file or end of chain"},
        Damage{"mini_fat_cycle", [](std::string& b) { Put32(b, 1536 + 21 * 4, 21); }, 1536 + 21 * 4,
               "a cycle"},
        Damage{"directory_loop", [](std::string& b) { Put32(b, 1408 + 72, 3); }, 1408 + 72,
               "a loop in the directory"},
        Damage{"child_out_of_range", [](std::string& b) { Put32(b, 1024 + 76, 5000); }, 1024 + 76,
               "entry id below"},
        Damage{"stream_size_past_chain", [](std::string& b) { Put32(b, 3456 + 120, 700000); }, 3456 + 120,
               "within its chain"},
        Damage{"mini_stream_size_past_chain", [](std::string& b) { Put32(b, 1024 + 120, 100000); },
               1024 + 120, "mini stream size"},
        Damage{"entry_type_unknown", [](std::string& b) { b[3456 + 66] = 7; }, 3456 + 66, "entry type"},
        Damage{"name_length_odd", [](std::string& b) { b[1152 + 64] = 11; }, 1152 + 64, "even name length"},
        Damage{"duplicate_names", [](std::string& b) { b[3330] = '3'; }, AnyOffset, "names unique"},
        Damage{"truncated", [](std::string& b) { b.resize(20000); }, AnyOffset, "inside the file"}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks the readable message, not just the error's fields, using the self-linked sector 17 whose
// FAT entry is at byte 580.
TEST(DamagedFile, SaysWhereInItsDescription) {
    std::string bytes = test::ReadText(test::ReferenceCfb("sample.cfb"));
    Put32(bytes, 512 + 17 * 4, 17);
    auto file = CompoundFile::Load(MemoryDevice(bytes));
    ASSERT_FALSE(file);
    // rfind with start position 0 can match only at the beginning, so this is a prefix test; what
    // follows "expected" is left open.
    EXPECT_EQ(file.Error().Describe().rfind("at offset 580: expected ", 0), 0u) << file.Error().Describe();
}

} // namespace
} // namespace vnt
