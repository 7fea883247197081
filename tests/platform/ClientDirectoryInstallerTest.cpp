/*
 * Checks that the client folder is filled from a template without touching what is already there.
 * The fixture writes a small template into one temporary folder and aims at a "client" folder
 * inside another, which does not exist until the installer or the test creates it. The installer
 * tests differ mainly in what they put there first: nothing, an empty folder, some of the files,
 * folders in other case or a blocking file. The remaining tests cover the default location and the
 * template of the source tree.
 */
#include "platform/ClientDirectoryInstaller.h"

#include <gtest/gtest.h>

#include "ScopedEnvironment.h"
#include "support/TempDirectory.h"

namespace vnt {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempDirectory;

// A template shaped like data/client: empty folders held by .keep files,
// one nested file, texts at the top.
class InstallerTest : public ::testing::Test {
protected:
    void SetUp() override {
        templ.Write("inbox/.keep", "");
        templ.Write("outbox/.keep", "");
        templ.Write("dload/.keep", "");
        templ.Write("ITEMS/SCARICA.GIF", "GIF89a-template");
        templ.Write("welcome.txt", "Benvenuto");
        templ.Write("license.txt", "Licenza");
    }
    // Only composes the path and creates nothing, so a test that leaves it alone gets a true first
    // start.
    fs::path Target() const { return root.Path() / "client"; }

    TempDirectory templ;
    TempDirectory root;
};

TEST_F(InstallerTest, FirstStartCopiesEverythingButKeepFiles) {
    InstallResult result = EnsureClientDirectory(templ.Path(), Target());
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_TRUE(result.firstStart);
    // The template holds six files; the three .keep files are not counted, which leaves 3.
    EXPECT_EQ(result.filesCopied, 3);
    for (const char* folder : {"inbox", "outbox", "dload", "ITEMS"})
        EXPECT_TRUE(fs::is_directory(Target() / folder)) << folder;
    EXPECT_FALSE(fs::exists(Target() / "inbox" / ".keep"));
    EXPECT_EQ(ReadFile(Target() / "ITEMS" / "SCARICA.GIF"), "GIF89a-template");
    EXPECT_EQ(ReadFile(Target() / "welcome.txt"), "Benvenuto");
}

TEST_F(InstallerTest, EmptyExistingTargetIsAFirstStart) {
    fs::create_directories(Target());
    InstallResult result = EnsureClientDirectory(templ.Path(), Target());
    ASSERT_TRUE(result.ok) << result.reason;
    // A first start is judged by the folder having no content, not by its being absent.
    EXPECT_TRUE(result.firstStart);
    EXPECT_TRUE(fs::exists(Target() / "license.txt"));
}

TEST_F(InstallerTest, NeverOverwritesAndOnlyCompletesWhatIsMissing) {
    root.Write("client/welcome.txt", "edited by the user");
    root.Write("client/ITEMS/SCARICA.GIF", "a newer placeholder");
    InstallResult result = EnsureClientDirectory(templ.Path(), Target());
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_FALSE(result.firstStart);
    // Two of the three real files are already present, so only license.txt is copied, and the
    // existing content makes this no first start.
    EXPECT_EQ(result.filesCopied, 1);
    EXPECT_EQ(ReadFile(Target() / "welcome.txt"), "edited by the user");
    EXPECT_EQ(ReadFile(Target() / "ITEMS" / "SCARICA.GIF"), "a newer placeholder");
    EXPECT_EQ(ReadFile(Target() / "license.txt"), "Licenza");

    // A second run finds nothing to do.
    InstallResult again = EnsureClientDirectory(templ.Path(), Target());
    ASSERT_TRUE(again.ok) << again.reason;
    EXPECT_EQ(again.filesCopied, 0);
}

TEST_F(InstallerTest, ExistingFolderInOtherCaseIsNotDoubled) {
    root.Folder("client/OUTBOX");
    root.Folder("client/items");
    ASSERT_TRUE(EnsureClientDirectory(templ.Path(), Target()).ok);
    // These checks need a case-sensitive file system; elsewhere "outbox" would find the existing
    // "OUTBOX".
    EXPECT_FALSE(fs::exists(Target() / "outbox"));
    EXPECT_FALSE(fs::exists(Target() / "ITEMS"));
    // The nested file must land in the folder the user already has, under that folder's spelling.
    EXPECT_EQ(ReadFile(Target() / "items" / "SCARICA.GIF"), "GIF89a-template");
}

TEST_F(InstallerTest, FailuresCarryAReason) {
    InstallResult noTemplate = EnsureClientDirectory(root.Path() / "no-template", Target());
    EXPECT_FALSE(noTemplate.ok);
    // The reason has to name the path that failed, not just report a failure.
    EXPECT_NE(noTemplate.reason.find("no-template"), std::string::npos) << noTemplate.reason;

    root.Write("client", "a file where the folder should be");
    InstallResult blocked = EnsureClientDirectory(templ.Path(), Target());
    EXPECT_FALSE(blocked.ok);
    EXPECT_FALSE(blocked.reason.empty());

    // A folder of the template blocked by a file of the same name.
    fs::remove(Target());
    // This makes "client" a folder again, with a file where the template has a folder, so the
    // failure now arises inside the tree instead of at its root.
    root.Write("client/dload", "file");
    InstallResult nested = EnsureClientDirectory(templ.Path(), Target());
    EXPECT_FALSE(nested.ok);
    EXPECT_NE(nested.reason.find("dload"), std::string::npos) << nested.reason;
}

TEST(DefaultClientDirectoryTest, XdgDataHomeThenHome) {
    TempDirectory root;
    {
        // The inner block ends this override before the variable is unset for the second case.
        test::ScopedEnvironment data("XDG_DATA_HOME", (root.Path() / "data").string());
        EXPECT_EQ(DefaultClientDirectory(), root.Path() / "data" / "varneta");
    }
    // With std::nullopt the variable is unset, so the path has to be built from HOME with
    // ".local/share" in between.
    test::ScopedEnvironment data("XDG_DATA_HOME", std::nullopt);
    test::ScopedEnvironment home("HOME", root.Path().string());
    EXPECT_EQ(DefaultClientDirectory(), root.Path() / ".local" / "share" / "varneta");
}

TEST(ShippedTemplateTest, SourceTreeTemplateInstalls) {
    TempDirectory root;
    // VNT_SOURCE_DIR has to be defined by the build as the root that contains data/client.
    InstallResult result =
        EnsureClientDirectory(fs::path(VNT_SOURCE_DIR) / "data" / "client", root.Path() / "c");
    ASSERT_TRUE(result.ok) << result.reason;
    for (const char* entry : {"inbox", "outbox", "dload", "ITEMS/SCARICA.GIF", "welcome.txt", "license.txt"})
        EXPECT_TRUE(fs::exists(root.Path() / "c" / entry)) << entry;
    // The first three bytes are enough to show that the picture arrived with content, without
    // tying the test to one particular image.
    EXPECT_EQ(ReadFile(root.Path() / "c" / "ITEMS" / "SCARICA.GIF").substr(0, 3), "GIF");
}

} // namespace
} // namespace vnt
