/*
 * Runs the download window's document, view and frame inside a real MDI area, with a recorder in
 * place of the service. The fixture is also the template's frame factory: opening a document calls
 * back into CreateFrame, which joins view, document and frame. Tests then feed the document or
 * view, or post notifications to the frame through the queue, and read the widgets. The window
 * starts minimised, so some tests separate what is kept meanwhile from what activation shows.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QMdiArea>
#include <QTest>

#include "download/CDloadDoc.h"
#include "download/DownloadRequests.h"
#include "download/ui/CDloadFrame.h"
#include "download/ui/CDloadView.h"
#include "forms/model/CurrentTarget.h"
#include "forms_ui/Screenshots.h"
#include "platform/Directories.h"
#include "platform/DocTemplate.h"
#include "platform/PolledMessageQueue.h"
#include "platform/ProfileFile.h"
#include "platform/qt/QtText.h"
#include "platform_qt/TestApplication.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDirectory.h"
#include "widgets/ui/CPictureButton.h"
#include "widgets/ui/CPictureListBox.h"

namespace vnt {
namespace {

// Keeps a submission's command, window and message at the same index of three lists. It sends no
// notices itself; a test plays the service by posting to the frame.
class RecordingRequests final : public DownloadRequests {
public:
    int Submit(const RequestName&, std::string_view command, std::uint32_t message,
               WindowHandle window) override {
        commands.emplace_back(command);
        windows.push_back(window);
        messages.push_back(message);
        return 5;
    }
    bool AnyAwaitingAnswer() const override { return false; }
    std::filesystem::path LastReceivedFile() const override { return {}; }
    std::vector<std::string> commands;
    std::vector<WindowHandle> windows;
    std::vector<std::uint32_t> messages;
};

class DloadViewTest : public ::testing::Test, public FrameFactory {
protected:
    DloadViewTest() {
        area.resize(560, 420);
        area.show();
        // isVisible() holds only while a widget's ancestors are shown too, so the area must be on
        // screen before the tests look.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&area));
        document = dynamic_cast<CDloadDoc*>(docTemplate.OpenNewDocument(true));
        // ASSERT macros can't be used in a constructor, so a failed open leaves view null and the
        // tests check that first.
        view = document ? dynamic_cast<CDloadView*>(document->FirstView()) : nullptr;
    }

    bool CreateFrame(CDocTemplate&, CDocument& created) override {
        frame = new CDloadFrame(queue);
        auto* newView =
            new CDloadView(DloadViewServices{requests, prompts, settings, directories, nullptr, {}});
        created.AddView(*newView);
        frame->SetView(newView);
        // The area becomes the frame's parent and deletes it, so the fixture's raw pointer only
        // observes.
        area.addSubWindow(frame);
        return true;
    }

    // Declared before the area, because a QWidget can't be built without an application object.
    test::ApplicationUser application;
    test::TempDirectory dir;
    Directories directories{dir.Folder("windows"), dir.Path(), "vnt"};
    ProfileFile settings{dir.File("windows/VNT.INI")};
    PolledMessageQueue queue;
    ScriptedPrompts prompts;
    RecordingRequests requests;
    CurrentTarget target;
    QMdiArea area;
    CDloadFrame* frame = nullptr;
    CDocTemplate docTemplate{
        5, 4, "Trasferimenti",
        [this] { return std::make_unique<CDloadDoc>(dir.File("dload.ini"), target, prompts); }, this};
    CDloadDoc* document = nullptr;
    CDloadView* view = nullptr;
};

TEST_F(DloadViewTest, OpensMinimisedWithResumeAndPauseHidden) {
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(frame->isMinimized());
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Gestore trasferimenti"));
    // isVisibleTo(view) answers as if the view itself were shown, so the buttons' own state can be
    // checked while the frame is minimised.
    EXPECT_TRUE(view->Button(CDloadView::InformationId)->isVisibleTo(view));
    EXPECT_TRUE(view->Button(CDloadView::DeleteId)->isVisibleTo(view));
    EXPECT_FALSE(view->Button(CDloadView::ResumeId)->isVisibleTo(view));
    EXPECT_FALSE(view->Button(CDloadView::PauseId)->isVisibleTo(view));
    // Closing only minimises it again.
    frame->ActivateFrame(ShowCommand::Normal);
    frame->close();
    EXPECT_TRUE(frame->isMinimized());
    // The template still holds the same document, so closing the window must not end it.
    EXPECT_EQ(docTemplate.FirstDocument(), document);
}

// The window opens minimised: its widgets wait until it is first seen, and
// then show the figures given meanwhile.
TEST_F(DloadViewTest, FiguresGivenWhileMinimisedAppearWhenTheWindowIsFirstSeen) {
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->findChildren<QWidget*>().isEmpty());
    view->ShowTotals(2, 652);
    view->ShowRunningName("foto.zip");
    EXPECT_TRUE(view->findChildren<QWidget*>().isEmpty());

    frame->ActivateFrame(ShowCommand::Normal);
    // Looked up by object name, so the lookup itself can't create the widgets: activation must
    // have done it.
    auto* count = view->findChild<QLabel*>(QStringLiteral("fileCount"));
    auto* total = view->findChild<QLabel*>(QStringLiteral("kilobyteTotal"));
    auto* running = view->findChild<QLabel*>(QStringLiteral("runningName"));
    auto* percentage = view->findChild<QLabel*>(QStringLiteral("percentage"));
    ASSERT_TRUE(count && total && running && percentage);
    EXPECT_EQ(count->text(), QStringLiteral("2"));
    EXPECT_EQ(total->text(), QStringLiteral("652"));
    EXPECT_EQ(running->text(), QStringLiteral("foto.zip"));
    // No percentage was given, so the label stays empty instead of showing a zero.
    EXPECT_EQ(percentage->text(), QString());
    EXPECT_TRUE(count->isVisible());
    EXPECT_TRUE(view->findChild<CPictureButton*>(QStringLiteral("informationButton"))->isVisible());
    EXPECT_FALSE(view->findChild<CPictureButton*>(QStringLiteral("resumeButton"))->isVisible());
}

// A line arriving while minimised needs the list at once.
TEST_F(DloadViewTest, LineArrivingWhileMinimisedIsKept) {
    ASSERT_NE(view, nullptr);
    document->AddOfferedFile(7, "foto.zip", 12, false);
    EXPECT_TRUE(frame->isMinimized());
    frame->ActivateFrame(ShowCommand::Normal);
    auto* list = view->findChild<CPictureListBox*>(QStringLiteral("fileList"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetText(0), "12K\tfoto.zip");
}

TEST_F(DloadViewTest, ProgressMessageReachesTheRunningLineAndCompletionRemovesIt) {
    ASSERT_NE(view, nullptr);
    document->AddOfferedFile(7, "foto.zip", 12, false);
    document->AddOfferedFile(8, "musica.zip", 640, false);
    document->Restart();
    // Two files are waiting but one command goes out: the second is requested when the first has
    // finished.
    ASSERT_EQ(requests.commands, std::vector<std::string>{"DOWNLOAD 7"});
    EXPECT_EQ(requests.windows[0], frame->Handle());
    EXPECT_EQ(requests.messages[0], msg::DownloadNotify);
    EXPECT_EQ(view->List()->GetCount(), 2);
    EXPECT_EQ(view->List()->GetText(0), "12K\tfoto.zip");
    EXPECT_EQ(view->FileCount()->text(), QStringLiteral("2"));
    EXPECT_EQ(view->KilobyteTotal()->text(), QStringLiteral("652"));
    EXPECT_EQ(view->RunningName()->text(), QStringLiteral("foto.zip"));

    // A notice of 50 with 1 is progress: 50% of 12 KB reads as 6 KB. The later 0 with 0 ends the
    // file. Neither takes effect until the queue is pumped.
    queue.Post(frame->Handle(), msg::DownloadNotify, 50, 1);
    queue.PumpAll();
    EXPECT_EQ(view->Percentage()->text(), QStringLiteral("50%"));
    EXPECT_TRUE(view->RunningDetails()->text().startsWith(QStringLiteral("6 KB di 12 KB")));
    queue.Post(frame->Handle(), msg::DownloadNotify, 0, 0);
    queue.PumpAll();
    // The finished line takes its size with it, 652 - 12 = 640, and the next file starts without
    // another Restart.
    EXPECT_EQ(view->List()->GetCount(), 1);
    EXPECT_EQ(view->KilobyteTotal()->text(), QStringLiteral("640"));
    EXPECT_EQ(requests.commands.back(), "DOWNLOAD 8");
}

TEST_F(DloadViewTest, MidDownloadScreenshot) {
    ASSERT_NE(view, nullptr);
    document->AddOfferedFile(1, "archivio.zip", 65536, false);
    document->AddOfferedFile(2, "foto.jpg", 48, false);
    document->AddMailItem(3, "Saluti da Roma", 2, false);
    document->Restart();
    // No notice is posted here, so the figures are set by hand and agree with each other: 26214 of
    // 65536 is 40%, and the remaining 39322 KB at 812 KB/s take about 48 seconds.
    view->ShowRunningDetails("26214 KB di 65536 KB - 812 KB/s - 0:48 rimanenti");
    view->ShowPercentage("40%");
    frame->ActivateFrame(ShowCommand::Normal);
    frame->resize(420, 320);
    // Lets the pending resize and layout events run, so the picture has the final geometry.
    QApplication::processEvents();
    test::SaveShot(frame->grab().toImage(), "download-manager-mid-download");
}

} // namespace
} // namespace vnt
