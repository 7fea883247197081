/*
 * Checks the favourites kept in the Services section of a profile file in the client directory,
 * and the check on the text a user enters for one. Most tests write a file into a temporary
 * directory, load a FavouritesList from it, change the list and read the file back, so the lines
 * in memory and the stored values are compared separately. A stored value is the service name, the
 * byte A7 and the description, under a key such as SRV3 whose number identifies the favourite.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingSender.h"
#include "forms/documents/FavouritesChoice.h"
#include "forms/documents/FavouritesFile.h"
#include "forms/documents/FavouritesList.h"
#include "platform/ProfileFile.h"
#include "support/TempDirectory.h"

namespace vnt {
namespace {

using test::RecordingSender;

// A client directory holding a favourites file with the given lines.
class FavouritesTest : public testing::Test {
protected:
    void WriteFile(const std::string& lines) { folder.Write(FavouritesFile::FileName, lines); }
    // The default tells a deleted or missing key apart from one that is still stored.
    std::string ReadValue(const std::string& key) const {
        return ProfileFile(folder.Path() / FavouritesFile::FileName).GetString("Services", key, "<none>");
    }
    // The whole file as it stands, for tests that must show that nothing was rewritten.
    std::string FileBytes() const { return test::ReadFile(folder.Path() / FavouritesFile::FileName); }
    // n favourites SRV1..SRVn.
    void WriteNumbered(int n) {
        std::string lines = "[Services]\n";
        // A hex escape swallows every hex digit that follows it, so a literal is broken after the
        // sign when the next character is a digit or a letter from A to F, as with the D here.
        for (int i = 1; i <= n; ++i)
            lines += "SRV" + std::to_string(i) + "=S" + std::to_string(i) + "\xA7" + "D\n";
        WriteFile(lines);
    }

    test::TempDirectory folder;
    RecordingSender sender;
};

struct LoadCase {
    const char* name;
    const char* file;
    std::vector<Favourite> favourites;
    // The largest key number seen, counting keys whose value was skipped. With SRV2 valid and SRV9
    // broken it is 9 although only one favourite is loaded, which keeps a new key from landing on
    // the broken one.
    std::uint32_t highest;
};

class FavouritesLoadTest : public FavouritesTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(FavouritesLoadTest, ReadsTheServicesSection) {
    // A row with an empty text writes nothing, so Load meets a directory without the file.
    if (*GetParam().file)
        WriteFile(GetParam().file);
    const FavouritesFile::Contents contents = FavouritesFile(folder.Path()).Load();
    EXPECT_EQ(contents.favourites, GetParam().favourites);
    EXPECT_EQ(contents.highest, GetParam().highest);
}

// The rows fix the parsing rules: the first three characters of a key are not compared with SRV,
// so abc12x gives 12, and a key without digits gives 0. Only the first sign splits a value; later
// ones stay in the description. Favourites keep the order of the file, not of their numbers.
INSTANTIATE_TEST_SUITE_P(
    Rows, FavouritesLoadTest,
    testing::Values(
        LoadCase{"missing_file_is_empty", "", {}, 0},
        LoadCase{"name_and_description",
                 "[Services]\nSRV3=CINEMA\xA7"
                 "Film in sala\n",
                 {{3, "CINEMA", "Film in sala"}},
                 3},
        LoadCase{"value_without_sign_is_skipped_but_its_number_counts",
                 "[Services]\nSRV2=A\xA7"
                 "a\nSRV9=broken\n",
                 {{2, "A", "a"}},
                 9},
        LoadCase{"description_keeps_later_signs", "[Services]\nSRV1=A\xA7x\xA7y\n", {{1, "A", "x\xA7y"}}, 1},
        LoadCase{"key_number_is_the_digits_after_three_characters",
                 "[Services]\nabc12x=A\xA7"
                 "a\nSRV=B\xA7"
                 "b\n",
                 {{12, "A", "a"}, {0, "B", "b"}},
                 12},
        LoadCase{"other_sections_are_ignored",
                 "[Altro]\nSRV50=X\xA7x\n[Services]\nSRV4=A\xA7"
                 "a\n",
                 {{4, "A", "a"}},
                 4}),
    [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

// Gaps are not filled: with 3 and 7 in the file the new key is SRV8, not SRV1 or SRV4. The new
// line goes to the end, at index 2.
TEST_F(FavouritesTest, NextFavouriteTakesTheHighestNumberPlusOne) {
    WriteFile("[Services]\nSRV3=A\xA7"
              "a\nSRV7=B\xA7"
              "b\n");
    FavouritesList list(folder.Path());
    list.Load();

    // Starts as the opposite of the expected result, so the check passes only if Add sets it.
    bool stored = false;
    const int line = list.Add("CINEMA", "Film", &stored);

    EXPECT_TRUE(stored);
    EXPECT_EQ(line, 2);
    EXPECT_EQ(list.Lines().GetEntryNumber(line), 8u);
    EXPECT_EQ(ReadValue("SRV8"), "CINEMA\xA7"
                                 "Film");
    EXPECT_EQ(ReadValue("SRV3"), "A\xA7"
                                 "a");
}

TEST_F(FavouritesTest, FirstAdditionCreatesTheFile) {
    FavouritesList list(folder.Path());
    list.Load();
    EXPECT_EQ(list.Lines().GetCount(), 0);

    // With no file the highest number is 0, so numbering starts at 1.
    list.Add("VIAGGI", "Agenzie");

    EXPECT_EQ(ReadValue("SRV1"), "VIAGGI\xA7"
                                 "Agenzie");
}

// A folder copied from Windows may spell the name otherwise; the favourites
// are read from it and added to it, with its CR LF line ends.
TEST_F(FavouritesTest, AFileNamedInAnotherCaseIsReadAndWrittenInPlace) {
    folder.Write("Servizi.ini", "[Services]\r\nSRV3=CINEMA\xA7Novit\xE0\r\n");
    FavouritesList list(folder.Path());
    list.Load();
    ASSERT_EQ(list.Lines().GetCount(), 1);
    EXPECT_EQ(list.Lines().GetText(0), "Novit\xE0");

    list.Add("MUSICA", "Concerti");

    // Comparing all the bytes shows both that the old line is untouched and that the new one ends
    // in CR LF like the rest of the file.
    EXPECT_EQ(test::ReadFile(folder.Path() / "Servizi.ini"),
              "[Services]\r\nSRV3=CINEMA\xA7Novit\xE0\r\nSRV4=MUSICA\xA7"
              "Concerti\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / FavouritesFile::FileName));
}

TEST_F(FavouritesTest, EmptyDescriptionShowsAndStoresTheName) {
    FavouritesList list(folder.Path());
    list.Load();

    const int line = list.Add("MUSICA", "");

    // A line shows the description as its text and keeps the service name as its label; here both
    // are the name.
    EXPECT_EQ(list.Lines().GetText(line), "MUSICA");
    EXPECT_EQ(list.Lines().GetEntry(line)->label, "MUSICA");
    EXPECT_EQ(list.Lines().GetEntry(line)->kind, FavouritesList::EntryKind);
    EXPECT_EQ(ReadValue("SRV1"), "MUSICA\xA7MUSICA");
}

// The name is what a favourite is opened by, so an empty one is refused with -1 before any file is
// created.
TEST_F(FavouritesTest, EmptyNameAddsNothing) {
    FavouritesList list(folder.Path());
    list.Load();

    EXPECT_EQ(list.Add("", "descrizione"), -1);
    EXPECT_EQ(list.Lines().GetCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / FavouritesFile::FileName));
}

TEST_F(FavouritesTest, NinetyNineFavouritesAreTheLimit) {
    WriteNumbered(99);
    FavouritesList list(folder.Path());
    list.Load();
    ASSERT_EQ(list.Count(), 99u);
    const std::string before = FileBytes();

    EXPECT_FALSE(list.CanAdd());
    EXPECT_EQ(list.Add("NUOVO", "n"), -1);
    EXPECT_EQ(FileBytes(), before);
}

// The limit is checked against the count taken at loading, which Remove does not lower. After
// reloading, 98 favourites are counted and one more fits. Its key is SRV100, since the limit is on
// how many there are and not on their numbers.
TEST_F(FavouritesTest, DeletingAtTheLimitDoesNotMakeRoomUntilReloaded) {
    WriteNumbered(99);
    FavouritesList list(folder.Path());
    list.Load();

    ASSERT_TRUE(list.Remove(0));
    EXPECT_EQ(list.Lines().GetCount(), 98);
    EXPECT_FALSE(list.CanAdd());
    EXPECT_EQ(list.Add("NUOVO", "n"), -1);

    list.Load();
    EXPECT_TRUE(list.CanAdd());
    list.Add("NUOVO", "n");
    EXPECT_EQ(ReadValue("SRV100"), "NUOVO\xA7n");
}

TEST_F(FavouritesTest, ReadingStopsAfterTheNinetyNinthFavourite) {
    WriteNumbered(120);
    FavouritesList list(folder.Path());
    list.Load();

    EXPECT_EQ(list.Lines().GetCount(), 99);
    // Of the 120 keys the first 99 are taken in file order, so the last line, index 98, is SRV99.
    EXPECT_EQ(list.Lines().GetEntryNumber(98), 99u);
    EXPECT_FALSE(list.CanAdd());
}

TEST_F(FavouritesTest, EditStoresNameBeforeTheSignAndDescriptionAfterIt) {
    WriteFile("[Services]\nSRV4=A\xA7"
              "a\nSRV5=B\xA7"
              "b\n");
    FavouritesList list(folder.Path());
    list.Load();

    // Editing reuses the key of the line: SRV4 gets the new value, and neither the number nor the
    // neighbouring favourite changes.
    ASSERT_TRUE(list.Edit(0, "EDICOLA", "Giornali"));

    EXPECT_EQ(list.Lines().GetText(0), "Giornali");
    EXPECT_EQ(list.Lines().GetEntry(0)->label, "EDICOLA");
    EXPECT_EQ(list.Lines().GetEntryNumber(0), 4u);
    EXPECT_EQ(list.Lines().GetText(1), "b");
    EXPECT_EQ(ReadValue("SRV4"), "EDICOLA\xA7Giornali");
    EXPECT_EQ(ReadValue("SRV5"), "B\xA7"
                                 "b");
}

TEST_F(FavouritesTest, EditWithoutASelectionChangesNothing) {
    WriteFile("[Services]\nSRV4=A\xA7"
              "a\n");
    FavouritesList list(folder.Path());
    list.Load();
    const std::string before = FileBytes();

    EXPECT_FALSE(list.Edit(-1, "X", "x"));
    // One line is loaded, so index 1 is just past the end and is refused like -1.
    EXPECT_FALSE(list.Edit(1, "X", "x"));
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(FavouritesTest, RemoveDeletesOnlyThatKeyAndLeavesBrokenValues) {
    WriteFile("[Services]\nSRV1=A\xA7"
              "a\nSRV2=broken\nSRV3=C\xA7"
              "c\n");
    FavouritesList list(folder.Path());
    list.Load();
    ASSERT_EQ(list.Lines().GetCount(), 2);

    ASSERT_TRUE(list.Remove(0));

    EXPECT_EQ(ReadValue("SRV1"), "<none>");
    EXPECT_EQ(ReadValue("SRV2"), "broken");
    EXPECT_EQ(ReadValue("SRV3"), "C\xA7"
                                 "c");
    EXPECT_EQ(list.Lines().GetEntry(0)->label, "C");
    // Still the number counted at loading, while one line is left.
    EXPECT_EQ(list.Count(), 2u);
}

TEST_F(FavouritesTest, GoToSendsTheServiceNameOfTheLine) {
    WriteFile("[Services]\nSRV1=CINEMA\xA7"
              "Film\n");
    FavouritesList list(folder.Path());
    list.Load();

    EXPECT_FALSE(list.GoTo(-1, sender));
    EXPECT_TRUE(sender.requests.empty());

    // The command carries the label, CINEMA, and not the visible text, Film.
    ASSERT_TRUE(list.GoTo(0, sender));
    ASSERT_EQ(sender.requests.size(), 1u);
    const ServerRequest& sent = sender.requests[0];
    EXPECT_EQ(sent.command, "goto CINEMA");
    EXPECT_EQ(sent.name.code, 15);
    EXPECT_EQ(sent.name.priority, 3u);
    EXPECT_TRUE(sent.name.checked);
    EXPECT_TRUE(sent.waitsForAnswer);
}

TEST_F(FavouritesTest, AFileThatCannotBeWrittenIsReported) {
    // A folder where the file should be: every write fails.
    folder.Folder(FavouritesFile::FileName);
    FavouritesList list(folder.Path());
    list.Load();

    // Starts as true, so only a failure reported by Add can make the test pass.
    bool stored = true;
    list.Add("A", "a", &stored);

    EXPECT_FALSE(stored);
}

struct ChoiceCase {
    const char* name;
    const char* service;
    const char* description;
    // None means that the choice is accepted.
    FavouritesChoice::Field refused;
};

class FavouritesChoiceTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(FavouritesChoiceTest, RefusesCharactersThatWouldBreakTheStoredValue) {
    const FavouritesChoice choice{GetParam().service, GetParam().description};
    const FavouritesChoice::Refusal refusal = choice.Check();
    EXPECT_EQ(refusal.field, GetParam().refused);
    // The refusal has a message exactly when a field is refused.
    EXPECT_EQ(refusal.text.empty(), GetParam().refused == FavouritesChoice::Field::None);
}

// The sign is refused in a name but kept in a description, because reading splits at the first
// sign: A and x\xA7y come back unchanged, while a sign inside the name would move its tail into
// the description. When both fields are wrong, the name is the one reported.
INSTANTIATE_TEST_SUITE_P(
    Rows, FavouritesChoiceTest,
    testing::Values(
        ChoiceCase{"plain", "CINEMA", "Film in sala", FavouritesChoice::Field::None},
        ChoiceCase{"semicolon_in_name", "CIN;EMA", "Film", FavouritesChoice::Field::Name},
        ChoiceCase{"semicolon_in_description", "CINEMA", "Film;sala", FavouritesChoice::Field::Description},
        ChoiceCase{"name_checked_first", ";", ";", FavouritesChoice::Field::Name},
        ChoiceCase{"section_sign_in_name",
                   "A\xA7"
                   "B",
                   "x", FavouritesChoice::Field::Name},
        ChoiceCase{"section_sign_in_description_is_kept", "A", "x\xA7y", FavouritesChoice::Field::None}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST(FavouritesChoiceText, SemicolonMessageIsTheClientsOwn) {
    const FavouritesChoice choice{"a;b", ""};
    EXPECT_EQ(choice.Check().text, "Non si possono inserire i caratteri ';'");
}

} // namespace
} // namespace vnt
