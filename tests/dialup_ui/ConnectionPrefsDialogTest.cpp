/*
 * Drives the connection preferences dialog at two levels: alone, built from a node list, a stored
 * number and modem choices, and through EditConnectionPreferences, which opens it from the
 * settings and stores what was confirmed. Widgets are reached by numeric control id, so the tests
 * act on the fields a user would. In the second group a callback takes the place of running the
 * dialog: it edits the controls, and its return value says whether the user confirmed.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "dialup/DialUpFixture.h"
#include "dialup/ModemChoice.h"
#include "dialup/ui/CConnectionPrefsDialog.h"
#include "dialup/ui/EditConnectionPreferences.h"
#include "platform/CommandIds.h"
#include "platform/Directories.h"
#include "platform/FileAttributes.h"
#include "platform_qt/TestApplication.h"

namespace vnt::test {
namespace {

// Looks the widget up by object name, so id 1001 means "control1001". findChild gives null when
// the name or the widget type does not match, so both must agree with the dialog.
template <typename Widget> Widget* Control(QWidget& dialog, int id) {
    return dialog.findChild<Widget*>(QStringLiteral("control%1").arg(id));
}

// The part before the blank is prefix and number joined by a comma. Only the third node carries
// the PAP mark, which decides the state of box 1106.
const std::vector<std::string> Nodes{"02,40401000 (Milano)", "02,123456 (Milano Due)",
                                     "06,50102000 (Roma) PAP"};

class ConnectionPrefsDialogTest : public testing::Test {
protected:
    // Qt needs its application object before the first widget, and the test bodies create dialogs
    // only after this constructor.
    ConnectionPrefsDialogTest() { EnsureApplication(); }
    // The preselected modem is the second one, so a combo box merely left at index 0 would not
    // pass for a correct selection.
    static CConnectionPrefsDialog::Modems TwoModems() { return {{"Primo", "Secondo"}, "Secondo"}; }
};

TEST_F(ConnectionPrefsDialogTest, OpensWithTheStoredNumberSplitAndItsNodeSelected) {
    CConnectionPrefsDialog dialog(Nodes, "02,123456", false, TwoModems());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Preferenze per la connessione"));
    EXPECT_EQ(Control<QLineEdit>(dialog, 1001)->text(), QStringLiteral("02"));
    EXPECT_EQ(Control<QLineEdit>(dialog, 1017)->text(), QStringLiteral("123456"));
    auto* nodes = Control<QComboBox>(dialog, 1018);
    EXPECT_EQ(nodes->count(), 3);
    EXPECT_EQ(nodes->currentText(), QStringLiteral("02,123456 (Milano Due)"));
    EXPECT_EQ(nodes->itemText(2), QStringLiteral("06,50102000 (Roma)"));
    // The shown text has lost its "PAP" ending; the mark lives on as item data 1.
    EXPECT_EQ(nodes->itemData(2).toInt(), 1);
    EXPECT_EQ(Control<QComboBox>(dialog, 1054)->currentText(), QStringLiteral("Secondo"));
    EXPECT_TRUE(Control<QCheckBox>(dialog, 1106)->isEnabled());
}

TEST_F(ConnectionPrefsDialogTest, TypingANumberDecidesThePapBox) {
    CConnectionPrefsDialog dialog(Nodes, "02,40401000", false, TwoModems());
    auto* number = Control<QLineEdit>(dialog, 1017);
    auto* pap = Control<QCheckBox>(dialog, 1106);
    // Real key events enter a number that no node carries, which ticks the box and locks it.
    number->clear();
    QTest::keyClicks(number, QStringLiteral("777"));
    EXPECT_TRUE(pap->isChecked());
    EXPECT_FALSE(pap->isEnabled());
    // With prefix 02 this matches the first, unmarked node. setText emits textChanged but not
    // textEdited, so the dialog has to react to programmatic changes too.
    number->setText(QStringLiteral("40401000"));
    EXPECT_FALSE(pap->isChecked());
    EXPECT_TRUE(pap->isEnabled());
    QTest::mouseClick(pap, Qt::LeftButton);
    EXPECT_TRUE(dialog.Confirmed().usePAP);
}

TEST_F(ConnectionPrefsDialogTest, ChoosingAMarkedNodeFillsTheFieldsAndLocksPap) {
    CConnectionPrefsDialog dialog(Nodes, "4040", false, TwoModems());
    auto* nodes = Control<QComboBox>(dialog, 1018);
    nodes->setCurrentIndex(2);
    // Qt emits activated for a user's choice but not for setCurrentIndex, so the test emits it
    // itself.
    Q_EMIT nodes->activated(2);
    EXPECT_EQ(Control<QLineEdit>(dialog, 1001)->text(), QStringLiteral("06"));
    EXPECT_EQ(Control<QLineEdit>(dialog, 1017)->text(), QStringLiteral("50102000"));
    EXPECT_TRUE(Control<QCheckBox>(dialog, 1106)->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(dialog, 1106)->isEnabled());
    EXPECT_EQ(dialog.Confirmed().accessNumber, "06,50102000");
}

TEST_F(ConnectionPrefsDialogTest, OnlyAModemChosenByTheUserCountsAsChanged) {
    CConnectionPrefsDialog dialog(Nodes, "", false, TwoModems());
    // The preselected "Secondo" is no change; the flag waits for the activated signal.
    EXPECT_FALSE(dialog.ModemChanged());
    auto* modems = Control<QComboBox>(dialog, 1054);
    modems->setCurrentIndex(0);
    Q_EMIT modems->activated(0);
    EXPECT_TRUE(dialog.ModemChanged());
    EXPECT_EQ(dialog.ChosenModem(), "Primo");
}

// The store's side: vnt.phn, the phonebook entry, SOCKET.INI and the keys.
class EditConnectionPreferencesTest : public DialUpFixture {
protected:
    // The folders can be made in the initialiser because dir belongs to the base fixture, which is
    // constructed first.
    EditConnectionPreferencesTest() : directories(dir.Folder("windows"), dir.Folder("client"), "vnt") {
        EnsureApplication();
        dialUp.devices = {{"modem", "Primo"}, {"modem", "Secondo"}};
    }
    ConnectionPrefsServices PrefsServices() { return {settings, Access(), prompts, directories}; }

    Directories directories;
};

TEST_F(EditConnectionPreferencesTest, AConfirmedDialogWritesSocketIniAndThePreferences) {
    // Both halves of this number are replaced below, so the stored "06,777888" can only come from
    // the dialog's fields.
    settings.Profile().WriteString("Preferences", "TelPrimary", "02,123456");
    const bool confirmed =
        EditConnectionPreferences(PrefsServices(), nullptr, [](CConnectionPrefsDialog& dialog) {
            Control<QLineEdit>(dialog, 1001)->setText(QStringLiteral("06"));
            Control<QLineEdit>(dialog, 1017)->setText(QStringLiteral("777888"));
            return true;
        });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(settings.TelPrimary(), "06,777888");
    EXPECT_EQ(settings.Profile().GetString("Preferences", "Prefisso"), "06");
    EXPECT_TRUE(settings.UsePAP()); // a number no node carries
    EXPECT_EQ(ProfileFile(directories.SocketIni()).GetString("SLIP", "Number"), "06,777888");
    // The file is left read-only after writing, so the next writer must expect that attribute.
    EXPECT_TRUE(IsReadOnly(directories.SocketIni()));
    // Opening made the access-number file and the phonebook entry.
    EXPECT_TRUE(std::filesystem::exists(dir.File("client/vnt.phn")));
    // The callback chose no modem, so the entry keeps the first device.
    EXPECT_EQ(EntryModem(Access()), "Primo");
    EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(EditConnectionPreferencesTest, CancelChangesNothing) {
    // The field is edited before the refusal: typed values must stay in the dialog until it is
    // confirmed.
    EXPECT_FALSE(EditConnectionPreferences(PrefsServices(), nullptr, [](CConnectionPrefsDialog& dialog) {
        Control<QLineEdit>(dialog, 1017)->setText(QStringLiteral("1"));
        return false;
    }));
    EXPECT_FALSE(settings.Profile().HasKey("Preferences", "TelPrimary"));
    EXPECT_FALSE(std::filesystem::exists(directories.SocketIni()));
}

TEST_F(EditConnectionPreferencesTest, AChangedModemGoesIntoThePhonebookEntry) {
    EditConnectionPreferences(PrefsServices(), nullptr, [](CConnectionPrefsDialog& dialog) {
        auto* modems = Control<QComboBox>(dialog, 1054);
        modems->setCurrentIndex(1);
        // Without this signal the choice would not count as changed, and the entry would not be
        // updated.
        Q_EMIT modems->activated(1);
        return true;
    });
    EXPECT_EQ(EntryModem(Access()), "Secondo");
}

TEST_F(EditConnectionPreferencesTest, WithoutModemsTheUserIsToldAndTheDialogStillRuns) {
    // With no devices, making the entry and listing the modems each produce a message, yet neither
    // stops the dialog from running.
    dialUp.devices.clear();
    bool ran = false;
    EditConnectionPreferences(PrefsServices(), nullptr, [&ran](CConnectionPrefsDialog&) {
        ran = true;
        return false;
    });
    EXPECT_TRUE(ran);
    ASSERT_EQ(prompts.Messages().size(), 2u); // the entry cannot be made, and no modem
    EXPECT_EQ(prompts.Messages()[0].text, "RasEnumDevices ha ritornato un errore...!?!?");
    EXPECT_NE(prompts.Messages()[1].text.find("Nessun modem"), std::string::npos);
}

TEST_F(EditConnectionPreferencesTest, TheMenuCommandIsClaimedAndEnabled) {
    // The second argument supplies the parent window, here none. The command claims its own id and
    // returns false for others, which leaves those to other handlers.
    ConnectionPreferencesCommand command(PrefsServices(), [] { return nullptr; });
    CommandState state(cmd::ConnectionPreferences);
    EXPECT_TRUE(command.OnUpdateCommand(state));
    EXPECT_TRUE(state.IsEnabled());
    CommandState other(cmd::Connect);
    EXPECT_FALSE(command.OnUpdateCommand(other));
    EXPECT_FALSE(command.OnCommand(cmd::Connect));
}

} // namespace
} // namespace vnt::test
