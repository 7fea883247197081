/*
 * Checks the string table, the data folder and the numbered bitmaps that callers reach through
 * numeric ids. Table entries hold UTF-8 and LoadString hands them out as CP1252 bytes, so the
 * expected texts spell accented letters as single bytes. The string tests need no set-up, while
 * the folder and bitmap tests first set or unset VNT_DATA_DIR through ScopedEnvironment, because
 * DataDirectory and BitmapPath look there when it is set.
 */
#include "platform/Resources.h"

#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "platform/BitmapIds.h"
#include "platform/Cp1252.h"
#include "ScopedEnvironment.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "support/TempDirectory.h"

namespace vnt {
namespace {

namespace fs = std::filesystem;

struct StringCase {
    unsigned id;
    const char* cp1252;
};

class ExactStringTest : public ::testing::TestWithParam<StringCase> {};

TEST_P(ExactStringTest, LoadsTheTextAsCp1252Bytes) {
    EXPECT_TRUE(HasString(GetParam().id));
    EXPECT_EQ(LoadString(GetParam().id), GetParam().cp1252);
}

// A hex escape runs on over any hex digits that follow, so \xE8 works in these texts because a
// space comes next; before a letter from a to f the literal would have to be split.
INSTANTIATE_TEST_SUITE_P(
    Texts, ExactStringTest,
    ::testing::Values(
        StringCase{ids::TitleServiceMessage, "Messaggio da Varneta"},
        StringCase{ids::TitleServiceWarning, "Avviso da Varneta"},
        StringCase{ids::TitleServiceError, "Errore da Varneta"},
        StringCase{ids::TitleClientMessage, "VNT Client - Messaggio"},
        StringCase{ids::TitleClientWarning, "VNT Client - Avviso"},
        StringCase{ids::TitleClientError, "VNT Client - Errore"},
        StringCase{ids::OutOfMemory, "Out of memory!"},
        StringCase{ids::CannotOpenChannel,
                   "Non \xE8 stato possibile aprire il canale di comunicazione con Varneta"},
        StringCase{ids::WrongSocketLibraryVersion, "Versione della libreria winsock non corretta"},
        StringCase{ids::TooManyRequests,
                   "Non \xE8 possibile inoltrare a Varneta ulteriori richieste.\nRiprovare "
                   "l'operazione dopo che altre richieste siano state esaudite."},
        StringCase{ids::TransferRunning,
                   "C'\xE8 ancora un trasferimento in corso, Desideri terminare ugualmente?"},
        StringCase{ids::BrowserInstallerFirst, "Expl32.exe"},
        StringCase{ids::BrowserInstallerFirst + 1, "Nets32.exe"},
        StringCase{ids::Connect, "Si connette con il servizio Varneta"},
        StringCase{ids::ForumTemplate, "\nForum\nForum Document\n\n\nForum Document\nForum Document"},
        StringCase{ids::IndicatorWaiting, "ATTESA"}, StringCase{ids::IndicatorOnline, "ONLINE"},
        StringCase{ids::IndicatorError, "ERR"}, StringCase{ids::IndicatorCounters, "000msg 000gg 00:00"},
        StringCase{ids::IndicatorCaps, "CAP"}, StringCase{ids::IndicatorNum, "NUM"},
        StringCase{ids::IndicatorScroll, "SCRL"}, StringCase{ids::IdleMessage, "In attesa di richieste"},
        StringCase{ids::RasStateUnknown, "Errore non definito"},
        StringCase{ids::RasStateFirst, "Apertura della porta"}, StringCase{ids::RasStateConnected, "Conesso"},
        StringCase{ids::RasStateDisconnected, "Disconnesso"}));

TEST(StringTableTest, MissingIdsAreEmpty) {
    for (unsigned id : {0u, 1u, 10007u, 36002u, 33018u, 65535u}) {
        EXPECT_FALSE(HasString(id)) << id;
        EXPECT_EQ(LoadString(id), "") << id;
    }
}

// Callers scan some ranges from their first id to the first missing one.
unsigned CountFrom(unsigned first) {
    unsigned id = first;
    while (HasString(id))
        ++id;
    // A missing first id gives 0; with ids 10 and 11 present and 12 missing the loop stops at 12
    // and gives 2.
    return id - first;
}

// A gap inside a range would shorten the scan and an entry right behind it would lengthen it, so
// both show up as a wrong count.
TEST(StringTableTest, ScannedRangesHaveTheirLength) {
    EXPECT_EQ(CountFrom(ids::BrowserInstallerFirst), 2u);
    EXPECT_EQ(CountFrom(ids::AccessNumberFirst), 18u);
    EXPECT_EQ(CountFrom(ids::RasStateUnknown), 25u) << "states 99-123";
}

TEST(StringTableTest, AccessNumbersHavePrefixNumberAndNode) {
    // regex_match must cover the whole text, as in 02,123 (Milano) PAP: digits, comma, digits, a
    // node in brackets and an optional PAP.
    const std::regex form(R"(\d+,\d+ \([^()]+\)( PAP)?)");
    for (unsigned id = ids::AccessNumberFirst; HasString(id); ++id)
        EXPECT_TRUE(std::regex_match(LoadString(id), form)) << LoadString(id);
}

TEST(StringTableTest, EveryTextSurvivesTheCodePage) {
    // A character outside CP1252 would come back as '?'.
    for (const StringEntry& entry : StringTable())
        EXPECT_EQ(Cp1252ToUtf8(LoadString(entry.id)), entry.utf8) << entry.id;
    // The offset counts CP1252 bytes, where an accented letter takes one; in UTF-8 it takes two,
    // and one standing earlier in the text would shift the result.
    EXPECT_EQ(LoadString(ids::NoForumWriteRight).find("modalit\xE0 "), 99u);
}

TEST(StringTableTest, EveryMenuCommandHasAOneLinePrompt) {
    for (unsigned id : ids::kMenuCommands) {
        std::string prompt = LoadString(id);
        EXPECT_FALSE(prompt.empty()) << id;
        EXPECT_EQ(prompt.find('\n'), std::string::npos) << id;
    }
}

TEST(StringTableTest, DocumentTemplatesNameTheirDocument) {
    // Relies on the template ids being consecutive, since a gap would load as an empty text and
    // fail the size check.
    for (unsigned id = ids::RoomTemplate; id <= ids::ForumTemplate; ++id) {
        std::string text = LoadString(id);
        ASSERT_GE(text.size(), 2u) << id;
        EXPECT_EQ(text[0], '\n') << id;
        EXPECT_NE(text[1], '\n') << id << ": document name present";
    }
}

TEST(DataDirectoryTest, OverrideWinsAndBitmapsAreLookedUpThere) {
    test::TempDirectory data;
    data.Write("bitmaps/2.png", "png");
    // Declared after data, so the variable is put back before the folder it names is removed.
    test::ScopedEnvironment env("VNT_DATA_DIR", data.Path().string());
    EXPECT_EQ(DataDirectory(), data.Path());
    EXPECT_EQ(BitmapPath(2), data.Path() / "bitmaps" / "2.png");
    EXPECT_TRUE(BitmapPath(3).empty());
}

TEST(DataDirectoryTest, WithoutOverrideSomeShippedFolderIsUsed) {
    test::ScopedEnvironment env("VNT_DATA_DIR", std::nullopt);
    EXPECT_TRUE(fs::is_directory(DataDirectory() / "bitmaps")) << DataDirectory();
}

TEST(ShippedBitmapsTest, EveryNumberedBitmapIsAPng) {
    test::ScopedEnvironment env("VNT_DATA_DIR", (fs::path(VNT_SOURCE_DIR) / "data").string());
    for (unsigned id : bitmaps::kAll) {
        fs::path path = BitmapPath(id);
        // A bitmap that is not found gives an empty path, and ReadFile would then just return an
        // empty string, so the test stops here with the id.
        ASSERT_FALSE(path.empty()) << id;
        // These eight bytes are the PNG signature; none is NUL, so comparing with a plain literal
        // covers them all.
        EXPECT_EQ(test::ReadFile(path).substr(0, 8), "\x89PNG\r\n\x1A\n") << id;
    }
}

} // namespace
} // namespace vnt
