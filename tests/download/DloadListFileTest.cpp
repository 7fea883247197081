/*
 * Pins down the stored form of the download list: parsing and writing of keys and values, loading
 * order, the search for the file, and the user's pause flag. An entry is an ini line keyed by DL
 * and its id, in the section of its kind. A hand-written file loads section by section, while
 * entries written through DloadListFile come back in the order they were added. Reading is mostly
 * done by a fresh object, so results come from disk and not from memory.
 */
#include <gtest/gtest.h>

#include "download/DloadListFile.h"
#include "platform/Directories.h"
#include "support/TempDirectory.h"

namespace vnt {
namespace {

// One value string and what it should parse to. The last three fields are not compared when parses
// is false.
struct ValueCase {
    const char* name;
    std::string value;
    bool parses;
    std::int32_t origin;
    std::int32_t size;
    std::string itemName;
};

class DloadValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(DloadValueTest, Parses) {
    const ValueCase& c = GetParam();
    const auto item = ParseDloadValue(c.value);
    // The assertion leaves the test on a mismatch, so the item is dereferenced below only when it
    // holds a value.
    ASSERT_EQ(item.has_value(), c.parses);
    if (!item)
        return;
    EXPECT_EQ(item->origin, c.origin);
    EXPECT_EQ(item->size, c.size);
    EXPECT_EQ(item->name, c.itemName);
}

// Two separators are required, and everything after the second is the name, which may contain the
// separator itself: 115, 3 and then "x\xA7y.txt". Missing numbers read as 0, but "101" with no
// separator, or with one before "12", is rejected.
INSTANTIATE_TEST_SUITE_P(Values, DloadValueTest,
                         ::testing::Values(ValueCase{"plain",
                                                     "101\xA7"
                                                     "12\xA7"
                                                     "a.zip",
                                                     true, 101, 12, "a.zip"},
                                           ValueCase{"name-with-separator",
                                                     "115\xA7"
                                                     "3\xA7x\xA7y.txt",
                                                     true, 115, 3, "x\xA7y.txt"},
                                           ValueCase{"empty-name",
                                                     "101\xA7"
                                                     "0\xA7",
                                                     true, 101, 0, ""},
                                           ValueCase{"no-separator", "101", false, 0, 0, ""},
                                           ValueCase{"one-separator",
                                                     "101\xA7"
                                                     "12",
                                                     false, 0, 0, ""},
                                           ValueCase{"numbers-missing", "\xA7\xA7name", true, 0, 0, "name"}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in
                             // parameter names, so "empty-name" is registered as "empty_name".
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

TEST(DloadKeyTest, EightDigitsWithLeadingZeros) {
    EXPECT_EQ(DloadKey(123), "DL00000123");
    // Eight digits are a minimum width: the largest 32-bit id has ten and is written in full.
    EXPECT_EQ(DloadKey(4294967295u), "DL4294967295");
    EXPECT_EQ(ParseDloadKey("DL00000123"), 123u);
    // Reading is more lenient than writing: the prefix may be in lower case and the padding
    // absent. A wrong prefix or no digits at all gives no id.
    EXPECT_EQ(ParseDloadKey("dl7"), 7u);
    EXPECT_FALSE(ParseDloadKey("XX00000123"));
    EXPECT_FALSE(ParseDloadKey("DL"));
}

TEST(DloadListFileTest, EntryOfIdOneHundredTwentyThreeIsKeyedInSectionFiles) {
    test::TempDirectory dir;
    DloadListFile list(dir.File("dload.ini"));
    // The section is left at its default, which must be Files for the key to be found below.
    ODloadItem item;
    item.id = 123;
    item.origin = 101;
    item.size = 12;
    item.name = "a.zip";
    ASSERT_TRUE(list.Write(item));
    ProfileFile file(dir.File("dload.ini"));
    EXPECT_EQ(file.GetString("Files", "DL00000123"), "101\xA7"
                                                     "12\xA7"
                                                     "a.zip");
}

TEST(DloadListFileTest, LoadsSectionsFilesMailItemsMessagesInFileOrder) {
    test::TempDirectory dir;
    // The sections stand in the file in the reverse of the expected loading order, so that order
    // must come from the loader. Within Files, id 5 precedes id 2, which shows that entries are
    // not sorted by id.
    dir.Write("dload.ini", "[Messages]\r\nDL00000009=1\xA7"
                           "1\xA7m.msg\r\n"
                           "[Items]\r\nDL00000008=1\xA7"
                           "1\xA7i.itm\r\n"
                           "[Mail]\r\nDL00000007=115\xA7"
                           "2\xA7mail\r\n"
                           "[Files]\r\nDL00000005=101\xA7"
                           "3\xA7z.zip\r\nDL00000002=101\xA7"
                           "4\xA7y.zip\r\n");
    const auto items = DloadListFile(dir.File("dload.ini")).Load();
    // Guards the indexing in the loop below.
    ASSERT_EQ(items.size(), 5u);
    const std::vector<std::pair<std::uint32_t, DloadSection>> expected{{5, DloadSection::Files},
                                                                       {2, DloadSection::Files},
                                                                       {7, DloadSection::Mail},
                                                                       {8, DloadSection::Items},
                                                                       {9, DloadSection::Messages}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(items[i].id, expected[i].first) << i;
        EXPECT_EQ(items[i].section, expected[i].second) << i;
        EXPECT_TRUE(items[i].persistent);
    }
}

TEST(DloadListFileTest, MalformedValueEndsItsSectionOnly) {
    test::TempDirectory dir;
    // The value "broken" has no separator. Reading of Files stops there, so the well-formed id 3
    // after it is lost too, while Mail is still read: two entries remain.
    dir.Write("dload.ini", "[Files]\r\nDL00000001=101\xA7"
                           "1\xA7ok.zip\r\nDL00000002=broken\r\n"
                           "DL00000003=101\xA7"
                           "1\xA7lost.zip\r\n"
                           "[Mail]\r\nDL00000004=115\xA7"
                           "1\xA7kept\r\n");
    const auto items = DloadListFile(dir.File("dload.ini")).Load();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].name, "ok.zip");
    EXPECT_EQ(items[1].name, "kept");
}

// The folder and the file are found whatever their case (a Windows copy
// has "DLOAD"); without them the folder is made and the file named as written.
TEST(DloadListFileTest, ListPathFindsTheFolderAndFileInAnyCase) {
    struct Case {
        const char* folder;
        const char* file;
        const char* expected;
    };
    // An empty folder or file name means that it is not created beforehand. With only "DLOAD"
    // present the result is DLOAD/dload.ini; with neither present it is dload/dload.ini.
    for (const Case& c :
         {Case{"DLOAD", "dload.ini", "DLOAD/dload.ini"}, Case{"DLOAD", "DLOAD.INI", "DLOAD/DLOAD.INI"},
          Case{"dload", "Dload.Ini", "dload/Dload.Ini"}, Case{"DLOAD", "", "DLOAD/dload.ini"},
          Case{"", "", "dload/dload.ini"}}) {
        // Each case gets its own directory, or a folder from an earlier spelling could be found
        // instead.
        test::TempDirectory client;
        if (*c.folder)
            client.Folder(c.folder);
        if (*c.file)
            client.Write(std::filesystem::path(c.folder) / c.file, "[Files]\r\n");
        const Directories directories(client.Path() / "windows", client.Path(), "vnt");
        EXPECT_EQ(DloadListPath(directories), client.Path() / c.expected) << c.folder << "/" << c.file;
        // In the last case nothing was created here, so the folder can only come from
        // DloadListPath.
        EXPECT_TRUE(std::filesystem::is_directory((client.Path() / c.expected).parent_path()));
    }
}

TEST(DloadListFileTest, MissingFileGivesAnEmptyList) {
    test::TempDirectory dir;
    EXPECT_TRUE(DloadListFile(dir.File("dload.ini")).Load().empty());
}

TEST(DloadListFileTest, QueueOrderAcrossSectionsSurvivesAReload) {
    test::TempDirectory dir;
    DloadListFile list(dir.File("dload.ini"));
    // Builds an entry named after its id; origin and size keep their defaults because only the
    // order matters here.
    const auto entry = [](std::uint32_t id, DloadSection section) {
        ODloadItem item;
        item.id = id;
        item.section = section;
        item.name = std::to_string(id);
        return item;
    };
    // Added mail first, then a file, then a message: that order comes back,
    // not the sections' loading order. The same id in two sections is two entries.
    list.Write(entry(4, DloadSection::Messages));
    list.Write(entry(7, DloadSection::Mail));
    list.Write(entry(7, DloadSection::Files));
    // Erasing and writing again moves the message from first to last place. The result is Mail,
    // Files, Messages, whereas loading by section would put Files before Mail.
    list.Erase(entry(4, DloadSection::Messages));
    list.Write(entry(4, DloadSection::Messages));
    const auto items = DloadListFile(dir.File("dload.ini")).Load();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].section, DloadSection::Mail);
    EXPECT_EQ(items[1].section, DloadSection::Files);
    EXPECT_EQ(items[2].section, DloadSection::Messages);
}

TEST(DloadListFileTest, UserPauseIsKeptInTheFile) {
    test::TempDirectory dir;
    DloadListFile list(dir.File("dload.ini"));
    // A file that does not exist yet counts as not held.
    EXPECT_FALSE(list.HeldByUser());
    list.SetHeldByUser(true);
    EXPECT_TRUE(DloadListFile(dir.File("dload.ini")).HeldByUser());
    list.SetHeldByUser(false);
    EXPECT_FALSE(DloadListFile(dir.File("dload.ini")).HeldByUser());
}

} // namespace
} // namespace vnt
