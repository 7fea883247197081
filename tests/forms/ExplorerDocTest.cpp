/*
 * Checks how the navigator document turns nodes into lines of an outline and clicks on those lines
 * into server requests. The fixture's document draws into a view that passes calls on to a plain
 * OutlineList, and its sender records requests instead of sending them. A test plays the server by
 * calling AddNode itself, then calls Activate with a line index and compares the returned
 * Activation, the recorded requests and the lines left in the list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "NavigationDocFixture.h"
#include "forms/documents/CExplorerDoc.h"
#include "forms/model/CurrentTarget.h"
#include "forms/model/ScriptRunner.h"
#include "platform/BitmapIds.h"
#include "platform/DocumentView.h"
#include "widgets/OutlineList.h"

namespace vnt {
namespace {

// Scripts vanish here, so these tests can only see what the document sends through the sender or
// puts into the view.
class NoScripts final : public ScriptRunner {
public:
    void ExecuteCommands(std::string_view) override {}
};

// The navigator's view without widgets: its outline list is a plain one.
class OutlineView final : public DocumentView, public CExplorerDoc::Outline {
public:
    void OnUpdate(std::intptr_t, CObject*) override {}
    void ActivateFrame(ShowCommand) override {}
    void DestroyFrame() override {}
    void Insert(int afterIndex, const std::string& text, std::uint32_t picture, int level,
                std::uint32_t number) override {
        list.Insert(afterIndex, text, picture, level, number);
    }
    void InsertChild(std::uint32_t parent, const std::string& text, std::uint32_t picture,
                     std::uint32_t number) override {
        list.InsertChild(parent, text, picture, number);
    }
    const COutlineItem* GetItem(int index) const override { return list.GetItem(index); }
    void Toggle(int index) override { list.Toggle(index); }
    bool Contains(std::uint32_t number) const override { return list.FindByNumber(number) != nullptr; }
    int LineCount() const override { return list.GetCount(); }

    OutlineList list;
};

// An opened navigator with two top-level nodes: a folder (number 10) and a
// service (number 20).
class ExplorerDocTest : public test::NavigationDocFixture<CExplorerDoc, OutlineView, NoScripts> {
protected:
    ExplorerDocTest() {
        document->AddNode("Tempo libero", 10, 0, bitmaps::FolderClosed);
        document->AddNode("Meteo", 20, 0, 141);
    }
    int Lines() { return view.list.GetCount(); }
    std::string Line(int index) { return view.list.GetText(index); }
};

// A node is known by its number: of the six AddNode calls, two in the constructor and four here,
// only 10, 20 and 11 leave a line. Cinema lands between the two old lines because a child goes
// below its parent, not at the end.
TEST_F(ExplorerDocTest, ALevelSentAgainAddsNoCopies) {
    // The top level again (the navigator opened once more), and a folder's
    // children twice.
    document->AddNode("Tempo libero", 10, 0, bitmaps::FolderClosed);
    document->AddNode("Meteo", 20, 0, 141);
    document->AddNode("Cinema", 11, 10, 141);
    document->AddNode("Cinema", 11, 10, 141);
    ASSERT_EQ(Lines(), 3);
    EXPECT_EQ(Line(0), "Tempo libero");
    EXPECT_EQ(Line(1), "Cinema");
    EXPECT_EQ(Line(2), "Meteo");
    EXPECT_TRUE(document->HasTree());
}

TEST_F(ExplorerDocTest, OpeningMakesTheNavigatorTheTarget) {
    EXPECT_EQ(document->GetTitle(), "Girovia");
    EXPECT_EQ(target.Document(), document.get());
    EXPECT_EQ(target.Kind(), TargetKind::Navigator);

    // The view is a fixture object that outlives the document, so it is detached before the
    // document goes. The target must drop its pointer then, or it would refer to a destroyed
    // document.
    document->RemoveView(view);
    document.reset();
    EXPECT_EQ(target.Document(), nullptr);
    EXPECT_EQ(target.Kind(), TargetKind::None);
}

TEST_F(ExplorerDocTest, TopLevelNodesAreListedInArrivalOrder) {
    ASSERT_EQ(Lines(), 2);
    EXPECT_EQ(Line(0), "Tempo libero");
    EXPECT_EQ(Line(1), "Meteo");
    // Levels count from 1 at the top, so a folder's child is at 2 and a grandchild at 3.
    EXPECT_EQ(view.list.GetItem(0)->Level(), 1);
}

// The first click finds no children and asks the server; once children are there, clicks only fold
// and unfold. The line count goes from 2 to 4 with the answer, back to 2 when collapsed and to 4
// again.
TEST_F(ExplorerDocTest, FolderIsFetchedOnceThenToggledWithoutAskingAgain) {
    EXPECT_EQ(document->Activate(0), CExplorerDoc::Activation::Retrieve);
    // An assertion that ends the test, since the next lines index the first request.
    ASSERT_EQ(sender.requests.size(), 1u);
    EXPECT_EQ(sender.requests[0].command, "EXPLRETRIEVE 10");
    EXPECT_EQ(sender.requests[0].name.code, 31);
    EXPECT_EQ(sender.requests[0].name.priority, 4u);
    EXPECT_TRUE(sender.requests[0].name.checked);
    EXPECT_TRUE(sender.requests[0].waitsForAnswer);

    // The server's answer: the folder's children (action 5051).
    document->AddNode("Cinema", 11, 10, 141);
    document->AddNode("Musica", 12, 10, 141);
    ASSERT_EQ(Lines(), 4);
    EXPECT_EQ(Line(1), "Cinema");
    EXPECT_EQ(Line(2), "Musica");
    EXPECT_EQ(view.list.GetItem(1)->Level(), 2);

    EXPECT_EQ(document->Activate(0), CExplorerDoc::Activation::Toggle);
    EXPECT_EQ(sender.requests.size(), 1u);
    // The count covers visible lines only, so folding moves Meteo up from index 3 to 1.
    ASSERT_EQ(Lines(), 2);
    EXPECT_EQ(Line(1), "Meteo");
    EXPECT_TRUE(view.list.GetItem(0)->IsCollapsed());

    EXPECT_EQ(document->Activate(0), CExplorerDoc::Activation::Toggle);
    EXPECT_EQ(sender.requests.size(), 1u);
    EXPECT_EQ(Lines(), 4);
}

TEST_F(ExplorerDocTest, ANodeThatIsNotAFolderGoesToItsService) {
    EXPECT_EQ(document->Activate(1), CExplorerDoc::Activation::Go);
    ASSERT_EQ(sender.requests.size(), 1u);
    EXPECT_EQ(sender.requests[0].command, "GO 20");
    EXPECT_EQ(sender.requests[0].name.code, 32);
    EXPECT_EQ(sender.requests[0].name.priority, 4u);
    EXPECT_TRUE(sender.requests[0].name.checked);
}

// Having children does not make a node a folder; the picture alone decides between fetching and
// going.
TEST_F(ExplorerDocTest, ANonFolderWithChildrenStillGoesToItsService) {
    document->AddNode("Previsioni", 21, 20, 141);
    EXPECT_EQ(document->Activate(1), CExplorerDoc::Activation::Go);
    EXPECT_EQ(sender.requests.back().command, "GO 20");
    EXPECT_EQ(Lines(), 3);
}

TEST_F(ExplorerDocTest, NoSelectionDoesNothing) {
    EXPECT_EQ(document->Activate(-1), CExplorerDoc::Activation::Nothing);
    // Two lines are listed, so index 2 is the first one past the end.
    EXPECT_EQ(document->Activate(2), CExplorerDoc::Activation::Nothing);
    EXPECT_TRUE(sender.requests.empty());
}

// No AddNode call comes between the clicks. The document goes by the children present, not by
// having asked before, so the second click sends the same command again.
TEST_F(ExplorerDocTest, AFolderWhoseAnswerBroughtNoChildrenIsAskedForAgain) {
    document->Activate(0);
    document->Activate(0);
    ASSERT_EQ(sender.requests.size(), 2u);
    EXPECT_EQ(sender.requests[1].command, "EXPLRETRIEVE 10");
}

TEST_F(ExplorerDocTest, WithoutAViewNodesAndClicksGoNowhere) {
    document->RemoveView(view);
    document->AddNode("Orfano", 40, 0, 141);
    EXPECT_EQ(document->Activate(0), CExplorerDoc::Activation::Nothing);
    EXPECT_TRUE(sender.requests.empty());
    document->AddView(view);
}

TEST_F(ExplorerDocTest, ARefusedRequestLeavesTheTreeAsItWas) {
    sender.accept = false;
    // The result names the kind of click, not its success: it is Retrieve even though the sender
    // refused the request.
    EXPECT_EQ(document->Activate(0), CExplorerDoc::Activation::Retrieve);
    EXPECT_EQ(Lines(), 2);
}

TEST_F(ExplorerDocTest, BothFolderPicturesMarkAFolder) {
    EXPECT_TRUE(CExplorerDoc::IsFolderPicture(bitmaps::FolderOpen));
    EXPECT_TRUE(CExplorerDoc::IsFolderPicture(bitmaps::FolderClosed));
    EXPECT_FALSE(CExplorerDoc::IsFolderPicture(bitmaps::DefaultEntry));

    document->AddNode("Aperta", 30, 0, bitmaps::FolderOpen);
    // The new node is appended after the two from the constructor, hence index 2.
    EXPECT_EQ(document->Activate(2), CExplorerDoc::Activation::Retrieve);
    EXPECT_EQ(sender.requests.back().command, "EXPLRETRIEVE 30");
}

TEST_F(ExplorerDocTest, ChildrenOfANestedFolderAreListedUnderIt) {
    document->AddNode("Cinema", 11, 10, bitmaps::FolderClosed);
    document->AddNode("Prime visioni", 111, 11, 141);
    ASSERT_EQ(Lines(), 4);
    EXPECT_EQ(Line(0), "Tempo libero");
    EXPECT_EQ(Line(1), "Cinema");
    EXPECT_EQ(Line(2), "Prime visioni");
    EXPECT_EQ(Line(3), "Meteo");
    EXPECT_EQ(view.list.GetItem(2)->Level(), 3);
}

} // namespace
} // namespace vnt
