/*
 * Sets and clears the read-only state of a real temporary file and checks the permission bits that
 * result. Each test starts from a freshly written file, and the state is read back both through
 * IsReadOnly and directly from the file system.
 */
#include "platform/FileAttributes.h"

#include <gtest/gtest.h>

#include "support/TempDirectory.h"

namespace vnt {
namespace {

namespace fs = std::filesystem;

constexpr fs::perms kAnyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

class FileAttributesTest : public ::testing::Test {
protected:
    fs::perms Permissions() const { return fs::status(file).permissions(); }

    // The folder must be declared before the file, whose initializer writes into it.
    test::TempDirectory dir;
    fs::path file = dir.Write("SOCKET.INI", "[SLIP]\nNumber=1\n");
};

TEST_F(FileAttributesTest, ReadOnlyRemovesEveryWriteBitAndKeepsReading) {
    // The mode starts as 0762, and taking away the write bits alone leaves 0540.
    fs::permissions(file, fs::perms::owner_all | fs::perms::group_write | fs::perms::others_write |
                              fs::perms::group_read);
    ASSERT_TRUE(SetReadOnlyArchive(file));
    EXPECT_EQ(Permissions() & kAnyWrite, fs::perms::none);
    EXPECT_NE(Permissions() & fs::perms::owner_read, fs::perms::none);
    EXPECT_NE(Permissions() & fs::perms::owner_exec, fs::perms::none) << "other bits untouched";
    EXPECT_TRUE(IsReadOnly(file));
    // Setting it again is harmless, as at every start-up.
    EXPECT_TRUE(SetReadOnlyArchive(file));
}

TEST_F(FileAttributesTest, ClearReadOnlyGivesTheOwnerWriteBackOnly) {
    ASSERT_TRUE(SetReadOnlyArchive(file));
    ASSERT_TRUE(ClearReadOnly(file));
    EXPECT_NE(Permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_EQ(Permissions() & (fs::perms::group_write | fs::perms::others_write), fs::perms::none);
    EXPECT_FALSE(IsReadOnly(file));
    // The temporary stream is closed at the end of this statement, so the text is on file before
    // it is read back.
    std::ofstream(file, std::ios::app) << "written\n";
    EXPECT_NE(test::ReadFile(file).find("written"), std::string::npos);
}

TEST_F(FileAttributesTest, MissingFileIsFalseForEveryOperation) {
    fs::path missing = dir.Path() / "nothing.ini";
    EXPECT_FALSE(SetReadOnlyArchive(missing));
    EXPECT_FALSE(ClearReadOnly(missing));
    // False here does not mean writable; a missing file gives the same answer.
    EXPECT_FALSE(IsReadOnly(missing));
    EXPECT_FALSE(fs::exists(missing)) << "no file is created";
}

} // namespace
} // namespace vnt
