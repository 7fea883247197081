/*
 * Opens real message boxes and checks what they show and what they answer, then checks the helpers
 * that convert file filters and code page text. ShowMessage returns only after the box is closed,
 * so a BoxDriver has to be running first: its timer fires while the box is up, copies the contents
 * into a SeenBox and presses a button. Tests read the SeenBox after Show has returned.
 */
#include "platform/qt/QtPrompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include "TestApplication.h"
#include "platform/qt/FileFilterText.h"
#include "platform/qt/QtText.h"
#include "platform/qt/Translations.h"

namespace vnt {
namespace {

// Gives the first visible message box among the top-level widgets, or null; the visibility check
// passes over boxes that exist but are not shown.
QMessageBox* OpenMessageBox() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons; // texts without mnemonics, in the box's order
    QWidget* parent = nullptr;
};

// Waits (bounded) for the box the prompt opens, notes what it shows and
// presses the button whose text is given; gives up after about 5 seconds.
class BoxDriver {
public:
    BoxDriver(QString press, SeenBox& seen) : m_press(std::move(press)), m_seen(seen) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start(10);
    }

private:
    void Poll() {
        QMessageBox* box = OpenMessageBox();
        if (!box) {
            // Only polls that find no box count towards the limit; at 10 ms each, the 501st stops
            // the timer.
            if (++m_polls > 500)
                m_timer.stop();
            return;
        }
        // Stopped before the click so that one driver answers one box only.
        m_timer.stop();
        m_seen.title = box->windowTitle();
        m_seen.text = box->text();
        m_seen.icon = box->icon();
        m_seen.parent = box->parentWidget();
        QAbstractButton* wanted = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            // Qt marks the shortcut letter with an ampersand, so "&No" is compared as "No".
            const QString text = button->text().remove(QLatin1Char('&'));
            m_seen.buttons << text;
            if (text == m_press)
                wanted = button;
        }
        // Without the wanted button the box is cancelled, so ShowMessage returns and the test can
        // go on instead of hanging.
        if (wanted)
            wanted->click();
        else
            box->done(QMessageBox::Cancel);
    }

    QString m_press;
    SeenBox& m_seen;
    QTimer m_timer;
    int m_polls = 0;
};

class QtPromptsTest : public ::testing::Test {
protected:
    // Runs before the first fixture of a suite is built, so the application and the translations
    // are set up before prompts and its boxes.
    static void SetUpTestSuite() { translated = InstallItalianTranslations(test::EnsureApplication()); }

    PromptAnswer Show(const MessageBoxRequest& request, const QString& press, SeenBox& seen) {
        BoxDriver driver(press, seen);
        return prompts.ShowMessage(request);
    }

    static inline bool translated = false;
    QtPrompts prompts;
};

TEST_F(QtPromptsTest, ItalianCatalogueIsInstalled) {
    EXPECT_TRUE(translated);
}

struct ButtonsCase {
    const char* name;
    PromptButtons buttons;
    QStringList expectedTexts; // sorted
    QString press;
    PromptAnswer expected;
};

class QtPromptsButtonsTest : public QtPromptsTest, public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(QtPromptsButtonsTest, ButtonsReadInItalianAndAnswerWhatWasPressed) {
    if (!translated)
        GTEST_SKIP() << "Qt's Italian catalogue is not installed";
    MessageBoxRequest request;
    request.title = "Avviso da Varneta";
    request.text = "Vuoi continuare?";
    request.buttons = GetParam().buttons;
    SeenBox seen;
    EXPECT_EQ(Show(request, GetParam().press, seen), GetParam().expected);
    // The order of buttons in a box depends on the platform's style, so both lists are compared
    // sorted.
    seen.buttons.sort();
    EXPECT_EQ(seen.buttons, GetParam().expectedTexts);
}

INSTANTIATE_TEST_SUITE_P(
    Italian, QtPromptsButtonsTest,
    ::testing::Values(
        ButtonsCase{"ok", PromptButtons::Ok, {QStringLiteral("OK")}, QStringLiteral("OK"), PromptAnswer::Ok},
        ButtonsCase{"yes-no",
                    PromptButtons::YesNo,
                    {QStringLiteral("No"), QStringLiteral("Sì")},
                    QStringLiteral("Sì"),
                    PromptAnswer::Yes},
        ButtonsCase{"yes-no-cancel",
                    PromptButtons::YesNoCancel,
                    {QStringLiteral("Annulla"), QStringLiteral("No"), QStringLiteral("Sì")},
                    QStringLiteral("No"),
                    PromptAnswer::No},
        ButtonsCase{"ok-cancel",
                    PromptButtons::OkCancel,
                    {QStringLiteral("Annulla"), QStringLiteral("OK")},
                    QStringLiteral("Annulla"),
                    PromptAnswer::Cancel}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest allows only letters, digits and underscores in these names: "yes-no-cancel"
        // becomes "yes_no_cancel".
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

TEST_F(QtPromptsTest, TitleIconAndCodePageText) {
    MessageBoxRequest request;
    request.title = "Errore da Varneta";
    request.text = "Non \xE8 stato possibile <b>aprire</b>"; // CP1252 e-grave
    request.icon = PromptIcon::Stop;
    SeenBox seen;
    Show(request, QStringLiteral("OK"), seen);
    EXPECT_EQ(seen.title, QStringLiteral("Errore da Varneta"));
    // The byte E8 must come out as è, and the tags must stay as typed: escaping them would fail
    // this comparison.
    EXPECT_EQ(seen.text, QString::fromUtf8("Non è stato possibile <b>aprire</b>"));
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
}

TEST_F(QtPromptsTest, UntitledBoxesCarryTheApplicationTitle) {
    MessageBoxRequest request;
    request.text = "Impossibile trovare il file RNAPH.DLL";
    request.icon = PromptIcon::Exclamation;
    SeenBox seen;
    Show(request, QStringLiteral("OK"), seen);
    EXPECT_EQ(seen.title, QStringLiteral("Varneta"));
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
}

TEST_F(QtPromptsTest, OwnerComesFromTheResolver) {
    QWidget owner;
    owner.show();
    // The prompts know the owner only as a handle; the resolver maps 7 to the widget that must
    // become the box's parent.
    prompts.SetOwnerResolver([&](WindowHandle window) { return window == 7 ? &owner : nullptr; });
    MessageBoxRequest request;
    request.owner = 7;
    request.text = "x";
    SeenBox seen;
    Show(request, QStringLiteral("OK"), seen);
    EXPECT_EQ(seen.parent, &owner);
}

TEST(FileFilterTextTest, PatternsBecomeQtNameFilters) {
    const std::vector<FileFilter> filters{{"File di testo", "*.txt;*.doc"}, {"Tutti i file", "*.*"}};
    // Qt separates patterns with spaces inside parentheses, so "*.txt;*.doc" turns into "(*.txt
    // *.doc)".
    EXPECT_EQ(ToNameFilters(filters), (QStringList{QStringLiteral("File di testo (*.txt *.doc)"),
                                                   QStringLiteral("Tutti i file (*.*)")}));
}

TEST(QtTextTest, CodePageBytesRoundTripThroughQString) {
    // Bytes 80, 93 and 94 are the euro sign and the curly quotes in CP1252 but control characters
    // in Latin-1, so a Latin-1 conversion would fail here.
    const std::string bytes = "Citt\xE0 \x80 \x93virgolette\x94";
    const QString text = ToQString(bytes);
    EXPECT_EQ(text, QString::fromUtf8("Città € “virgolette”"));
    EXPECT_EQ(FromQString(text), bytes);
    // A character outside the code page becomes a question mark, so this direction can lose text.
    EXPECT_EQ(FromQString(QString::fromUtf8("漢")), "?");
}

} // namespace
} // namespace vnt
