/*
 * Checks the menu and toolbar tables against each other and against the command ids, then the rule
 * that enables commands. CollectIds flattens the menu tree into a list of ids for the uniqueness,
 * toolbar and preferences checks, while CheckMnemonics walks the same tree but judges each popup
 * on its own. The enabling rule takes all it needs as arguments, so it is tested from a table of
 * cases without a running shell.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "app/CommandEnabling.h"
#include "platform/CommandIds.h"
#include "app/MenuLayout.h"

namespace vnt {
namespace {

// Appends in menu order, depth first, and keeps repeated ids, which the uniqueness check depends
// on. A popup adds its children but not an id of its own, and separators add nothing.
void CollectIds(const std::vector<MenuItem>& items, std::vector<std::uint32_t>& ids) {
    for (const MenuItem& item : items) {
        if (item.IsPopup())
            CollectIds(item.children, ids);
        else if (!item.IsSeparator())
            ids.push_back(item.id);
    }
}

TEST(MenuLayoutTest, PopupsInOrder) {
    std::vector<std::string> titles;
    for (const MenuItem& popup : MainMenu()) {
        ASSERT_TRUE(popup.IsPopup());
        titles.push_back(popup.text);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"&File", "&Servizi", "&Posta", "F&orum", "S&trumenti",
                                                "&Vista", "Fi&nestra", "&Aiuto"}));
}

TEST(MenuLayoutTest, EveryCommandOnceWithTextAndNoBareSeparatorsAtEdges) {
    std::vector<std::uint32_t> ids;
    CollectIds(MainMenu(), ids);
    std::set<std::uint32_t> unique(ids.begin(), ids.end());
    // The set drops repeats, so equal sizes mean that no id occurs twice anywhere in the menu.
    EXPECT_EQ(unique.size(), ids.size());
    // The registration has no menu item.
    EXPECT_EQ(unique.count(cmd::RegisterUser), 0u);
    for (std::uint32_t id :
         {cmd::Connect, cmd::Disconnect, cmd::OpenFile, cmd::Exit, cmd::ReadDownloadedMessages,
          cmd::CompressMessageFile, cmd::ConnectionPreferences, cmd::About, cmd::Browser})
        EXPECT_EQ(unique.count(id), 1u) << id;

    for (const MenuItem& popup : MainMenu()) {
        // Asserted first, because front() and back() are undefined on an empty vector.
        ASSERT_FALSE(popup.children.empty());
        EXPECT_FALSE(popup.children.front().IsSeparator()) << popup.text;
        EXPECT_FALSE(popup.children.back().IsSeparator()) << popup.text;
    }
}

// The letter after the mnemonic mark, small; 0 when the text has none.
char Mnemonic(const char* text) {
    for (const char* c = text; *c; ++c) {
        // In "F&orum" the mark is at index 1 and the result is o. A mark at the very end is
        // ignored. The cast matters because tolower is undefined for negative values, which
        // accented letters have where char is signed.
        if (*c == '&' && c[1] != '&' && c[1] != 0)
            return static_cast<char>(std::tolower(static_cast<unsigned char>(c[1])));
    }
    return 0;
}

// The set is local to each call, so a letter may return in another popup but not within the same
// one. The bar's own titles form one group: f, s, p, o, t, v, n and a, all different.
void CheckMnemonics(const std::string& where, const std::vector<MenuItem>& items) {
    std::set<char> taken;
    for (const MenuItem& item : items) {
        if (item.IsSeparator())
            continue;
        const char letter = Mnemonic(item.text);
        EXPECT_NE(letter, 0) << where << ": " << item.text;
        // insert() reports false in second when the letter was already there.
        EXPECT_TRUE(taken.insert(letter).second) << where << ": " << item.text << " repeats Alt+" << letter;
        if (item.IsPopup())
            CheckMnemonics(item.text, item.children);
    }
}

TEST(MenuLayoutTest, EveryItemHasAMnemonicOfItsOwnInItsPopup) {
    CheckMnemonics("menu bar", MainMenu());
}

TEST(MenuLayoutTest, EveryToolbarButtonRepeatsAMenuItem) {
    std::vector<std::uint32_t> ids;
    CollectIds(MainMenu(), ids);
    // A slot of 0 is a gap between button groups and has no menu item to match.
    for (std::uint32_t slot : ToolbarSlots())
        if (slot != 0)
            EXPECT_NE(std::find(ids.begin(), ids.end(), slot), ids.end()) << slot;
}

TEST(MenuLayoutTest, PreferencesSubPopupUnderTools) {
    // Index 4 is "S&trumenti" in the title order checked above.
    const MenuItem& tools = MainMenu().at(4);
    const MenuItem* preferences = nullptr;
    // Keeps the last popup found, so the text check below also confirms that it is the intended
    // one.
    for (const MenuItem& item : tools.children)
        if (item.IsPopup())
            preferences = &item;
    ASSERT_NE(preferences, nullptr);
    // The text is a C string: EXPECT_EQ would compare the addresses and not the characters.
    EXPECT_STREQ(preferences->text, "&Preferenze");
    std::vector<std::uint32_t> ids;
    CollectIds(preferences->children, ids);
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{cmd::GeneralPreferences, cmd::MailPreferences,
                                               cmd::ConnectionPreferences}));
}

TEST(MenuLayoutTest, ToolbarSlotOrder) {
    EXPECT_EQ(ToolbarSlots(),
              (std::vector<std::uint32_t>{cmd::Connect, cmd::Disconnect, 0, cmd::OpenFile, 0,
                                          cmd::FavouriteList, cmd::Navigator, 0, cmd::AddressBook,
                                          cmd::ComposeMail, 0, cmd::Browser, 0, cmd::HelpIndex}));
}

// One row of the table: a command, the state it is asked in and the answer expected.
struct EnablingCase {
    std::uint32_t command;
    bool online;
    bool readerOpen;
    bool enabled;
};

class CommandEnablingTest : public ::testing::TestWithParam<EnablingCase> {};

TEST_P(CommandEnablingTest, FollowsState) {
    const EnablingCase& c = GetParam();
    EXPECT_EQ(IsCommandEnabled(c.command, EnablingState{c.online, c.readerOpen}), c.enabled);
}

// Connect and Disconnect give opposite answers as the online state flips. ReadDownloadedMessages
// is refused online, whereas CompressMessageFile is allowed there and refused in the row where the
// reader is open, so the two follow different rules.
INSTANTIATE_TEST_SUITE_P(Cases, CommandEnablingTest,
                         ::testing::Values(EnablingCase{cmd::Connect, false, false, true},
                                           EnablingCase{cmd::Connect, true, false, false},
                                           EnablingCase{cmd::Disconnect, false, false, false},
                                           EnablingCase{cmd::Disconnect, true, false, true},
                                           EnablingCase{cmd::ReadDownloadedMessages, false, false, true},
                                           EnablingCase{cmd::ReadDownloadedMessages, true, false, false},
                                           EnablingCase{cmd::CompressMessageFile, true, false, true},
                                           EnablingCase{cmd::CompressMessageFile, false, true, false},
                                           EnablingCase{cmd::SendOutboxes, true, true, true},
                                           EnablingCase{cmd::OpenFile, false, false, true}));

} // namespace
} // namespace vnt
