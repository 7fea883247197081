/*
 * Drives the text file dialog and the modem panel through their real widgets, found by control id.
 * The file dialog reads from a temporary folder that stands for the client directory; the panel
 * works on a list of modems handed to it and gives the edited list back through Modems(). Buttons
 * are clicked in code, so no event loop has to run.
 */
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <fstream>

#include <gtest/gtest.h>

#include "dialogs/ui/CModemPanel.h"
#include "dialogs/ui/CTextFileDialog.h"
#include "dialogs_ui/Controls.h"
#include "platform/FileBytes.h"
#include "platform_qt/TestApplication.h"
#include "support/TempDirectory.h"

namespace vnt::test {
namespace {

class FirstStartDialogsTest : public testing::Test {
protected:
    // Qt needs an application object before the first widget is created, and each test body
    // creates its own.
    FirstStartDialogsTest() { EnsureApplication(); }
    TempDirectory folder;
};

TEST_F(FirstStartDialogsTest, TextFileDialogShowsTheClientDirectorysFileUnderItsTitle) {
    // Binary mode keeps the line ends and the single byte \xE8 exactly as written. The dialog must
    // turn them into plain newlines and the Unicode letter.
    std::ofstream(folder.Path() / "license.txt", std::ios::binary) << "Riga uno\r\nContratto \xE8 qui\r\n";
    CTextFileDialog license(folder.Path(), "license.txt");
    EXPECT_EQ(license.windowTitle(), QStringLiteral("Licenza d'uso"));
    auto* text = Control<QPlainTextEdit>(license, 1001);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->toPlainText(), QString::fromUtf8("Riga uno\nContratto è qui\n"));
    EXPECT_EQ(Control<QPushButton>(license, 1)->text(), QStringLiteral("&Accetta"));
    EXPECT_EQ(Control<QPushButton>(license, 2)->text(), QStringLiteral("Annulla"));

    // The welcome text, named in any letter case; a missing file shows nothing.
    CTextFileDialog welcome(folder.Path(), "WELCOME.TXT");
    EXPECT_EQ(welcome.windowTitle(), QStringLiteral("Welcome"));
    EXPECT_TRUE(Control<QPlainTextEdit>(welcome, 1001)->toPlainText().isEmpty());
}

TEST_F(FirstStartDialogsTest, ModemPanelEditsEachModemsStringAndTestsIt) {
    CModemPanel panel({{"Modem emulato Varneta", "AT&F", true}, {"USR Sportster", "ATZ", false}});
    auto* list = Control<QListWidget>(panel, 1);
    auto* init = Control<QLineEdit>(panel, 2);
    auto* report = Control<QLabel>(panel, 4);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(init->text(), QStringLiteral("AT&F"));
    Control<QPushButton>(panel, 3)->click();
    EXPECT_EQ(report->text(), QStringLiteral("Il modem risponde: OK"));

    init->setText(QStringLiteral("XYZ"));
    // setText does not emit textEdited, which Qt keeps for edits made by the user, so the signal
    // is sent by hand.
    Q_EMIT init->textEdited(init->text());
    Control<QPushButton>(panel, 3)->click();
    EXPECT_TRUE(report->text().contains(QStringLiteral("ERROR")));
    Control<QPushButton>(panel, 5)->click();
    // Button 5 has replaced the edited XYZ with AT&F in the list itself.
    EXPECT_EQ(panel.Modems()[0].initString, "AT&F");

    list->setCurrentRow(1);
    EXPECT_EQ(init->text(), QStringLiteral("ATZ"));
    // The report belonged to the other modem, so changing the row clears it.
    EXPECT_TRUE(report->text().isEmpty());
    Control<QPushButton>(panel, 3)->click();
    EXPECT_TRUE(report->text().startsWith(QStringLiteral("Prova non disponibile")));
}

} // namespace
} // namespace vnt::test
