/*
 * Checks the small conversions behind a forum's file pages, from a tab-separated entry to its
 * fields and from a chosen file to the upload request that announces it. The upload case needs a
 * real file on disk, because its size goes into the command.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "forum/ForumItems.h"
#include "platform/BitmapIds.h"
#include "support/TempDirectory.h"

namespace vnt {
namespace {

TEST(ForumItemsTest, EntryFieldsAreaTextAndPicture) {
    const OfferedFile file = OfferedFileOf("Rifugi\t01/06/98\t2048\trifugi.txt");
    EXPECT_EQ(file.name, "rifugi.txt");
    // Tabs split the entry, so size is the third field and name the fourth; a text without tabs
    // gives an empty name.
    EXPECT_EQ(file.size, 2048);
    EXPECT_EQ(OfferedFileOf("solo titolo").name, "");
    EXPECT_EQ(AreaOfText("07"), 7u);
    EXPECT_EQ(AreaOfText("7"), 7u);
    EXPECT_EQ(AreaOfText(""), 0u);
    EXPECT_EQ(EntryPicture(0), bitmaps::DefaultEntry);
    EXPECT_EQ(EntryPicture(126), 126u);
    EXPECT_EQ(DownloadQuestion("rifugi.txt"),
              "Il file \"rifugi.txt\" verr\xE0 scaricato da Varneta da parte del Gestore trasferimenti.");
    EXPECT_EQ(ItemInfoRequest(9101).command, "GETITEMINFO 9101");
    EXPECT_EQ(ItemInfoRequest(9101).name.code, 14);
}

TEST(ForumItemsTest, UploadAnnouncesCommentPlusFileAndRefusesAMissingFile) {
    test::TempDirectory folder;
    const auto path = folder.File("foto.gif");
    // The temporary stream closes at the end of this statement, so the 1000 bytes are on disk
    // before they are measured.
    std::ofstream(path, std::ios::binary) << std::string(1000, 'x');
    const std::string comment(20, 'c');
    const auto upload = MakeUploadRequest(4001, 7, comment, path);
    ASSERT_TRUE(upload);
    // The announced size is 20 comment bytes plus 1000 file bytes, 1020.
    EXPECT_EQ(upload->command, "UPLOAD 4001 7 1020 foto.gif");
    EXPECT_EQ(upload->name.code, 27);
    EXPECT_EQ(upload->name.priority, 2u);
    ASSERT_EQ(upload->data.size(), 1u);
    EXPECT_EQ(upload->data[0].tag, 5);
    EXPECT_EQ(upload->data[0].bytes, comment);
    EXPECT_EQ(upload->file, path) << "the file goes ahead of the command";
    EXPECT_FALSE(MakeUploadRequest(4001, 7, comment, folder.File("manca.gif")));
    EXPECT_FALSE(MakeUploadRequest(4001, 7, comment, folder.Path())) << "a folder is no file";
}

} // namespace
} // namespace vnt
