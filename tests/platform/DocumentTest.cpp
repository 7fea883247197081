/*
 * Drives the document framework with fake documents, views and frames and checks the order in
 * which it calls them. CDocTemplate asks a factory for each document and a FrameFactory for its
 * views, then fills, updates, closes and deletes them. The fakes append a line to one shared
 * journal at each step, and the tests compare that journal with the expected sequence. Tests that
 * care only about a later step clear the journal after opening. The last cases need no template
 * and cover the document's own flag and title and the parsing of a template string.
 */
#include "platform/Document.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/CObject.h"
#include "platform/DocTemplate.h"
#include "platform/DocumentView.h"

namespace vnt {
namespace {

// The number shows up in the journal, which proves that the very object given to UpdateAllViews
// reached the view.
struct Entry : CObject {
    int number = 0;
};

// A journal shared by the fakes, so tests can check the order of the steps.
using Journal = std::vector<std::string>;

class FakeView final : public DocumentView {
public:
    FakeView(std::string name, Journal& journal) : m_name(std::move(name)), m_journal(journal) {}
    void OnUpdate(std::intptr_t hint, CObject* object) override {
        // The cast of a null object gives null, so an update without an object is journaled as
        // "view0.update 104", with no "#" part.
        const auto* entry = dynamic_cast<Entry*>(object);
        m_journal.push_back(m_name + ".update " + std::to_string(hint) +
                            (entry ? " #" + std::to_string(entry->number) : ""));
        // The hook runs after the journal entry, which lets a test change the set of views in the
        // middle of an update round.
        if (onUpdate)
            onUpdate();
    }
    void OnInitialUpdate() override { m_journal.push_back(m_name + ".initial"); }
    void ActivateFrame(ShowCommand show) override {
        m_journal.push_back(m_name + (show == ShowCommand::Hide ? ".hide" : ".show"));
    }
    void OnTitleChanged(const std::string& title) override { this->title = title; }
    // Detaching unlinks the view from its document, but the object itself stays in
    // FakeFrames::views. Tests can therefore still read `destroyed` after the frame is gone.
    void DestroyFrame() override {
        m_journal.push_back(m_name + ".destroy");
        Detach();
        destroyed = true;
    }
    std::string title;
    bool destroyed = false;
    std::function<void()> onUpdate;

private:
    std::string m_name;
    Journal& m_journal;
};

class FakeDocument : public CDocument {
public:
    explicit FakeDocument(Journal& journal, bool acceptNew = true)
        : m_journal(journal), m_acceptNew(acceptNew) {}
    // Deletion is visible only through this entry, because tests must not touch the document
    // pointer afterwards.
    ~FakeDocument() override { m_journal.push_back("document.deleted"); }
    // The entry comes before the base call, and the base call is what leads to DeleteContents.
    // That gives "document.new" followed by "document.contents". The base result is ignored so
    // that a test can force a refusal.
    bool OnNewDocument() override {
        m_journal.push_back("document.new");
        CDocument::OnNewDocument();
        return m_acceptNew;
    }
    void DeleteContents() override { m_journal.push_back("document.contents"); }

private:
    Journal& m_journal;
    bool m_acceptNew;
};

// Gives every new document `viewsPerDocument` views; the views live here, as
// the widgets of the user interface live in the MDI area.
class FakeFrames final : public FrameFactory {
public:
    explicit FakeFrames(Journal& journal) : m_journal(journal) {}
    bool CreateFrame(CDocTemplate&, CDocument& document) override {
        m_journal.push_back("frame");
        if (fail)
            return false;
        for (int i = 0; i < viewsPerDocument; ++i) {
            // Numbering runs on across documents, since it follows the size of the whole list:
            // with one view each, the second document gets "view1".
            views.push_back(std::make_unique<FakeView>("view" + std::to_string(views.size()), m_journal));
            document.AddView(*views.back());
        }
        return true;
    }
    int viewsPerDocument = 1;
    bool fail = false;
    std::vector<std::unique_ptr<FakeView>> views;

private:
    Journal& m_journal;
};

class DocumentFrameworkTest : public ::testing::Test {
protected:
    // Declaration order matters here. Members are destroyed in reverse, so the template goes
    // first, while the views and the journal it may still reach are alive.
    Journal journal;
    bool acceptNew = true;
    FakeFrames frames{journal};
    // The lambda reads acceptNew at each opening, so a test may change it between two calls.
    CDocTemplate docTemplate{4, 2, "Mail",
                             [this] { return std::make_unique<FakeDocument>(journal, acceptNew); }, &frames};
};

TEST_F(DocumentFrameworkTest, OpeningRunsFrameThenNewDocumentThenInitialUpdateThenShowing) {
    CDocument* document = docTemplate.OpenNewDocument(true);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(journal,
              (Journal{"frame", "document.new", "document.contents", "view0.initial", "view0.show"}));
    EXPECT_EQ(document->GetDocTemplate(), &docTemplate);
    EXPECT_EQ(document->GetTitle(), "Mail1");
    EXPECT_EQ(frames.views[0]->title, "Mail1");
    EXPECT_EQ(frames.views[0]->GetDocument(), document);
}

TEST_F(DocumentFrameworkTest, HiddenOpeningLeavesTheFrameHidden) {
    docTemplate.OpenNewDocument(false);
    EXPECT_EQ(journal.back(), "view0.hide");
}

TEST_F(DocumentFrameworkTest, FirstOrNewGivesTheFirstOpenDocumentOrOpensAVisibleOne) {
    CDocument* opened = docTemplate.FirstOrNewDocument();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(journal.back(), "view0.show");
    CDocument* second = docTemplate.OpenNewDocument(false);
    EXPECT_EQ(docTemplate.FirstOrNewDocument(), opened);
    EXPECT_EQ(docTemplate.Documents(), (std::vector<CDocument*>{opened, second}));
    EXPECT_EQ(second->GetTitle(), "Mail2");
}

// The frame is made before the document is asked to start, so a refusal has to destroy an existing
// frame as well as the document. In the second half the factory fails before making any view, and
// only the document is left to delete.
TEST_F(DocumentFrameworkTest, RefusedNewDocumentOrFailedFrameLeavesNothingOpen) {
    acceptNew = false;
    EXPECT_EQ(docTemplate.OpenNewDocument(true), nullptr);
    EXPECT_TRUE(frames.views[0]->destroyed);
    EXPECT_EQ(docTemplate.FirstDocument(), nullptr);
    EXPECT_EQ(journal.back(), "document.deleted");

    acceptNew = true;
    frames.fail = true;
    journal.clear();
    EXPECT_EQ(docTemplate.OpenNewDocument(true), nullptr);
    EXPECT_EQ(docTemplate.FirstDocument(), nullptr);
    EXPECT_EQ(journal.back(), "document.deleted");
}

TEST_F(DocumentFrameworkTest, UpdateAllViewsReachesEveryViewButTheSender) {
    frames.viewsPerDocument = 3;
    CDocument* document = docTemplate.OpenNewDocument(true);
    journal.clear();
    Entry entry;
    entry.number = 12;
    // View 1 is named as the sender and is skipped, on the ground that it already knows of its
    // change. A null sender skips nobody.
    document->UpdateAllViews(frames.views[1].get(), 100, &entry);
    EXPECT_EQ(journal, (Journal{"view0.update 100 #12", "view2.update 100 #12"}));
    journal.clear();
    document->UpdateAllViews(nullptr, 104);
    EXPECT_EQ(journal, (Journal{"view0.update 104", "view1.update 104", "view2.update 104"}));
}

TEST_F(DocumentFrameworkTest, AViewClosedDuringAnUpdateIsNotUpdated) {
    frames.viewsPerDocument = 2;
    CDocument* document = docTemplate.OpenNewDocument(true);
    // The first view closes the second while the update round is still under way. The round must
    // notice this, as "view1.update 1" would be a call to a view that has left the document.
    frames.views[0]->onUpdate = [&] { frames.views[1]->DestroyFrame(); };
    journal.clear();
    document->UpdateAllViews(nullptr, 1);
    EXPECT_EQ(journal, (Journal{"view0.update 1", "view1.destroy"}));
}

TEST_F(DocumentFrameworkTest, ClosingTheLastFrameClosesAndDeletesTheDocument) {
    frames.viewsPerDocument = 2;
    CDocument* document = docTemplate.OpenNewDocument(true);
    journal.clear();
    document->OnViewFrameClosed(*frames.views[0]);
    EXPECT_TRUE(docTemplate.Contains(*document)) << "another view still shows it";
    EXPECT_TRUE(journal.empty());
    // This call deletes the document, so from here on the pointer is dangling and only the
    // template, the journal and the view are examined.
    document->OnViewFrameClosed(*frames.views[1]);
    EXPECT_EQ(docTemplate.FirstDocument(), nullptr);
    EXPECT_EQ(journal, (Journal{"document.contents", "document.deleted"}));
    EXPECT_EQ(frames.views[1]->GetDocument(), nullptr);
}

TEST_F(DocumentFrameworkTest, CloseDocumentDestroysItsFramesFirst) {
    frames.viewsPerDocument = 2;
    CDocument* document = docTemplate.OpenNewDocument(true);
    journal.clear();
    document->OnCloseDocument();
    // Frames go in reverse order of creation. Destroying the last one detaches the last view, yet
    // the document must be deleted once only, after its contents are cleared.
    EXPECT_EQ(journal, (Journal{"view1.destroy", "view0.destroy", "document.contents", "document.deleted"}));
    EXPECT_EQ(docTemplate.FirstDocument(), nullptr);
}

TEST_F(DocumentFrameworkTest, ViewsOutlivingTheirDocumentForgetIt) {
    CDocument* document = docTemplate.OpenNewDocument(true);
    ASSERT_EQ(frames.views[0]->GetDocument(), document);
    // RemoveDocument deletes the document while a view is still attached, so the document has to
    // clear the view's pointer on its way out.
    docTemplate.RemoveDocument(*document); // gone without closing its frames
    EXPECT_EQ(frames.views[0]->GetDocument(), nullptr);
    frames.views.clear(); // and destroying the view afterwards is safe
}

TEST_F(DocumentFrameworkTest, CloseAllDocumentsEmptiesTheTemplate) {
    docTemplate.OpenNewDocument(true);
    docTemplate.OpenNewDocument(true);
    docTemplate.CloseAllDocuments();
    EXPECT_TRUE(docTemplate.Documents().empty());
}

TEST(DocumentTest, ModifiedFlagAndTitle) {
    CDocument document;
    EXPECT_FALSE(document.IsModified());
    document.SetModifiedFlag();
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(document.OnNewDocument());
    EXPECT_FALSE(document.IsModified()) << "a new document starts unmodified";
    document.SetTitle("Posta elettronica");
    EXPECT_EQ(document.GetTitle(), "Posta elettronica");
    EXPECT_TRUE(document.CanCloseFrame());
}

struct NameCase {
    const char* resource;
    const char* expected;
};

class DocumentNameTest : public ::testing::TestWithParam<NameCase> {};

// Fields are separated by newlines and the wanted one follows the first newline. In "\nRoom" the
// first field is empty and the second is "Room". "Titolo" has no second field and "\n\nDoc" has an
// empty one, and both give "".
TEST_P(DocumentNameTest, SecondFieldOfTheTemplateString) {
    EXPECT_EQ(DocumentNameFromResource(GetParam().resource), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Resources, DocumentNameTest,
    ::testing::Values(NameCase{"\nForum\nForum Document\n\n\nForum Document\nForum Document", "Forum"},
                      NameCase{"\nRoom", "Room"}, NameCase{"Titolo", ""}, NameCase{"", ""},
                      NameCase{"\n\nDoc", ""}));

} // namespace
} // namespace vnt
