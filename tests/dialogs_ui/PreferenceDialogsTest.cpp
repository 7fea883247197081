/*
 * Covers the password, general, mail and browser preference dialogs, first as widgets on plain
 * values and then through the Edit functions that write the profile file. ScriptedPrompts takes
 * the place of message boxes, font and file dialogs: a test scripts the answer before the click
 * that asks for it, then inspects what was asked. The Edit functions receive a callback that acts
 * as the user, and its return value says whether the dialog was confirmed. Results are read back
 * from the file key by key.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "dialogs/ui/CChangePasswordDialog.h"
#include "dialogs/ui/CGeneralPrefsDialog.h"
#include "dialogs/ui/CMailPrefsDialog.h"
#include "dialogs/ui/EditPreferences.h"
#include "dialogs_ui/Controls.h"
#include "platform/ProfileFile.h"
#include "platform_qt/TestApplication.h"
#include "settings/OSettings.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDirectory.h"

namespace vnt::test {
namespace {

class PreferenceDialogsTest : public testing::Test {
protected:
    PreferenceDialogsTest() {
        EnsureApplication();
        // Loaded from a folder without a profile, so each test starts from the default settings.
        settings.Load();
    }
    std::string Key(const char* section, const char* key) {
        return ProfileFile(folder.Path() / "vnt.ini").GetString(section, key, "<none>");
    }

    // Must stay above settings, whose initialiser already uses the folder's path.
    TempDirectory folder;
    OSettings settings{ProfileFile(folder.Path() / "vnt.ini"), nullptr};
    ScriptedPrompts prompts;
};

TEST_F(PreferenceDialogsTest, PasswordChangeRefusesADifferentConfirmationAndStaysOpen) {
    CChangePasswordDialog dialog(prompts);
    dialog.show();
    auto* password = Control<QLineEdit>(dialog, 1000);
    auto* confirmation = Control<QLineEdit>(dialog, 1001);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(confirmation->echoMode(), QLineEdit::Password);
    // Sixteen characters typed: the field keeps fifteen.
    QTest::keyClicks(confirmation, QStringLiteral("sedicicaratteri!"));
    // Typed rather than set, so that the limit is met the way a user meets it; only the final "!"
    // is lost.
    EXPECT_EQ(confirmation->text(), QStringLiteral("sedicicaratteri"));
    QTest::keyClicks(password, QStringLiteral("altra"));
    // The confirmation still holds the fifteen letters and the password "altra", so this is
    // refused.
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "Errore nella digitazione della password");
    EXPECT_EQ(prompts.Messages()[0].title, "");
    // Both fields are emptied, because hidden text cannot be compared by eye, and typing restarts
    // at the first.
    EXPECT_TRUE(password->text().isEmpty());
    EXPECT_TRUE(confirmation->text().isEmpty());
    EXPECT_EQ(dialog.focusWidget(), password);

    // Empty twice is equal but no password.
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    // Equality alone would let this through, so emptiness needs a check and a message of its own.
    EXPECT_EQ(prompts.Messages().back().text, "La password deve essere specificata");

    password->setText(QStringLiteral("nuova"));
    confirmation->setText(QStringLiteral("nuova"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Password(), "nuova");
}

TEST_F(PreferenceDialogsTest, GeneralPreferencesNeverShowTheRestartBoxAndCarryItThrough) {
    GeneralPreferences values;
    values.downloadRestart = false;
    values.savePassword = true;
    values.htmlViewer = "/usr/bin/firefox";
    values.pdfViewer = "X";
    values.messageFont = "Arial,12,700,0";
    CGeneralPrefsDialog dialog(values, prompts);
    // Needed before the visibility checks: until the dialog is shown, isVisible() is false for its
    // children too, and the check on 1020 would prove nothing.
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Preferenze generali"));
    EXPECT_FALSE(Control<QCheckBox>(dialog, 1020)->isVisible());
    EXPECT_TRUE(Control<QCheckBox>(dialog, 1103)->isVisible());
    EXPECT_EQ(Control<QCheckBox>(dialog, 1103)->text(), QString::fromUtf8("Utente già certificato"));
    EXPECT_EQ(Control<QLineEdit>(dialog, 1081)->maxLength(), 140);
    EXPECT_EQ(Control<QLineEdit>(dialog, 1082)->maxLength(), 140);
    Control<QCheckBox>(dialog, 1103)->click();
    const GeneralPreferences back = dialog.Values();
    // The hidden box cannot be changed by the user, so the value must come back as it was given.
    EXPECT_FALSE(back.downloadRestart);
    EXPECT_TRUE(back.savePassword);
    // The click above turned this on, which shows that the neighbouring visible box does reach the
    // values.
    EXPECT_TRUE(back.alreadyCertified);
    EXPECT_EQ(back.htmlViewer, "/usr/bin/firefox");
    EXPECT_EQ(back.messageFont, "Arial,12,700,0");
}

TEST_F(PreferenceDialogsTest, FontButtonStartsFromTheTextAndWritesTheChoice) {
    GeneralPreferences values;
    values.messageFont = "Arial,12,700"; // three fields: ignored
    CGeneralPrefsDialog dialog(values, prompts);
    FontChoice chosen;
    chosen.faceName = "Courier New";
    chosen.pointSize = 11;
    chosen.sizeTenths = 115;
    chosen.weight = 700;
    chosen.italic = true;
    // The answer has to be in place before the click, which asks for it at once.
    prompts.ScriptFont(chosen);
    Control<QPushButton>(dialog, 1054)->click();
    ASSERT_EQ(prompts.FontDialogs().size(), 1u);
    // The stored text has three fields instead of four, so none of it is used: not even Arial or
    // the weight 700 reaches the font dialog, which starts from the defaults.
    EXPECT_EQ(prompts.FontDialogs()[0].faceName, "MS Sans Serif");
    EXPECT_EQ(prompts.FontDialogs()[0].sizeTenths, 100);
    EXPECT_EQ(prompts.FontDialogs()[0].weight, 400);
    EXPECT_FALSE(prompts.FontDialogs()[0].italic);
    // The size comes from the tenths, 115, cut down to 11 whole points.
    EXPECT_EQ(dialog.Values().messageFont, "Courier New,11,700,1");

    // A cancelled font dialog keeps the text.
    prompts.ScriptFont(std::nullopt);
    Control<QPushButton>(dialog, 1054)->click();
    EXPECT_EQ(dialog.Values().messageFont, "Courier New,11,700,1");
    EXPECT_EQ(prompts.FontDialogs()[1].faceName, "Courier New");
    // The second dialog starts from the text just written, so 11 points become 110 tenths and the
    // half point of the first choice is gone.
    EXPECT_EQ(prompts.FontDialogs()[1].sizeTenths, 110);
}

TEST_F(PreferenceDialogsTest, SearchButtonsReplaceTheirPathOnlyWhenAFileIsChosen) {
    GeneralPreferences values;
    values.htmlViewer = "/usr/bin/vecchio";
    values.pdfViewer = "/usr/bin/evince";
    CGeneralPrefsDialog dialog(values, prompts);
    prompts.ScriptPath("/usr/bin/nuovo");
    Control<QPushButton>(dialog, 3)->click();
    // An empty answer stands for a cancelled file dialog.
    prompts.ScriptPath(std::nullopt);
    Control<QPushButton>(dialog, 4)->click();
    ASSERT_EQ(prompts.OpenDialogs().size(), 2u);
    // Each search starts from the path in its own field, which shows that the two buttons are not
    // crossed.
    EXPECT_EQ(prompts.OpenDialogs()[0].initialPath, "/usr/bin/vecchio");
    EXPECT_EQ(prompts.OpenDialogs()[1].initialPath, "/usr/bin/evince");
    EXPECT_EQ(prompts.OpenDialogs()[0].filters.size(), 2u);
    EXPECT_EQ(dialog.Values().htmlViewer, "/usr/bin/nuovo");
    EXPECT_EQ(dialog.Values().pdfViewer, "/usr/bin/evince");
}

TEST_F(PreferenceDialogsTest, ConfirmedGeneralPreferencesAreWrittenKeyByKey) {
    // The callback gets the dialog already filled from the settings. Returning true confirms it,
    // and only then are the values taken over.
    const bool confirmed = EditGeneralPreferences(settings, prompts, nullptr, [](QDialog& dialog) {
        Control<QCheckBox>(dialog, 1076)->setChecked(false);
        Control<QCheckBox>(dialog, 1019)->setChecked(true);
        Control<QCheckBox>(dialog, 1103)->setChecked(true);
        Control<QLineEdit>(dialog, 1081)->setText(QStringLiteral("/usr/bin/firefox"));
        return true;
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(Key("System", "Sound"), "0");
    EXPECT_EQ(Key("Download", "AutoReload"), "1");
    // Neither this key nor the PDF viewer was touched in the dialog: confirming writes the
    // untouched values too, so the defaults land in the file.
    EXPECT_EQ(Key("User", "SavePassword"), "1");
    EXPECT_EQ(Key("User", "AlreadyCertified"), "1");
    EXPECT_EQ(Key("Viewers", "HTML"), "/usr/bin/firefox");
    EXPECT_EQ(Key("Viewers", "PDF"), "X");
    EXPECT_TRUE(settings.AlreadyCertified());
    // Being certified already rules out a first registration, so the two answers must change
    // together.
    EXPECT_FALSE(settings.FirstRegistration());

    // Cancelled: nothing changes.
    EXPECT_FALSE(EditGeneralPreferences(settings, prompts, nullptr, [](QDialog& dialog) {
        Control<QCheckBox>(dialog, 1076)->setChecked(true);
        return false;
    }));
    // The callback did tick the box before cancelling, so a 1 here would mean that the dialog
    // writes straight to the settings.
    EXPECT_EQ(Key("System", "Sound"), "0");
}

TEST_F(PreferenceDialogsTest, MailPreferencesHideTheirPairsAndWriteTheSixKeys) {
    const bool confirmed = EditMailPreferences(settings, prompts, nullptr, [](QDialog& dialog) {
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Preferenze per la posta"));
        // The four show and download pairs are kept in the dialog but out of reach, both hidden
        // and disabled. The dialog is shown first, as otherwise the visibility check would pass
        // for any box.
        for (int id : {1023, 1028, 1022, 1027, 1026, 1031, 1025, 1030}) {
            EXPECT_FALSE(Control<QCheckBox>(dialog, id)->isVisible()) << id;
            EXPECT_FALSE(Control<QCheckBox>(dialog, id)->isEnabled()) << id;
        }
        // The default for urgent mail is 1, show at once, so 1023 is ticked and its partner 1028
        // is not.
        EXPECT_TRUE(Control<QCheckBox>(dialog, 1023)->isChecked());
        EXPECT_FALSE(Control<QCheckBox>(dialog, 1028)->isChecked());
        Control<QCheckBox>(dialog, 1033)->setChecked(true);
        Control<QCheckBox>(dialog, 1035)->setChecked(false);
        return true;
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(Key("Mail", "DloadMail"), "1");
    EXPECT_EQ(Key("Mail", "Outbox"), "0");
    // No pair was clicked, so the four values are written back as they came. Deriving them from
    // the boxes would turn 2 and 3 into 1.
    EXPECT_EQ(Key("Mail", "Urgent"), "1");
    EXPECT_EQ(Key("Mail", "Normal"), "2");
    EXPECT_EQ(Key("Mail", "Advertising"), "3");
    EXPECT_EQ(Key("Mail", "Attach"), "2");
    EXPECT_FALSE(settings.SendOutboxAtStart());
}

TEST_F(PreferenceDialogsTest, ClickingAHiddenBoxSetsItsPartner) {
    CMailPrefsDialog dialog(MailPreferences{});
    auto* downloadUrgent = Control<QCheckBox>(dialog, 1028);
    // The pair is out of the user's reach; a programmatic click still pairs.
    downloadUrgent->setEnabled(true);
    // Qt treats a widget as enabled only while its ancestors are, and click() does nothing on a
    // disabled button, so the enclosing widget must be enabled as well.
    downloadUrgent->parentWidget()->parentWidget()->setEnabled(true);
    downloadUrgent->click();
    EXPECT_TRUE(downloadUrgent->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(dialog, 1023)->isChecked());
    // The click on the download box has unticked 1023 and stored the 0 that stands for download to
    // box.
    EXPECT_EQ(dialog.Values().urgent, 0);
}

TEST_F(PreferenceDialogsTest, BrowserPreferencesWriteTheHtmlViewer) {
    // Scripted before the call, because the search button is clicked inside the callback, while
    // the dialog is being edited.
    prompts.ScriptPath("/opt/browser/run");
    EXPECT_TRUE(EditBrowserPreferences(settings, prompts, nullptr, [](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Preferenze browser"));
        Control<QPushButton>(dialog, 3)->click();
        return true;
    }));
    EXPECT_EQ(Key("Viewers", "HTML"), "/opt/browser/run");
}

} // namespace
} // namespace vnt::test
