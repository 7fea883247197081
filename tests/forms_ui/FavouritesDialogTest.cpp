/*
 * Exercises the favourites list against a real file in a temporary directory, then the two small
 * dialogs for choosing a service and for going to one. Each favourites test writes the file, opens
 * the dialog, and replaces the nested service choice with a queue of prepared answers, so no modal
 * window blocks the run. Results are read back from the list, from the file on disk, and from the
 * shared recorders of requests and messages.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <deque>
#include <string>
#include <vector>

#include "RequestRecorder.h"
#include "Screenshots.h"
#include "forms/documents/FavouritesFile.h"
#include "forms/documents/ui/FavouritesDialog.h"
#include "forms/documents/ui/GoToDialog.h"
#include "forms/documents/ui/ServiceChoiceDialog.h"
#include "platform/ProfileFile.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDirectory.h"
#include "platform_qt/TestApplication.h"
#include "widgets/ui/CPictureListBox.h"

namespace vnt {
namespace {

// A client directory with a favourites file; choices come from a script.
class FavouritesDialogTest : public testing::Test {
protected:
    // Call this before Open: the tests expect the list to be filled as soon as the dialog exists.
    void WriteFile(const std::string& lines) { folder.Write(FavouritesFile::FileName, lines); }
    std::string Value(const std::string& key) const {
        return ProfileFile(folder.Path() / FavouritesFile::FileName).GetString("Services", key, "<none>");
    }
    std::unique_ptr<FavouritesDialog> Open() {
        auto dialog = std::make_unique<FavouritesDialog>(folder.Path(), sender, prompts);
        // The chooser notes what it was offered, then hands out the next queued answer; an
        // exhausted queue counts as a cancelled choice. It captures the fixture, which outlives
        // the dialogs because they are locals of the test bodies.
        dialog->SetChooser([this](const FavouritesChoice& initial) -> std::optional<FavouritesChoice> {
            offered.push_back(initial);
            if (choices.empty())
                return std::nullopt;
            std::optional<FavouritesChoice> next = choices.front();
            choices.pop_front();
            return next;
        });
        return dialog;
    }

    test::ApplicationUser application;
    test::TempDirectory folder;
    test::RequestRecorder sender;
    ScriptedPrompts prompts;
    std::deque<std::optional<FavouritesChoice>> choices;
    std::vector<FavouritesChoice> offered;
};

TEST_F(FavouritesDialogTest, ListsTheFavouritesByDescription) {
    // The literals are split after \xA7 because a hex escape takes every hex digit that follows:
    // "\xA7Film" would read F as part of the number. SRV8 has no separator between name and
    // description, so it yields no line and the count below is 2, not 3.
    WriteFile("[Services]\nSRV3=CINEMA\xA7"
              "Film in sala\nSRV7=VIAGGI\xA7"
              "Agenzie di viaggio\nSRV8=rotto\n");
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Servizi preferiti"));
    ASSERT_EQ(dialog->List()->GetCount(), 2);
    EXPECT_EQ(dialog->List()->GetText(0), "Film in sala");
    EXPECT_EQ(dialog->List()->GetEntry(1)->label, "VIAGGI");
    EXPECT_EQ(dialog->List()->GetEntry(1)->kind, 112u);
    EXPECT_TRUE(dialog->GoToButton()->isDefault());
}

TEST_F(FavouritesDialogTest, AddTakesTheNextNumberAndSelectsTheNewLine) {
    // The gap between 3 and 7 is deliberate: the new entry must become SRV8, one past the highest
    // number, and not fill SRV4.
    WriteFile("[Services]\nSRV3=A\xA7"
              "a\nSRV7=B\xA7"
              "b\n");
    auto dialog = Open();
    choices.push_back(FavouritesChoice{"MUSICA", ""});

    dialog->Add();

    ASSERT_EQ(dialog->List()->GetCount(), 3);
    // The choice had an empty description, so the name serves as both the shown text and the
    // stored description.
    EXPECT_EQ(dialog->List()->GetText(2), "MUSICA");
    EXPECT_EQ(dialog->List()->GetCurSel(), 2);
    EXPECT_EQ(Value("SRV8"), "MUSICA\xA7MUSICA");
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_TRUE(offered[0].name.empty());
}

TEST_F(FavouritesDialogTest, AtTheLimitAddShowsTheMessageAndAsksNothing) {
    std::string lines = "[Services]\n";
    // Uses every number from SRV1 to SRV99, so the next one would be 100.
    for (int i = 1; i <= 99; ++i)
        lines += "SRV" + std::to_string(i) + "=S" + std::to_string(i) + "\xA7" + "d\n";
    WriteFile(lines);
    auto dialog = Open();
    // Removing a line first shows that the limit is not a plain count of entries: Add still
    // refuses with fewer than 99 left. The single message expected below also means that Delete
    // shows none of its own.
    dialog->List()->SetCurSel(0);
    dialog->Delete();

    dialog->Add();

    EXPECT_TRUE(offered.empty());
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "Raggiunto il limite massimo di servizi registrabili!");
    EXPECT_TRUE(prompts.Messages()[0].title.empty());
}

TEST_F(FavouritesDialogTest, EditOffersTheEntryAndRewritesItsKey) {
    WriteFile("[Services]\nSRV4=EDICOLA\xA7Giornali\nSRV5=B\xA7"
              "b\n");
    auto dialog = Open();
    EXPECT_EQ(dialog->List()->GetCurSel(), 0) << "the first favourite is ready for Return";
    // With the selection cleared, Edit has to return before it reaches the chooser, so nothing is
    // offered.
    dialog->List()->SetCurSel(-1);
    dialog->Edit();
    EXPECT_TRUE(offered.empty());

    dialog->List()->SetCurSel(0);
    choices.push_back(FavouritesChoice{"EDICOLA2", "Quotidiani"});
    dialog->Edit();

    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].name, "EDICOLA");
    EXPECT_EQ(offered[0].description, "Giornali");
    EXPECT_EQ(dialog->List()->GetText(0), "Quotidiani");
    EXPECT_EQ(dialog->List()->GetEntry(0)->label, "EDICOLA2");
    // The edited entry keeps its number: SRV4 is overwritten, name and description together, and
    // no new key is taken.
    EXPECT_EQ(Value("SRV4"), "EDICOLA2\xA7Quotidiani");
}

TEST_F(FavouritesDialogTest, GoToNeedsASelectionThenSendsAndCloses) {
    WriteFile("[Services]\nSRV1=CINEMA\xA7"
              "Film\n");
    auto dialog = Open();
    dialog->show();

    // Opening selects the first line, so the selection has to be cleared to reach the case where
    // nothing is sent and the dialog stays open.
    dialog->List()->SetCurSel(-1);
    dialog->GoTo();
    EXPECT_TRUE(sender.sent.empty());
    EXPECT_TRUE(dialog->isVisible());

    dialog->List()->SetCurSel(0);
    sender.accept = false; // one is already running: dropped, the dialog still closes
    dialog->GoTo();
    // The recorder keeps refused requests too, so one entry here proves a single attempt, not a
    // delivery.
    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(sender.sent[0].command, "goto CINEMA");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(FavouritesDialogTest, Screenshot) {
    WriteFile("[Services]\nSRV1=CINEMA\xA7"
              "Cinema e spettacoli\nSRV2=VIAGGI\xA7"
              "Agenzie di viaggio\n"
              "SRV3=EDICOLA\xA7Quotidiani e riviste\n");
    auto dialog = Open();
    dialog->List()->SetCurSel(1);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    test::SaveShot(dialog->grab().toImage(), "favourites");
}

// The service choice dialog, as run from the favourites.
class ServiceChoiceDialogTest : public testing::Test {
protected:
    test::ApplicationUser application;
    ScriptedPrompts prompts;
    // Declared after application, because a widget cannot be built before the application object,
    // and after prompts, which it is given.
    ServiceChoiceDialog dialog{prompts};
};

TEST_F(ServiceChoiceDialogTest, FieldsAreLimitedAndSearchIsNotOffered) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Scelta servizio"));
    EXPECT_EQ(dialog.NameEdit()->maxLength(), 40);
    EXPECT_EQ(dialog.DescriptionEdit()->maxLength(), 80);
    EXPECT_FALSE(dialog.SearchButton()->isEnabled());
    // A child widget of a hidden window always reports itself as not visible, so the check below
    // means something only once the dialog is shown.
    dialog.show();
    EXPECT_FALSE(dialog.SearchButton()->isVisible());
}

TEST_F(ServiceChoiceDialogTest, SemicolonKeepsTheDialogOpenOnThatField) {
    dialog.show();
    // The focus check further down needs a window that is really on screen, since hasFocus depends
    // on the active window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Only the description holds a semicolon, so the focus must move to that field and not to the
    // name.
    dialog.SetChoice({"CINEMA", "Film;sala"});

    dialog.accept();

    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "Non si possono inserire i caratteri ';'");
    EXPECT_TRUE(dialog.DescriptionEdit()->hasFocus());

    // The same dialog is corrected and accepted again, which shows that a refusal leaves it
    // usable.
    dialog.SetChoice({"CINEMA", "Film in sala"});
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Choice().description, "Film in sala");
}

TEST(GoToDialogTest, OkSendsTheTypedServiceAndCloses) {
    // No fixture here, so the application has to be set up before the dialog, a widget, is
    // constructed.
    test::EnsureApplication();
    test::RequestRecorder sender;
    GoToDialog dialog(sender);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Seleziona il servizio"));
    dialog.show();
    QTest::keyClicks(dialog.ServiceEdit(), QStringLiteral("EDICOLA"));
    // Return is typed into the edit field itself, so this also covers confirming by keyboard
    // without touching the button.
    QTest::keyClick(dialog.ServiceEdit(), Qt::Key_Return);

    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(sender.sent[0].command, "GO EDICOLA");
    EXPECT_EQ(sender.sent[0].name.code, 16);
    EXPECT_EQ(sender.sent[0].name.priority, 4u);
    EXPECT_TRUE(sender.sent[0].name.checked);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
} // namespace vnt
