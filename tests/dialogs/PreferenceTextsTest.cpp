/*
 * Checks the small conversions behind the preference dialogs: font choice to stored text, new
 * password to command, stored mail values to paired boxes, and typed path to file dialog request.
 * They run on plain values, without opening a dialog.
 */
#include <gtest/gtest.h>

#include "dialogs/MailPreferencePairs.h"
#include "dialogs/MessageFontText.h"
#include "dialogs/PasswordChange.h"
#include "dialogs/ProgramChoice.h"
#include "mail/MessageFontSetting.h"

namespace vnt {
namespace {

TEST(MessageFontTextTest, ChosenSizeIsWrittenInWholePointsRoundedDown) {
    // The size comes in tenths of a point and the fraction is dropped: 115 gives 11, and so does
    // 119.
    EXPECT_EQ(MessageFontText("Arial", 115, 400, false), "Arial,11,400,0");
    EXPECT_EQ(MessageFontText("Courier New", 100, 700, true), "Courier New,10,700,1");
    EXPECT_EQ(MessageFontText("Arial", 119, 400, false), "Arial,11,400,0");
    // What is written reads back as the same font in the mail window.
    const MessageFontFields back = ParseMessageFont(MessageFontText("Verdana", 140, 600, true));
    EXPECT_EQ(back.face, "Verdana");
    // 140 tenths were written as 14, and the reader takes that number as whole points.
    EXPECT_EQ(back.points, 14);
    EXPECT_EQ(back.weight, 600);
    EXPECT_TRUE(back.italic);
}

TEST(PasswordChangeTest, CommandQuotesThePasswordAndEndsWithABlank) {
    EXPECT_EQ(ChangePasswordCommand("nuova"), "CHANGEPWD \"nuova\" ");
    // A quote inside the password is doubled, so that it does not end the quoted argument.
    EXPECT_EQ(ChangePasswordCommand("a\"b"), "CHANGEPWD \"a\"\"b\" ");
}

TEST(MailPreferencePairsTest, PairsExcludeEachOtherAndUnclickedValuesGoBackAsTheyCame) {
    MailPreferences stored;
    // Zero reads as download to box. Advertising's 3 reads as show at once, just as 1 does.
    stored.urgent = 0;
    stored.normal = 2;
    stored.advertising = 3;
    stored.attach = 2;
    MailPreferencePairs pairs(stored);
    EXPECT_FALSE(pairs.ShowAtOnce(MailKind::Urgent));
    EXPECT_TRUE(pairs.DownloadToBox(MailKind::Urgent));
    EXPECT_TRUE(pairs.ShowAtOnce(MailKind::Advertising));
    EXPECT_FALSE(pairs.DownloadToBox(MailKind::Advertising));

    pairs.SetDownloadToBox(MailKind::Normal, true);
    EXPECT_FALSE(pairs.ShowAtOnce(MailKind::Normal));
    pairs.SetShowAtOnce(MailKind::Urgent, true);
    EXPECT_FALSE(pairs.DownloadToBox(MailKind::Urgent));

    // Only the kinds that were set get a plain 0 or 1: urgent goes from 0 to 1 and normal from 2
    // to 0. Advertising was only read, so its 3 must not collapse to 1.
    EXPECT_EQ(pairs.Values().urgent, 1);
    EXPECT_EQ(pairs.Values().normal, 0);
    EXPECT_EQ(pairs.Values().advertising, 3);
    EXPECT_EQ(pairs.Values().attach, 2);
}

TEST(ProgramChoiceTest, ChoosesAnExistingProgramFromTheTypedPath) {
    const FileDialogRequest request = ProgramChoiceRequest("/usr/bin/firefox");
    EXPECT_EQ(request.initialPath, "/usr/bin/firefox");
    EXPECT_TRUE(request.mustExist);
    ASSERT_EQ(request.filters.size(), 2u);
    EXPECT_EQ(request.filters[0].description, "File eseguibili");
    EXPECT_EQ(request.filters[0].patterns, "*.exe;*.com");
    EXPECT_EQ(request.filters[1].description, "Tutti i tipi");
    EXPECT_EQ(request.filters[1].patterns, "*.*");
}

} // namespace
} // namespace vnt
