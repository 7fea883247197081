/*
 * Drives the navigator window from its menu command to its closing, checking the tree it shows and
 * the requests it sends. The fixture's constructor issues command 32810; the script this produces
 * reaches a fake runner, whose hook asks the same registration for the navigator document, so
 * document and view exist before a test body starts. With no server answering, the tests add nodes
 * to the document themselves, then read the outcome from the view's list and the request recorder.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <string>
#include <vector>

#include "RequestRecorder.h"
#include "Screenshots.h"
#include "forms/documents/CExplorerDoc.h"
#include "forms/model/CurrentTarget.h"
#include "forms/model/ScriptRunner.h"
#include "forms/documents/ui/CExplorerView.h"
#include "forms/documents/ui/NavigationRegistration.h"
#include "platform/BitmapIds.h"
#include "platform/DocTemplate.h"
#include "platform/PolledMessageQueue.h"
#include "support/ScriptedPrompts.h"
#include "platform/qt/MdiChildFrame.h"
#include "platform_qt/TestApplication.h"
#include "widgets/ui/COutlineListBox.h"

namespace vnt {
namespace {

// Stands in for the interpreter: "SELEXPLORER" (8008) makes the navigator
// the target, opening it when needed, as target selection does.
class SelectingScripts final : public ScriptRunner {
public:
    // Records the script before running the hook, so it is on record whatever the hook does. An
    // unset hook is skipped, since calling an empty std::function throws.
    void ExecuteCommands(std::string_view script) override {
        scripts.emplace_back(script);
        if (select)
            select();
    }
    std::vector<std::string> scripts;
    std::function<void()> select;
};

class ExplorerViewTest : public testing::Test {
protected:
    // EXPECT is used because googletest's ASSERT macros cannot appear in a constructor. A failed
    // opening therefore leaves view null, and each test asserts view before using it.
    ExplorerViewTest() {
        area.resize(520, 360);
        area.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&area));
        // Has to be set before the command below, which runs the script that calls it.
        scripts.select = [this] { navigation.GetDocumentOf(TargetKind::Navigator); };
        navigation.OnCommand(32810);
        document = dynamic_cast<CExplorerDoc*>(navigation.ExplorerTemplate().FirstDocument());
        view = document ? dynamic_cast<CExplorerView*>(document->FirstView()) : nullptr;
    }
    void TopLevel() {
        document->AddNode("Tempo libero", 10, 0, bitmaps::FolderClosed);
        document->AddNode("Informatica", 20, 0, bitmaps::FolderClosed);
        document->AddNode("Meteo", 30, 0, bitmaps::ServiceAddress);
    }
    // The row is the line's current position, which shifts as folders open and close. visualRect
    // answers in viewport coordinates, so the events go to the viewport and not to the list
    // widget.
    void DoubleClickLine(int row) {
        COutlineListBox* list = view->List();
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // Order matters: Qt needs an application before any widget such as area, and navigation is
    // built from the members above it, so it must come after them and is destroyed before them.
    test::ApplicationUser application;
    PolledMessageQueue queue;
    ScriptedPrompts prompts;
    test::RequestRecorder sender;
    CurrentTarget target;
    SelectingScripts scripts;
    QMdiArea area;
    NavigationRegistration navigation{{area, queue, {sender, target, scripts}, prompts, {}, &area, {}}};
    CExplorerDoc* document = nullptr;
    CExplorerView* view = nullptr;
};

TEST_F(ExplorerViewTest, MenuCommandRunsTheNavigatorScript) {
    EXPECT_EQ(scripts.scripts, std::vector<std::string>{"SELEXPLORER EXPLRETRIEVE 0"});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Frame()->windowTitle(), QStringLiteral("Girovia"));
    EXPECT_EQ(target.Kind(), TargetKind::Navigator);
    EXPECT_EQ(target.Document(), document);
}

TEST_F(ExplorerViewTest, FolderIsFetchedOnDoubleClickThenCollapsesWithoutARequest) {
    ASSERT_NE(view, nullptr);
    TopLevel();
    ASSERT_EQ(view->List()->GetCount(), 3);

    DoubleClickLine(0);
    EXPECT_EQ(sender.Commands(), std::vector<std::string>{"EXPLRETRIEVE 10"});
    EXPECT_EQ(sender.sent[0].name.code, 31);

    // Both name node 10 as parent, so they land below row 0 and push the other top-level lines
    // down: 3 + 2 = 5 rows.
    document->AddNode("Cinema", 11, 10, bitmaps::ServiceAddress);
    document->AddNode("Musica", 12, 10, bitmaps::ServiceAddress);
    ASSERT_EQ(view->List()->GetCount(), 5);
    EXPECT_EQ(view->List()->GetText(1), "Cinema");

    DoubleClickLine(0);
    EXPECT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(view->List()->GetCount(), 3);
    EXPECT_EQ(view->List()->GetCurSel(), 0);

    // Row 2 is Meteo (30) again only because the folder has collapsed; still expanded, it would be
    // Musica (12). A service sends GO with code 32, where a folder sent EXPLRETRIEVE with code 31.
    DoubleClickLine(2);
    EXPECT_EQ(sender.Commands().back(), "GO 30");
    EXPECT_EQ(sender.sent.back().name.code, 32);
}

TEST_F(ExplorerViewTest, ExpandedFolderScreenshot) {
    ASSERT_NE(view, nullptr);
    TopLevel();
    document->AddNode("Cinema", 11, 10, bitmaps::ServiceAddress);
    document->AddNode("Musica", 12, 10, bitmaps::FolderClosed);
    // Parent 12 is itself a child of 10, so this line goes to row 3, between Musica and Viaggi.
    // The three top-level lines and four descendants give the 7 rows expected below.
    document->AddNode("Concerti", 121, 12, bitmaps::ServiceAddress);
    document->AddNode("Viaggi", 13, 10, bitmaps::ServiceAddress);
    view->List()->SetCurSel(1);
    QApplication::processEvents();

    const QImage shot = view->grab().toImage();
    test::SaveShot(shot, "navigator-expanded");
    EXPECT_EQ(view->List()->GetCount(), 7);
    EXPECT_EQ(view->List()->GetText(3), "Concerti");
}

TEST_F(ExplorerViewTest, ClosingTheWindowLosesTheTree) {
    ASSERT_NE(view, nullptr);
    TopLevel();
    // From here on the fixture's document and view must not be used: the template no longer lists
    // the document.
    view->Frame()->close();
    EXPECT_EQ(navigation.ExplorerTemplate().FirstDocument(), nullptr);
    EXPECT_EQ(target.Document(), nullptr);

    navigation.OnCommand(32810);
    auto* reopened = dynamic_cast<CExplorerDoc*>(navigation.ExplorerTemplate().FirstDocument());
    ASSERT_NE(reopened, nullptr);
    auto* newView = dynamic_cast<CExplorerView*>(reopened->FirstView());
    ASSERT_NE(newView, nullptr);
    EXPECT_EQ(newView->List()->GetCount(), 0);
}

} // namespace
} // namespace vnt
