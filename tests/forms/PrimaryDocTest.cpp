/*
 * Drives a CPrimaryDoc through a view made of two plain picture lists and checks what reaches the
 * lists, what is sent and what the frame is asked to do. Lines enter through AddService, AddNews
 * and land in the view; OpenService and OpenNews take a list index and turn that line into a
 * server request, which the tests read back from sender.requests. RunSubject reaches the same
 * sender by way of a script instead of a line. GoogleTest builds a new fixture for each test, so
 * the tests can count requests and showings from their own first call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ForwardingScripts.h"
#include "NavigationDocFixture.h"
#include "forms/documents/CPrimaryDoc.h"
#include "forms/documents/NavigationSubjects.h"
#include "forms/model/CurrentTarget.h"
#include "platform/BitmapIds.h"
#include "platform/DocumentView.h"
#include "widgets/PictureList.h"

namespace vnt {
namespace {

// The primary services view without widgets: two plain picture lists, and
// the showings its frame was asked for.
class ListsView final : public DocumentView, public CPrimaryDoc::Lists {
public:
    void OnUpdate(std::intptr_t, CObject*) override {}
    void ActivateFrame(ShowCommand show) override { shows.push_back(show); }
    void DestroyFrame() override {}
    // The picture number, label and command number are stored beside the visible text, so Entry
    // can give them back by index without parsing the line.
    void AddLine(CPrimaryDoc::List list, const std::string& text, const OListEntry& entry) override {
        Of(list).AddEntry(text, entry.kind, entry.label, entry.number);
    }
    void ClearLines(CPrimaryDoc::List list) override { Of(list).ResetContent(); }
    // Of is not const and cannot be called from here, so the choice between the two lists is
    // repeated.
    const OListEntry* Entry(CPrimaryDoc::List list, int index) const override {
        return (list == CPrimaryDoc::List::Services ? services : news).GetEntry(index);
    }
    // Any value other than Services selects the news list.
    PictureList& Of(CPrimaryDoc::List list) { return list == CPrimaryDoc::List::Services ? services : news; }

    PictureList services;
    PictureList news;
    // Kept in the order of the calls, so a test can compare the whole sequence.
    std::vector<ShowCommand> shows;
};

using PrimaryDocTest = test::NavigationDocFixture<CPrimaryDoc, ListsView, test::ForwardingScripts>;

TEST_F(PrimaryDocTest, OpeningMakesItTheTargetOfKindFive) {
    EXPECT_EQ(document->GetTitle(), "Servizi primari");
    EXPECT_EQ(target.Document(), document.get());
    EXPECT_EQ(target.Kind(), TargetKind::PrimaryServices);

    // The view is detached while both objects are alive. Destroying the document must then leave
    // the target at None, or it would keep pointing at a document that is gone.
    document->RemoveView(view);
    document.reset();
    EXPECT_EQ(target.Kind(), TargetKind::None);
}

// A picture number of 0 is replaced by bitmaps::DefaultEntry, as the first service shows, while
// 141 is kept as given.
TEST_F(PrimaryDocTest, ServicesAndNewsFillTheirOwnLists) {
    document->AddService("Cinema e spettacoli", 7, 0, "CINEMA");
    document->AddService("Viaggi", 8, 141, "VIAGGI");
    document->AddNews("Nuovo forum", 42, 0, "");

    const PictureList& services = view.services;
    ASSERT_EQ(services.GetCount(), 2);
    EXPECT_EQ(services.GetText(0), "Cinema e spettacoli");
    EXPECT_EQ(services.GetEntry(0)->kind, bitmaps::DefaultEntry);
    EXPECT_EQ(services.GetEntry(0)->label, "CINEMA");
    EXPECT_EQ(services.GetEntry(0)->number, 7u);
    EXPECT_EQ(services.GetEntry(1)->kind, 141u);
    ASSERT_EQ(view.news.GetCount(), 1);
    EXPECT_EQ(view.news.GetEntryNumber(0), 42u);

    // One call empties both lists; services is a reference to the view's list, so it sees the
    // change.
    document->ClearServerLines();
    EXPECT_EQ(services.GetCount(), 0);
    EXPECT_EQ(view.news.GetCount(), 0);
}

// The command is built from the label, not from the visible text or the number 7.
TEST_F(PrimaryDocTest, DoubleClickOnAServiceGoesToItsLabel) {
    document->AddService("Cinema e spettacoli", 7, 0, "CINEMA");
    ASSERT_TRUE(document->OpenService(0));
    ASSERT_EQ(sender.requests.size(), 1u);
    const ServerRequest& sent = sender.requests[0];
    EXPECT_EQ(sent.command, "GO CINEMA");
    EXPECT_EQ(sent.name.code, 12);
    EXPECT_EQ(sent.name.priority, 3u);
    EXPECT_TRUE(sent.name.checked);
    EXPECT_TRUE(sent.waitsForAnswer);
}

// News lines have no label here, so the number 42 names the item.
TEST_F(PrimaryDocTest, DoubleClickOnAnAnnouncementFetchesItsItem) {
    document->AddNews("Nuovo forum", 42, 0, "");
    ASSERT_TRUE(document->OpenNews(0));
    ASSERT_EQ(sender.requests.size(), 1u);
    EXPECT_EQ(sender.requests[0].command, "GETITEM 42");
    EXPECT_EQ(sender.requests[0].name.code, 11);
    EXPECT_EQ(sender.requests[0].name.priority, 3u);
    EXPECT_TRUE(sender.requests[0].name.checked);
}

// Index -1 stands for no selection, 1 is one past the only service, and 0 is already out of range
// for the empty news list.
TEST_F(PrimaryDocTest, NothingIsSentWithoutASelectedLine) {
    document->AddService("Cinema", 7, 0, "CINEMA");
    EXPECT_FALSE(document->OpenService(-1));
    EXPECT_FALSE(document->OpenService(1));
    EXPECT_FALSE(document->OpenNews(0));
    EXPECT_TRUE(sender.requests.empty());
}

// The command text equals that of the service line, but it comes from a script: code 19, priority
// 4 and unchecked, against 12, 3 and checked for a double click.
TEST_F(PrimaryDocTest, CinemaButtonSendsItsScriptAsOneInterpreterRequest) {
    ASSERT_TRUE(document->RunSubject(1083));
    ASSERT_EQ(sender.requests.size(), 1u);
    const ServerRequest& sent = sender.requests[0];
    EXPECT_EQ(sent.command, "GO CINEMA");
    EXPECT_EQ(sent.name.code, 19);
    EXPECT_EQ(sent.name.priority, 4u);
    EXPECT_FALSE(sent.name.checked);
    EXPECT_TRUE(sent.waitsForAnswer);
}

TEST_F(PrimaryDocTest, EverySubjectButtonAsksForItsSubject) {
    for (const PrimarySubject& subject : PrimarySubjects) {
        // Requests from the previous subject would break the count of one below.
        sender.requests.clear();
        ASSERT_TRUE(document->RunSubject(subject.id)) << subject.caption;
        ASSERT_EQ(sender.requests.size(), 1u) << subject.caption;
        EXPECT_EQ(sender.requests[0].command, subject.script);
        EXPECT_EQ(sender.requests[0].name.code, 19);
    }
    EXPECT_FALSE(document->RunSubject(1000));
}

// Refusing to close goes with exactly one request to minimise, so the window stays available.
TEST_F(PrimaryDocTest, ClosingMinimisesTheWindowAndRefuses) {
    EXPECT_FALSE(document->CanCloseFrame());
    EXPECT_EQ(view.shows, std::vector<ShowCommand>{ShowCommand::Minimized});
}

// The signed -1 is stored as the unsigned value with the same 32 bits, and the command prints that
// value as 4294967295 rather than -1.
TEST_F(PrimaryDocTest, ANegativeNumberKeepsItsBits) {
    document->AddNews("Avviso", -1, 0, "");
    EXPECT_EQ(view.news.GetEntryNumber(0), 0xFFFFFFFFu);
    document->OpenNews(0);
    EXPECT_EQ(sender.requests.back().command, "GETITEM 4294967295");
}

} // namespace
} // namespace vnt
