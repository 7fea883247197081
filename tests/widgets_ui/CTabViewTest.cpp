/*
 * Checks that a tab view shows one page at a time and tells the document's views about each
 * change. The fixture attaches the view to a document, adds four recording pages, runs the initial
 * update and shows the window. Tests then choose tabs by mouse, index or Alt letter and compare
 * the front page, page visibility and the hints that the pages recorded.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <utility>
#include <vector>

#include "platform/Document.h"
#include "platform_qt/TestApplication.h"
#include "widgets/ui/CTabView.h"

namespace vnt {
namespace {

// A page that records the hints it is told and holds an edit for the focus.
class RecordingPage final : public ViewWidget {
public:
    RecordingPage() : edit(new QLineEdit(this)) {}
    void OnUpdate(std::intptr_t hint, CObject* object) override {
        // The cast gives null for an object of another type, so such a hint is recorded with a
        // null page.
        auto* page = dynamic_cast<TabPageObject*>(object);
        hints.emplace_back(hint, page ? page->page : nullptr);
    }
    QLineEdit* edit;
    std::vector<std::pair<std::intptr_t, ViewWidget*>> hints;
};

class TabViewTest : public ::testing::Test {
protected:
    TabViewTest() {
        document.AddView(view);
        for (const char* caption : {"&Generale", "&File", "&Documenti", "&Messaggi"}) {
            auto* page = new RecordingPage;
            pages.push_back(page);
            // Each tab is 100 wide, so the four cover x from 0 to 400; the mouse positions in the
            // tests rely on this.
            view.AddTab(page, caption, false, false, 100);
        }
        view.OnInitialUpdate();
        view.resize(500, 300);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    // Called before the step under test, so that hints from the fixture's own setup are not
    // counted.
    void ClearHints() {
        for (RecordingPage* page : pages)
            page->hints.clear();
    }

    test::ApplicationUser application;
    // Declared before the view, so the view is destroyed while its document still exists.
    CDocument document;
    CTabView view;
    std::vector<RecordingPage*> pages;
};

TEST_F(TabViewTest, FirstActivationBringsTheFirstPageInFront) {
    EXPECT_EQ(view.FrontPage(), pages[0]);
    EXPECT_TRUE(pages[0]->isVisible());
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(pages[i]->isVisible()) << i;
    // QRect takes its second point as the last pixel inside. In a 500 by 300 window this leaves 12
    // pixels free at the left, right and bottom, and 31 at the top.
    EXPECT_EQ(pages[0]->geometry(), QRect(QPoint(12, 31), QPoint(487, 287)));
}

TEST_F(TabViewTest, ClickOnSecondTabSwapsThePagesWithHints) {
    ClearHints();
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(150, 10));
    EXPECT_EQ(view.FrontPage(), pages[1]);
    EXPECT_TRUE(pages[1]->isVisible());
    EXPECT_FALSE(pages[0]->isVisible());
    // The hidden page is reported before the shown one. The list is read from page 3, which takes
    // no part in the swap.
    const std::vector<std::pair<std::intptr_t, ViewWidget*>> expected{{TabPageHiddenHint, pages[0]},
                                                                      {TabPageShownHint, pages[1]}};
    EXPECT_EQ(pages[3]->hints, expected) << "every view of the document is told";
}

TEST_F(TabViewTest, ClickBesideTheTabsOrOnTheFrontTabChangesNothing) {
    ClearHints();
    // 450 lies right of the last tab and 50 on the front one; index 7 below is past the last tab,
    // 3.
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(450, 10));
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(50, 10));
    view.SelectTab(0);
    view.SelectTab(7);
    EXPECT_EQ(view.FrontPage(), pages[0]);
    for (RecordingPage* page : pages)
        EXPECT_TRUE(page->hints.empty());
}

TEST_F(TabViewTest, AltLetterInsideAPageChoosesItsTab) {
    // The key goes to the edit that has the focus, yet it must reach the tab view around it, where
    // M belongs to Messaggi.
    QTest::keyClick(pages[0]->edit, Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(view.FrontPage(), pages[3]);

    QTest::keyClick(pages[3]->edit, Qt::Key_Z, Qt::AltModifier);
    EXPECT_EQ(view.FrontPage(), pages[3]) << "no tab has Z";
    EXPECT_FALSE(view.OnKeyMenu('Z'));
    // The result says whether a tab has the letter, and a lower-case g matches the G of Generale.
    EXPECT_TRUE(view.OnKeyMenu('g'));
    EXPECT_EQ(view.FrontPage(), pages[0]);
}

TEST(TabViewAddTest, CaptionlessTabIsRefused) {
    test::ApplicationUser application;
    CTabView view;
    EXPECT_EQ(view.AddTab(new ViewWidget, "", false, false, 100), nullptr);
    EXPECT_EQ(view.TabCount(), 0);
    auto* page = new ViewWidget;
    EXPECT_EQ(view.AddTab(page, "Fine&", false, false, 100), page);
    // An ampersand at the end has no letter after it, so the tab is accepted with mnemonic 0.
    EXPECT_EQ(view.Strip().Tab(0).mnemonic, 0);
}

} // namespace
} // namespace vnt
