/*
 * Drives the help window over the real pages in the source tree: opening entries from the contents
 * list, following links, going back, and searching. CurrentPage() is the common measure, since it
 * must follow the browser whichever way a page was reached. The expected titles and phrases come
 * from the installed pages, so rewording those can fail these tests.
 */
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include "dialogs/ui/CHelpWindow.h"
#include "platform_qt/TestApplication.h"

namespace vnt::test {
namespace {

const std::filesystem::path Installed = std::filesystem::path(VNT_SOURCE_DIR) / "data" / "help";

class HelpWindowTest : public testing::Test {
protected:
    template <typename Widget> Widget* Find(const char* name) {
        Widget* widget = window.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Declared before the window on purpose: members are built in this order and destroyed in
    // reverse, so the application side is in place for the window's whole life.
    ApplicationUser application;
    CHelpWindow window{Installed};
};

TEST_F(HelpWindowTest, IndexOpensItsPagesAndLinksAreFollowed) {
    window.ShowPage("index.html");
    EXPECT_TRUE(window.isVisible());
    // Closing the help must not count as closing the application's last window.
    EXPECT_FALSE(window.testAttribute(Qt::WA_QuitOnClose));
    EXPECT_EQ(window.CurrentPage(), QStringLiteral("index.html"));
    EXPECT_TRUE(window.Browser()->toPlainText().contains(QStringLiteral("Il primo avvio")));
    auto* contents = Find<QListWidget>("helpContents");
    // A lower bound, so that pages can be added; the second entry must stay primo-avvio.html.
    ASSERT_GE(contents->count(), 9);
    Q_EMIT contents->itemActivated(contents->item(1));
    EXPECT_EQ(window.CurrentPage(), QStringLiteral("primo-avvio.html"));
    EXPECT_TRUE(window.Browser()->toPlainText().contains(QString::fromUtf8("Utente già certificato")));
    window.Browser()->setSource(QUrl(QStringLiteral("preferenze.html")));
    // Going back passes through the browser's own history, so CurrentPage() cannot rest on the
    // last page asked for through ShowPage.
    window.Browser()->backward();
    EXPECT_EQ(window.CurrentPage(), QStringLiteral("primo-avvio.html"));
}

TEST_F(HelpWindowTest, SearchListsThePagesFoundAndOpensThem) {
    Find<QLineEdit>("helpQuery")->setText(QStringLiteral("lettore scaricati"));
    Find<QPushButton>("helpFind")->click();
    auto* results = Find<QListWidget>("helpResults");
    ASSERT_GE(results->count(), 1);
    QListWidgetItem* reader = nullptr;
    // The order of the results is not fixed here, so the entry is looked up by its title.
    for (int i = 0; i < results->count(); ++i)
        if (results->item(i)->text() == QStringLiteral("Il lettore dei messaggi scaricati"))
            reader = results->item(i);
    ASSERT_NE(reader, nullptr);
    Q_EMIT results->itemActivated(reader);
    EXPECT_EQ(window.CurrentPage(), QStringLiteral("lettore.html"));

    Find<QLineEdit>("helpQuery")->setText(QStringLiteral("xyzzy"));
    Find<QPushButton>("helpFind")->click();
    ASSERT_EQ(results->count(), 1);
    EXPECT_EQ(results->item(0)->text(), QStringLiteral("Nessuna pagina trovata."));
    // The "nothing found" line is an ordinary list item and can be activated too. It names no
    // page, so the window stays on the one opened before.
    Q_EMIT results->itemActivated(results->item(0));
    EXPECT_EQ(window.CurrentPage(), QStringLiteral("lettore.html"));
}

} // namespace
} // namespace vnt::test
