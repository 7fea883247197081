/*
 * Looks up client and settings paths without regard to ASCII case and checks which folder each
 * lookup lands in. The table cases feed relative paths with backslashes to ResolveCaseInsensitive,
 * which answers with a path below the base or with an empty path as refusal. The Directories cases
 * build on the same behaviour for settings files and client folders, first with explicit folders
 * and then with folders taken from environment variables. Real temporary folders are used, so the
 * outcome depends on what exists on disk at the time of each call.
 */
#include "platform/Directories.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "ScopedEnvironment.h"
#include "support/TempDirectory.h"

namespace vnt {
namespace {

namespace fs = std::filesystem;
using test::ScopedEnvironment;
using test::TempDirectory;

// A client directory as another program (or an older run) left it: folder
// names in whatever case they were first created with.
class ResolveTest : public ::testing::Test {
protected:
    // The spellings differ in case from those most rows ask for, so a match shows that the name on
    // disk was used and not the name requested.
    void SetUp() override {
        dir.Folder("OUTBOX");
        dir.Folder("dload");
        dir.Folder("Inbox");
        dir.Write("ITEMS/17.GIF", "GIF89a");
    }
    TempDirectory dir;
};

struct ResolveCase {
    const char* name;
    const char* relative;
    std::optional<const char*> expected; // relative to the base; nullopt: refused
};

class ResolveTableTest : public ResolveTest, public ::testing::WithParamInterface<ResolveCase> {};

TEST_P(ResolveTableTest, MatchesExistingEntriesOrRefuses) {
    const ResolveCase& row = GetParam();
    fs::path resolved = ResolveCaseInsensitive(dir.Path(), row.relative);
    if (!row.expected) {
        EXPECT_TRUE(resolved.empty()) << resolved;
        return;
    }
    // An empty expectation means the base itself. It is not appended, because joining a path with
    // "" adds a trailing separator and the comparison would then fail.
    fs::path expected = (*row.expected)[0] ? dir.Path() / *row.expected : dir.Path();
    EXPECT_EQ(resolved.lexically_normal(), expected.lexically_normal());
}

// Position decides several rows. One leading backslash is dropped, two are refused as a network
// path, and two in the middle count as one. A colon is refused as the second character of the
// first component but accepted in "dload\\a:b". Any ".." is refused, even one that follows an
// existing folder.
INSTANTIATE_TEST_SUITE_P(
    Rows, ResolveTableTest,
    ::testing::Values(ResolveCase{"lower_finds_upper_folder", "outbox\\", "OUTBOX"},
                      ResolveCase{"leading_backslash_stays_below_base", "\\outbox\\", "OUTBOX"},
                      ResolveCase{"upper_finds_lower_folder", "\\DLOAD\\", "dload"},
                      ResolveCase{"mixed_case_folder", "\\INBOX\\", "Inbox"},
                      ResolveCase{"file_in_folder_both_matched", "\\items\\17.gif", "ITEMS/17.GIF"},
                      ResolveCase{"forward_slashes", "items/17.GIF", "ITEMS/17.GIF"},
                      ResolveCase{"missing_file_keeps_spelling", "\\ITEMS\\18.gif", "ITEMS/18.gif"},
                      ResolveCase{"missing_folders_keep_spelling", "\\New\\Sub\\x.Txt", "New/Sub/x.Txt"},
                      ResolveCase{"dot_components_ignored", ".\\dload\\.\\", "dload"},
                      ResolveCase{"doubled_separators", "dload\\\\x", "dload/x"},
                      ResolveCase{"empty_is_base", "", ""},
                      ResolveCase{"parent_refused", "..\\x", std::nullopt},
                      ResolveCase{"parent_inside_refused", "dload\\..\\..\\x", std::nullopt},
                      ResolveCase{"drive_letter_refused", "C:\\x", std::nullopt},
                      ResolveCase{"drive_relative_refused", "c:x", std::nullopt},
                      ResolveCase{"drive_after_backslash_refused", "\\D:\\x", std::nullopt},
                      ResolveCase{"colon_later_allowed", "dload\\a:b", "dload/a:b"},
                      ResolveCase{"absolute_refused", "/etc/passwd", std::nullopt},
                      ResolveCase{"unc_refused", "\\\\server\\share", std::nullopt}),
    [](const ::testing::TestParamInfo<ResolveCase>& info) { return std::string(info.param.name); });

// Both folders can exist side by side only on a case-sensitive file system, which this case
// therefore needs.
TEST_F(ResolveTest, ExactSpellingWinsOverOtherCase) {
    dir.Folder("Mixed");
    dir.Folder("MIXED");
    EXPECT_EQ(ResolveCaseInsensitive(dir.Path(), "Mixed"), dir.Path() / "Mixed");
    EXPECT_EQ(ResolveCaseInsensitive(dir.Path(), "MIXED"), dir.Path() / "MIXED");
    // Neither spelling given: the choice is stable from run to run.
    EXPECT_EQ(ResolveCaseInsensitive(dir.Path(), "mixed"), ResolveCaseInsensitive(dir.Path(), "mIxEd"));
}

TEST_F(ResolveTest, NonAsciiLettersAreNotFolded) {
    dir.Folder("\xC8"); // CP1252 capital E grave
    // 0xC8 and 0xE8 differ by 0x20, just as ASCII capitals and small letters do, so folding by
    // that bit alone would wrongly match. The requested spelling comes back as for a missing
    // entry.
    EXPECT_EQ(ResolveCaseInsensitive(dir.Path(), "\xE8"), dir.Path() / "\xE8");
}

// The folder part and an existing extension are dropped before the capitals and ".INI" are
// applied, so "VNT.EXE" does not become "VNT.EXE.INI".
TEST(SettingsFileNameTest, ExecutableNameInCapitalsWithIni) {
    EXPECT_EQ(SettingsFileName("vnt"), "VNT.INI");
    EXPECT_EQ(SettingsFileName("/usr/local/bin/vnt"), "VNT.INI");
    EXPECT_EQ(SettingsFileName("VNT.EXE"), "VNT.INI");
    EXPECT_EQ(SettingsFileName("Client"), "CLIENT.INI");
}

TEST(DirectoriesTest, SettingsAndSocketFilesFoundWhateverTheirCase) {
    TempDirectory windows;
    TempDirectory client;
    Directories directories(windows.Path(), client.Path(), "vnt");
    EXPECT_EQ(directories.SettingsFile(), windows.Path() / "VNT.INI");
    EXPECT_EQ(directories.SocketIni(), windows.Path() / "SOCKET.INI");

    // The same object is asked again after the files appear. The names must be looked up at each
    // call, since a name fixed in the constructor would still be the capital one.
    windows.Write("vnt.ini", "[User]\n");
    windows.Write("socket.ini", "[SLIP]\n");
    EXPECT_EQ(directories.SettingsFile(), windows.Path() / "vnt.ini");
    EXPECT_EQ(directories.SocketIni(), windows.Path() / "socket.ini");
}

TEST(DirectoriesTest, MailAndForumOutboxAreOneFolder) {
    TempDirectory client;
    Directories directories(client.Path(), client.Path(), "vnt");
    // ClientFolder creates the folder when it is absent, with the spelling of this first request.
    // The later request in small letters has to find that folder rather than make a second one
    // beside it.
    fs::path forum = directories.ClientFolder("\\OUTBOX\\");
    ASSERT_FALSE(forum.empty());
    EXPECT_TRUE(fs::is_directory(forum));
    EXPECT_EQ(directories.ClientFolder("\\outbox\\"), forum);
    EXPECT_EQ(directories.ClientPath("\\outbox\\1.MAI"), forum / "1.MAI");
    EXPECT_TRUE(directories.ClientFolder("..\\elsewhere").empty());
}

// A file already holds the name, so no folder can be made there, and the failure is reported as an
// empty path just like a refused one.
TEST(DirectoriesTest, ClientFolderFailsWhereAFileStands) {
    TempDirectory client;
    client.Write("dload", "not a folder");
    Directories directories(client.Path(), client.Path(), "vnt");
    EXPECT_TRUE(directories.ClientFolder("\\dload\\").empty());
}

TEST(DirectoriesEnvironmentTest, WindowsDirectoryFromOverrideIsCreated) {
    TempDirectory root;
    fs::path wanted = root.Path() / "win";
    ScopedEnvironment windows("VNT_WINDOWS_DIR", wanted.string());
    Directories directories = Directories::FromEnvironment("vnt");
    EXPECT_EQ(directories.WindowsDirectory(), wanted);
    EXPECT_TRUE(fs::is_directory(wanted));
    EXPECT_EQ(directories.SettingsFile(), wanted / "VNT.INI");
    // The client folder does not follow the override; it is the working directory of the process.
    EXPECT_EQ(directories.ClientDirectory(), fs::current_path());
}

TEST(DirectoriesEnvironmentTest, WindowsDirectoryFallsBackToXdgThenHome) {
    TempDirectory root;
    ScopedEnvironment windows("VNT_WINDOWS_DIR", std::nullopt);
    {
        ScopedEnvironment config("XDG_CONFIG_HOME", (root.Path() / "config").string());
        EXPECT_EQ(DefaultWindowsDirectory(), root.Path() / "config" / "varneta");
    }
    ScopedEnvironment config("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnvironment home("HOME", root.Path().string());
    EXPECT_EQ(DefaultWindowsDirectory(), root.Path() / ".config" / "varneta");
    EXPECT_EQ(Directories::FromEnvironment("vnt").WindowsDirectory(), root.Path() / ".config" / "varneta");
    // The folder is checked only after FromEnvironment has run, which is the call expected to
    // create it along with its missing parent ".config".
    EXPECT_TRUE(fs::is_directory(root.Path() / ".config" / "varneta"));
}

// A variable that is set but empty must count as absent; taken literally it would give an empty
// path in place of the next choice.
TEST(DirectoriesEnvironmentTest, EmptyOverrideIsIgnored) {
    TempDirectory root;
    ScopedEnvironment windows("VNT_WINDOWS_DIR", std::string());
    ScopedEnvironment config("XDG_CONFIG_HOME", (root.Path() / "cfg").string());
    EXPECT_EQ(DefaultWindowsDirectory(), root.Path() / "cfg" / "varneta");
}

} // namespace
} // namespace vnt
