/*
 * Checks the download list document: how entries are added, removed and mirrored in dload.ini, how
 * views are told through numeric hints, and how pausing and closing behave. A recording view
 * attached by MakeDocument notes what the document sends, while the ini file is read back
 * separately. Some tests open a second document on the same file, so what it knows can only have
 * come from disk.
 */
#include <gtest/gtest.h>

#include "download/CDloadDoc.h"
#include "forms/model/CurrentTarget.h"
#include "platform/DocumentView.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDirectory.h"

namespace vnt {
namespace {

// Records the hints the document sends and how its frame is asked to show.
class RecordingView final : public DocumentView {
public:
    // A hint without an item, such as the resume hint, adds to hints only, because dynamic_cast of
    // null gives null; names can therefore be shorter than hints.
    void OnUpdate(std::intptr_t hint, CObject* object) override {
        hints.push_back(hint);
        if (auto* item = dynamic_cast<ODloadItem*>(object))
            names.push_back(item->name);
    }
    void ActivateFrame(ShowCommand show) override { shows.push_back(show); }
    // The view is a fixture member, so it only detaches and must not be deleted.
    void DestroyFrame() override { Detach(); }

    std::vector<std::intptr_t> hints;
    std::vector<std::string> names;
    std::vector<ShowCommand> shows;
};

class CDloadDocTest : public ::testing::Test {
protected:
    std::unique_ptr<CDloadDoc> MakeDocument() {
        auto document = std::make_unique<CDloadDoc>(dir.File("dload.ini"), target, prompts);
        document->AddView(view);
        return document;
    }

    // Documents are locals of the tests and go before these members, which matters because a dying
    // document still withdraws itself from target.
    test::TempDirectory dir;
    CurrentTarget target;
    ScriptedPrompts prompts;
    RecordingView view;
};

TEST_F(CDloadDocTest, NewDocumentTakesTitleAndBecomesTargetOfKindFour) {
    auto document = MakeDocument();
    ASSERT_TRUE(document->OnNewDocument());
    EXPECT_EQ(document->GetTitle(), "Gestore trasferimenti");
    EXPECT_EQ(target.Document(), document.get());
    EXPECT_TRUE(target.Is(TargetKind::DownloadManager));
    EXPECT_TRUE(document->IsPaused());
    // Destroying the document must clear the target, which would otherwise keep a dangling
    // pointer.
    document.reset();
    EXPECT_EQ(target.Document(), nullptr);
}

TEST_F(CDloadDocTest, AddersFillTheirSectionAndOriginAndTellTheViews) {
    auto document = MakeDocument();
    document->AddOfferedFile(5, "a.zip", 12, true);
    document->AddMailItem(6, "Saluti", 2, false);
    // Here the third argument is the origin and the fourth the size, whereas AddOfferedFile takes
    // the size third and implies the origin.
    document->AddItem(7, "b.zip", 42, 3);
    ASSERT_EQ(document->Items().size(), 3u);
    const ODloadItem* offered = document->FindItem(5, dload::OriginOfferedFile);
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(offered->section, DloadSection::Files);
    EXPECT_TRUE(offered->showWhenReceived);
    const ODloadItem* mail = document->FindItem(6, dload::OriginMail);
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->section, DloadSection::Mail);
    EXPECT_EQ(document->FindItem(7, 42)->section, DloadSection::Files);
    // Id 5 exists, but under the offered-file origin; a lookup needs both id and origin to match.
    EXPECT_EQ(document->FindItem(5, 42), nullptr);
    EXPECT_EQ(view.hints, (std::vector<std::intptr_t>{100, 100, 100}));
    EXPECT_EQ(view.names, (std::vector<std::string>{"a.zip", "Saluti", "b.zip"}));

    ProfileFile file(dir.File("dload.ini"));
    // The value is origin, size and name with byte 0xA7 between them. The literals are split
    // because a hex escape swallows following hex digits: "\xA7" directly before "12" or "a" would
    // be read as one longer escape.
    EXPECT_EQ(file.GetString("Files", "DL00000005"), "101\xA7"
                                                     "12\xA7"
                                                     "a.zip");
    EXPECT_EQ(file.GetString("Mail", "DL00000006"), "115\xA7"
                                                    "2\xA7Saluti");
}

TEST_F(CDloadDocTest, RemoveItemDeletesTheFirstMatchAndItsKey) {
    auto document = MakeDocument();
    document->AddOfferedFile(5, "a.zip", 12, false);
    // Shares id 5 and section Files with the offered file, so only the origin tells the two apart
    // on removal.
    document->AddItem(5, "same id, other origin", 7, 1, DloadSection::Files, false, false, {});
    document->RemoveItem(5, dload::OriginOfferedFile);
    ASSERT_EQ(document->Items().size(), 1u);
    EXPECT_EQ(document->Items().front()->origin, 7);
    EXPECT_FALSE(ProfileFile(dir.File("dload.ini")).HasKey("Files", "DL00000005"));
    document->RemoveItem(99, 1); // nothing there: nothing happens
    EXPECT_EQ(document->Items().size(), 1u);
}

TEST_F(CDloadDocTest, ReloadKeepsEntriesAndOrderButLeavesItemsInTheFileOnly) {
    {
        // The inner block ends this document before the next one reads the file.
        auto document = MakeDocument();
        document->AddMailItem(1, "first", 1, false);
        document->AddOfferedFile(2, "second", 1, false);
        // This entry is not written to the file, so the reload finds two entries rather than
        // three.
        document->AddItem(3, "not kept", 101, 1, DloadSection::Files, false, false, {});
    }
    // Placed straight into section Items, it must stay in the file but not appear among the loaded
    // entries.
    ProfileFile(dir.File("dload.ini"))
        .WriteString("Items", "DL00000004",
                     "1\xA7"
                     "1\xA7item");
    auto document = MakeDocument();
    document->LoadList();
    ASSERT_EQ(document->Items().size(), 2u);
    EXPECT_EQ(document->Items().front()->name, "first");
    EXPECT_EQ(document->Items().back()->name, "second");
    EXPECT_TRUE(document->IsPaused());
    // Loading writes the entries back unchanged: the file still holds them all.
    ProfileFile file(dir.File("dload.ini"));
    EXPECT_TRUE(file.HasKey("Mail", "DL00000001"));
    EXPECT_TRUE(file.HasKey("Items", "DL00000004"));
}

TEST_F(CDloadDocTest, RestartResumesTheViewsUnlessTheUserPaused) {
    auto document = MakeDocument();
    document->SetPaused(false);
    // Restart sets the pause again and leaves it to the views to resume. This view only records
    // the hint, so the document stays paused.
    document->Restart();
    EXPECT_TRUE(document->IsPaused());
    EXPECT_EQ(view.hints, (std::vector<std::intptr_t>{CDloadDoc::HintResume}));
    view.hints.clear();
    document->SetHeldByUser(true);
    // The flag is known without LoadList having been called on the new document.
    auto reopened = std::make_unique<CDloadDoc>(dir.File("dload.ini"), target, prompts);
    EXPECT_TRUE(reopened->IsHeldByUser());
    // While the user holds the list, Restart sends no resume hint.
    document->Restart();
    EXPECT_TRUE(view.hints.empty());
}

TEST_F(CDloadDocTest, SaveModifiedAsksOnlyWhileEntriesRemain) {
    auto document = MakeDocument();
    EXPECT_TRUE(document->SaveModified(NoWindow));
    EXPECT_TRUE(prompts.Messages().empty());

    document->AddOfferedFile(1, "a", 1, false);
    document->AddOfferedFile(2, "b", 1, false);
    // Two entries remain, but each call asks a single question: No refuses the closing, Yes allows
    // it.
    prompts.ScriptAnswer(PromptAnswer::No);
    EXPECT_FALSE(document->SaveModified(NoWindow));
    prompts.ScriptAnswer(PromptAnswer::Yes);
    EXPECT_TRUE(document->SaveModified(NoWindow));
    ASSERT_EQ(prompts.Messages().size(), 2u);
    const MessageBoxRequest& question = prompts.Messages().front();
    EXPECT_EQ(question.text, "C'\xE8 ancora un trasferimento in corso, Desideri terminare ugualmente?");
    EXPECT_EQ(question.buttons, PromptButtons::YesNo);
    EXPECT_EQ(question.icon, PromptIcon::Stop);
}

TEST_F(CDloadDocTest, ClosingTheFrameMinimisesIt) {
    auto document = MakeDocument();
    // Closing is refused, and the view is asked to minimise its frame instead.
    EXPECT_FALSE(document->CanCloseFrame());
    EXPECT_EQ(view.shows, (std::vector<ShowCommand>{ShowCommand::Minimized}));
}

} // namespace
} // namespace vnt
