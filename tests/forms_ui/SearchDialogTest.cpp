/*
 * Checks the dialog that asks for a search string: its texts and length limit, and what Run
 * returns when it is confirmed or cancelled. Run blocks in a modal loop, so the user's actions are
 * scheduled beforehand and carried out from inside that loop.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "forms/documents/ui/CSearchDialog.h"
#include "platform_qt/TestApplication.h"

namespace vnt::test {
namespace {

// Acts on the modal dialog once its own event loop runs.
void WhenShown(std::function<void(CSearchDialog&)> act) {
    // Must be called before Run. The zero timer fires once the modal loop turns, and act has to
    // close the dialog, or Run does not return.
    QTimer::singleShot(0, [act = std::move(act)] {
        if (auto* dialog = qobject_cast<CSearchDialog*>(QApplication::activeModalWidget()))
            act(*dialog);
    });
}

class SearchDialogTest : public ::testing::Test {
protected:
    ApplicationUser application;
};

TEST_F(SearchDialogTest, AsksForTheStringToSearch) {
    CSearchDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ricerca"));
    const auto labels = dialog.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0]->text(), QStringLiteral("Stringa da ricercare:"));
    // The string holds at most 250 characters.
    dialog.Field()->setText(QString(251, QLatin1Char('x')));
    EXPECT_EQ(dialog.Field()->text().size(), 250);
}

TEST_F(SearchDialogTest, ConfirmedTextIsReturnedEvenWhenEmpty) {
    WhenShown([](CSearchDialog& dialog) {
        QTest::keyClicks(dialog.Field(), QStringLiteral("Chianti d'Annata"));
        QTest::keyClick(dialog.Field(), Qt::Key_Return);
    });
    EXPECT_EQ(CSearchDialog::Run(nullptr), std::optional<std::string>("Chianti d'Annata"));

    // Confirming an empty field gives an empty string, which callers can tell from the nullopt of
    // a cancel.
    WhenShown([](CSearchDialog& dialog) { dialog.accept(); });
    EXPECT_EQ(CSearchDialog::Run(nullptr), std::optional<std::string>(""));
}

TEST_F(SearchDialogTest, CancelGivesNothing) {
    WhenShown([](CSearchDialog& dialog) {
        // The button is found by its caption, so a changed caption would leave the dialog open and
        // Run waiting.
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Annulla"))
                button->click();
    });
    EXPECT_EQ(CSearchDialog::Run(nullptr), std::nullopt);
}

} // namespace
} // namespace vnt::test
