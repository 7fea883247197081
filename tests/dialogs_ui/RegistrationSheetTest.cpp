/*
 * Drives the two-page registration sheet through its tabs and controls, and then the whole
 * registration through RegisterUser. The page checks run when a tab is left and when the sheet is
 * accepted; a refusal shows one message, keeps the page and moves the focus to the field at fault.
 * The helpers fill a page so that it passes, and each test spoils what it needs. The last test
 * follows the confirmed data into the settings and the profile file.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "dialogs/ui/CRegistrationSheet.h"
#include "dialogs/ui/EditPreferences.h"
#include "dialogs_ui/Controls.h"
#include "platform/ProfileFile.h"
#include "platform_qt/TestApplication.h"
#include "settings/OSettings.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDirectory.h"

namespace vnt::test {
namespace {

// Fills "Dati Personali" so it may be left.
void FillPersonal(QWidget& sheet) {
    // Controls 1000 and 1001 are the password and its confirmation, so their texts must stay equal
    // or the page cannot be left.
    const std::pair<int, const char*> fields[] = {
        {1012, "mario.rossi"}, {1000, "segreta"}, {1001, "segreta"}, {1015, "Via Roma 1"}, {1011, "Mario"},
        {1013, "Rossi"},       {1016, "00100"},   {1018, "Roma"},    {1017, "RM"},         {1020, "30/04/70"},
    };
    for (const auto& [id, text] : fields)
        Control<QLineEdit>(sheet, id)->setText(QString::fromLatin1(text));
}

// Picks the first item of each list except 1095, which the page sets by itself when it is opened.
// Call it only after that page has been reached, or 1095 may still be empty when the sheet is
// checked.
void FillAdditional(QWidget& sheet, bool withSex) {
    for (int id : {1091, 1096, 1099, 1098, 1022, 1097})
        Control<QComboBox>(sheet, id)->setCurrentIndex(0);
    // Index -1 clears the selection, which leaves exactly this one field missing.
    Control<QComboBox>(sheet, 1002)->setCurrentIndex(withSex ? 0 : -1);
}

class RegistrationSheetTest : public testing::Test {
protected:
    // The application object must exist before a test creates its sheet.
    RegistrationSheetTest() { EnsureApplication(); }
    ScriptedPrompts prompts;
};

TEST_F(RegistrationSheetTest, OpensWithTheNoticeAndTheConsentTickedAndRefusesWithoutIt) {
    CRegistrationSheet sheet(RegistrationData{}, prompts);
    sheet.show();
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Registrazione Dati Utente"));
    EXPECT_EQ(sheet.Pages()->tabText(0), QStringLiteral("Dati Personali"));
    EXPECT_EQ(sheet.Pages()->tabText(1), QStringLiteral("Informazioni addizionali"));
    auto* notice = Control<QPlainTextEdit>(sheet, 1070);
    EXPECT_TRUE(notice->isReadOnly());
    // Eight line breaks, so the notice has nine lines.
    EXPECT_EQ(notice->toPlainText().count(QLatin1Char('\n')), 8);
    EXPECT_TRUE(notice->toPlainText().startsWith(QStringLiteral("INFORMAZIONI PER L' INTERESSATO")));
    auto* consent = Control<QCheckBox>(sheet, 1112);
    EXPECT_TRUE(consent->isChecked());

    // All the fields are still empty here, yet the single message is about the consent, which is
    // checked first.
    consent->setChecked(false);
    sheet.accept();
    EXPECT_TRUE(sheet.isVisible());
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(
        prompts.Messages()[0].text,
        "Non avendo prestato il Suo consenso non e' possibile effettuare la registrazione dei suoi dati");
    EXPECT_EQ(sheet.focusWidget(), consent);
}

TEST_F(RegistrationSheetTest, UserNameTurnsSmallAsItIsTypedAndFieldsKeepTheirLimits) {
    CRegistrationSheet sheet(RegistrationData{}, prompts);
    auto* name = Control<QLineEdit>(sheet, 1012);
    // Typed key by key, because the change to small letters is expected during typing and not when
    // the sheet is accepted.
    QTest::keyClicks(name, QStringLiteral("Mario.ROSSI"));
    EXPECT_EQ(name->text(), QStringLiteral("mario.rossi"));
    EXPECT_EQ(name->maxLength(), 20);
    EXPECT_EQ(Control<QLineEdit>(sheet, 1000)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Control<QLineEdit>(sheet, 1001)->maxLength(), 15);
    EXPECT_EQ(Control<QLineEdit>(sheet, 1016)->maxLength(), 5);
    EXPECT_EQ(Control<QLineEdit>(sheet, 1017)->maxLength(), 2);
    EXPECT_EQ(Control<QLineEdit>(sheet, 1021)->maxLength(), 100);
}

TEST_F(RegistrationSheetTest, LeavingAnUnfinishedPageKeepsTheUserOnIt) {
    CRegistrationSheet sheet(RegistrationData{}, prompts);
    sheet.show();
    FillPersonal(sheet);
    // Cleared after filling, so the city is the only thing wrong and the message can be foretold.
    Control<QLineEdit>(sheet, 1018)->clear();
    sheet.Pages()->setCurrentIndex(1);
    // The tab change is undone by the sheet. Returning to the first tab must not set off another
    // check, which is why exactly one message is expected next.
    EXPECT_EQ(sheet.Pages()->currentIndex(), 0);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "La citt\xE0 deve essere specificata");
    EXPECT_EQ(sheet.focusWidget(), Control<QLineEdit>(sheet, 1018));

    Control<QLineEdit>(sheet, 1018)->setText(QStringLiteral("Roma"));
    sheet.Pages()->setCurrentIndex(1);
    EXPECT_EQ(sheet.Pages()->currentIndex(), 1);
    // Opening the page starts the access line on its first item.
    EXPECT_EQ(Control<QComboBox>(sheet, 1095)->currentText(), QStringLiteral("modem fino a 14.4"));
    // This list offers only its own items, while the sex list below must be editable: lineEdit()
    // gives null for a combo box that is not.
    EXPECT_FALSE(Control<QComboBox>(sheet, 1095)->isEditable());
    // The sorted lists show their items sorted.
    EXPECT_EQ(Control<QComboBox>(sheet, 1022)->itemText(0), QStringLiteral("Dirigente"));
    EXPECT_EQ(Control<QComboBox>(sheet, 1091)->itemText(0), QStringLiteral("Assicurativo"));
    EXPECT_EQ(Control<QComboBox>(sheet, 1002)->lineEdit()->maxLength(), 1);

    FillAdditional(sheet, false);
    sheet.accept();
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(prompts.Messages().back().text, "Per favore riempi tutti i campi.");
    // The focus goes to the empty list itself, as the message text names no field.
    EXPECT_EQ(sheet.focusWidget(), Control<QComboBox>(sheet, 1002));
    // Going back to the first page is checked the same way.
    sheet.Pages()->setCurrentIndex(0);
    // The sex is still missing, so the attempt is refused and the second page stays open.
    EXPECT_EQ(sheet.Pages()->currentIndex(), 1);
}

TEST_F(RegistrationSheetTest, ConfirmedSheetFillsTheStoreAndWritesThePersonalData) {
    TempDirectory folder;
    // Takes its path from the folder, which therefore has to be declared first and outlive it.
    OSettings settings(ProfileFile(folder.Path() / "vnt.ini"), nullptr);
    settings.Load();
    const bool confirmed = RegisterUser(settings, prompts, nullptr, [](QDialog& dialog) {
        // RegisterUser hands over its dialog as a plain QDialog. The cast relies on that dialog
        // being a CRegistrationSheet and would have to change with it.
        auto& sheet = static_cast<CRegistrationSheet&>(dialog);
        sheet.show();
        // A first registration offers to save the password.
        EXPECT_TRUE(Control<QCheckBox>(sheet, 1079)->isChecked());
        FillPersonal(sheet);
        // The change of page runs the personal checks and preselects the access line, so it has to
        // come between the two fill calls.
        sheet.Pages()->setCurrentIndex(1);
        FillAdditional(sheet, true);
        sheet.accept();
        // accept() may refuse and leave the sheet open, so the confirmation is taken from the
        // result and not assumed.
        return sheet.result() == QDialog::Accepted;
    });
    ASSERT_TRUE(confirmed);
    // No message means that both pages passed at the first attempt.
    EXPECT_TRUE(prompts.Messages().empty());
    // The user name and password are read from the settings in memory, while the personal data
    // below is read from the file.
    EXPECT_EQ(settings.GetUserName(), "mario.rossi");
    EXPECT_EQ(settings.GetPassword(), "segreta");
    EXPECT_TRUE(settings.SavePassword());
    EXPECT_EQ(settings.ExtraRegistrationText(), OSettings::RegistrationMark);
    // Opened after the registration, so that it reads what was written.
    const ProfileFile file(folder.Path() / "vnt.ini");
    EXPECT_EQ(file.GetString("User", "Cognome"), "Rossi");
    EXPECT_EQ(file.GetString("User", "Data Nascita"), "30/04/70");
    // The helpers never touch this list: the value is the one preselected when the second page
    // opened.
    EXPECT_EQ(file.GetString("User", "Internet Speed"), "modem fino a 14.4");
    EXPECT_EQ(file.GetString("User", "Sesso"), "M");
    // Written by the connect dialog, not here.
    EXPECT_EQ(file.GetString("User", "Username", "<none>"), "<none>");
}

} // namespace
} // namespace vnt::test
