/*
 * Checks a most-recently-used path list against a real profile file in a temporary directory. Each
 * test loads a list from the fixture's file and then looks either at the paths in memory or at the
 * stored keys. The keys are read straight after Add and Remove, with no save step between, so
 * those calls have to write through to the profile themselves.
 */
#include <gtest/gtest.h>

#include "app/RecentFileList.h"
#include "platform/ProfileFile.h"
#include "support/TempDirectory.h"

namespace vnt {
namespace {

class RecentFileListTest : public ::testing::Test {
protected:
    std::vector<std::string> Keys() {
        std::vector<std::string> keys;
        // File5 lies past the four-entry limit, so its "-" default proves that no fifth key was
        // written.
        for (const char* key : {"File1", "File2", "File3", "File4", "File5"})
            keys.push_back(file.GetString("Recent File List", key, "-"));
        return keys;
    }
    test::TempDirectory folder;
    ProfileFile file{folder.Path() / "vnt.ini"};
};

TEST_F(RecentFileListTest, KeepsFourMostRecentFirstAndMovesAReopenedFileToTheFront) {
    RecentFileList list(file);
    list.Load();
    EXPECT_TRUE(list.Paths().empty());
    for (const char* path : {"/a.txt", "/b.gif", "/c.mai", "/d.msg", "/e.htm"})
        ASSERT_TRUE(list.Add(path));
    EXPECT_EQ(list.Paths(), (std::vector<std::string>{"/e.htm", "/d.msg", "/c.mai", "/b.gif"}));
    list.Add("/c.mai");
    EXPECT_EQ(Keys(), (std::vector<std::string>{"/c.mai", "/e.htm", "/d.msg", "/b.gif", "-"}));

    // The remaining entries move up one key, and the old File4 must go too, or "/b.gif" would be
    // stored twice.
    list.Remove(0);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"/e.htm", "/d.msg", "/b.gif", "-", "-"}));
    RecentFileList again(file);
    again.Load();
    EXPECT_EQ(again.Paths(), (std::vector<std::string>{"/e.htm", "/d.msg", "/b.gif"}));
}

TEST_F(RecentFileListTest, LoadSkipsGapsAndRepeatsAndMenuTextsKeepAmpersands) {
    file.WriteString("Recent File List", "File1", "/uno");
    file.WriteString("Recent File List", "File3", "/uno");
    file.WriteString("Recent File List", "File4", "/quattro");
    RecentFileList list(file);
    list.Load();
    EXPECT_EQ(list.Paths(), (std::vector<std::string>{"/uno", "/quattro"}));
    EXPECT_EQ(RecentFileList::MenuText(1, "/tom&jerry.txt"), "&2 /tom&&jerry.txt");
}

} // namespace
} // namespace vnt
