/*
 * Checks that replacing a file's contents leaves the whole new text under the old name, keeps its
 * permissions and clears up temporaries. Each test works in its own temporary directory and
 * compares the complete set of names left there.
 */
#include "platform/FileBytes.h"

#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "support/TempDirectory.h"

namespace vnt {
namespace {

namespace fs = std::filesystem;
using test::TempDirectory;

// A set makes the comparison independent of the order in which the directory is listed.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(FileBytesTest, ReplacementWritesWholeFileAndKeepsPermissions) {
    TempDirectory dir;
    const fs::path target = dir.Write("VNT.INI", "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_TRUE(ReplaceFileBytes(target, "new bytes").ok);

    EXPECT_EQ(ReadFileBytes(target), "new bytes");
    // The mask keeps only the permission bits for read, write and execute, leaving out set-id and
    // sticky bits.
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"VNT.INI"});
}

// Temporaries of killed writes are swept by the next replacement of the same
// file; anything that could be another writer's, or is not such a
// temporary, stays.
TEST(FileBytesTest, NextReplacementRemovesOnlyStaleTemporariesOfTheSameFile) {
    TempDirectory dir;
    const fs::path target = dir.Write("dload.ini", "[Download]\r\n");
    // One minute past the age limit, so these files count as stale.
    const auto old = fs::file_time_type::clock::now() - StaleTemporaryAge - std::chrono::minutes(1);
    // Only the first two names have the target's prefix followed by digits, and they go. The
    // others belong to another file, have a letter in the suffix or have no digits.
    for (const char* name : {".dload.ini.tmp123456", ".dload.ini.tmp7", ".other.ini.tmp55",
                             ".dload.ini.tmpx1", ".dload.ini.tmp"})
        fs::last_write_time(dir.Write(name, "partial"), old);
    // The name fits the pattern, but the file has just been written, so it may belong to a write
    // in progress.
    dir.Write(".dload.ini.tmp999", "in progress elsewhere");

    ASSERT_TRUE(ReplaceFileBytes(target, "[Download]\r\nFile1=A\r\n").ok);

    EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"dload.ini", ".other.ini.tmp55", ".dload.ini.tmpx1",
                                                        ".dload.ini.tmp", ".dload.ini.tmp999"}));
}

} // namespace
} // namespace vnt
