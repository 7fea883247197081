/*
 * Checks the text extraction, word search, link integrity and window-to-page lookup of the help.
 * The search and link tests read the real pages under data/help in the source tree, so changing a
 * page's wording, title or file name can fail them without any change in code. The extraction and
 * lookup tests pass only literal input.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "dialogs/HelpPages.h"
#include "platform/FileBytes.h"

namespace vnt {
namespace {

const std::filesystem::path Installed = std::filesystem::path(VNT_SOURCE_DIR) / "data" / "help";

std::vector<std::string_view> Files(const std::vector<HelpPage>& pages) {
    std::vector<std::string_view> files;
    for (const HelpPage& page : pages)
        files.push_back(page.file);
    return files;
}

TEST(HelpPagesTest, PageTextDropsTagsAndTurnsEntitiesIntoCharacters) {
    EXPECT_EQ(HelpPageText("<h1>Il primo\n  avvio</h1><p>Sei gi&agrave; abbonato? S&igrave; &amp; no</p>"),
              "Il primo avvio Sei gi\xE0 abbonato? S\xEC & no");
    // An ampersand that starts no known entity stays as typed, and so does one whose entity lacks
    // its semicolon.
    EXPECT_EQ(HelpPageText("a &unknown; b & c"), "a &unknown; b & c");
    // A tag that is never closed swallows the rest of the text.
    EXPECT_EQ(HelpPageText("<unfinished"), "");
    EXPECT_EQ(HelpPageText("fine &agrave"), "fine &agrave");
}

TEST(HelpPagesTest, SearchFindsThePagesHoldingEveryWordWhateverTheCase) {
    const auto subscriber = Files(SearchHelp(Installed, "GI\xC0 abbonato"));
    EXPECT_NE(std::find(subscriber.begin(), subscriber.end(), "primo-avvio.html"), subscriber.end());
    const auto reader = Files(SearchHelp(Installed, "messaggi  scaricati"));
    EXPECT_NE(std::find(reader.begin(), reader.end(), "lettore.html"), reader.end());
    // One word found nowhere is enough to empty the result, because a page must hold every word.
    EXPECT_TRUE(SearchHelp(Installed, "modem xyzzy").empty());
    // A blank query holds no words, so "every word is present" would otherwise be true of each
    // page.
    EXPECT_TRUE(SearchHelp(Installed, "   ").empty());
    EXPECT_EQ(Files(SearchHelp(Installed, "uso dell'help")), std::vector<std::string_view>{"uso-help.html"});
}

TEST(HelpPagesTest, EveryPageIsInstalledAndEveryLinkLeadsToOne) {
    const std::regex link("href=\"([^\"]+)\"");
    for (const HelpPage& page : HelpContents()) {
        const auto html = ReadFileBytes(Installed / page.file);
        ASSERT_TRUE(html) << page.file;
        EXPECT_NE(html->find("<title>" + std::string(page.title) + "</title>"), std::string::npos)
            << page.file;
        // The iterator points into the page's bytes, so html must outlive the loop. Group 1 is the
        // bare target, which has to name an existing path relative to the help folder; a web
        // address or a "#" suffix would fail here.
        for (std::sregex_iterator it(html->begin(), html->end(), link), end; it != end; ++it)
            EXPECT_TRUE(std::filesystem::exists(Installed / (*it)[1].str()))
                << page.file << " -> " << (*it)[1];
    }
}

TEST(HelpPagesTest, WindowsFindThePageAboutThem) {
    // An earlier name with a page of its own wins over the main frame behind it: CMailView gives
    // posta.html although CMainFrame follows. Empty names do not stop the lookup, and an empty
    // list falls back to index.html.
    const struct {
        std::vector<std::string> names;
        std::string_view page;
    } cases[] = {
        {{"control1012", "vnt::CPersonalDataPage", "registrationSheet"}, "primo-avvio.html"},
        {{"dialog219", "vnt::CConnectionPrefsDialog"}, "connessione.html"},
        {{"", "vnt::CMailView", "vnt::CMainFrame"}, "posta.html"},
        {{"", "vnt::COfflineReader"}, "lettore.html"},
        {{"roomCanvas", "vnt::CRoomView"}, "servizi.html"},
        {{"", "vnt::CMainFrame"}, "index.html"},
        {{}, "index.html"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(HelpPageFor(row.names), row.page) << row.names.size();
}

} // namespace
} // namespace vnt
