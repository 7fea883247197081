/*
 * Opens documents through a CDocTemplate whose frame factory puts real frames into a QMdiArea,
 * then works from one side, frame or document, and checks the other. The factory builds frame and
 * view, ties the view to the document and leaves the newest frame in last. Closing empties the
 * template at once, while the frame is deleted later by the event loop, so tests wait with
 * WaitUntil before they look for its absence.
 */
#include "platform/qt/MdiChildFrame.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

#include "EventLoopWait.h"
#include "TestApplication.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/WindowMessages.h"
#include "platform/qt/QtMessageQueue.h"
#include "platform/qt/ViewWidget.h"

namespace vnt {
namespace {

using test::WaitUntil;

// Refuses to close once a test clears mayClose; it starts true, so the other tests close their
// documents normally.
class StubbornDocument final : public CDocument {
public:
    bool CanCloseFrame() override { return mayClose; }
    bool mayClose = true;
};

class CountingView final : public ViewWidget {
public:
    // Keeps the wParam of the last RequestNotify and answers 1 to every message, whatever it is.
    std::intptr_t OnWindowMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t) override {
        if (message == msg::RequestNotify)
            lastPercent = static_cast<int>(wParam);
        return 1;
    }
    // Starts at -1, so that even a delivered 0 would differ from nothing received.
    int lastPercent = -1;
};

class AlwaysMaximized final : public MdiChildFrame {
public:
    using MdiChildFrame::MdiChildFrame;

protected:
    // Drops the requested command, so both a plain open and an explicit Minimized end up
    // maximized.
    ShowCommand AdjustShowCommand(ShowCommand) override { return ShowCommand::Maximized; }
};

// A frame factory as the main window has one: frame and view in the MDI area.
template <typename Frame> class AreaFrames final : public FrameFactory {
public:
    AreaFrames(QMdiArea& area, MessageQueue& queue) : m_area(area), m_queue(queue) {}
    // The new frame gets no owner here until addSubWindow, which hands it to the area; last only
    // watches it.
    bool CreateFrame(CDocTemplate&, CDocument& document) override {
        auto* frame = new Frame(m_queue);
        auto* view = new CountingView;
        document.AddView(*view);
        frame->SetView(view);
        m_area.addSubWindow(frame);
        last = frame;
        return true;
    }
    // A QPointer turns null when the frame is destroyed, which lets tests wait for the deletion
    // without touching a dead object. Only the newest frame is remembered.
    QPointer<MdiChildFrame> last;

private:
    QMdiArea& m_area;
    MessageQueue& m_queue;
};

// Member order matters: widgets need the application first, and frames refers to area and queue.
// Destruction runs backwards, so frames still in the area are deleted while the queue they were
// built with is alive.
class MdiChildFrameTest : public ::testing::Test {
protected:
    // A child of a hidden parent never counts as visible, so without this the isVisible() checks
    // would fail for every frame.
    MdiChildFrameTest() { area.show(); }
    test::ApplicationUser application;
    QtMessageQueue queue;
    QMdiArea area;
    AreaFrames<MdiChildFrame> frames{area, queue};
    // The factory makes StubbornDocument, which is what allows the static_cast in the refusal
    // test.
    CDocTemplate docTemplate{8, 6, "Forum", [] { return std::make_unique<StubbornDocument>(); }, &frames};
};

TEST_F(MdiChildFrameTest, OpenedDocumentShowsInAnActiveFrameTitledAfterIt) {
    CDocument* document = docTemplate.OpenNewDocument(true);
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(frames.last);
    EXPECT_TRUE(frames.last->isVisible());
    // The first document of a template named "Forum" gets the number 1 appended: "Forum1".
    EXPECT_EQ(frames.last->windowTitle(), QStringLiteral("Forum1"));
    EXPECT_EQ(ActiveView(area), frames.last->View());
    document->SetTitle("Forum Cinema");
    EXPECT_EQ(frames.last->windowTitle(), QStringLiteral("Forum Cinema"));
}

TEST_F(MdiChildFrameTest, MessagesPostedToTheFrameReachTheView) {
    docTemplate.OpenNewDocument(true);
    // The cast holds because AreaFrames gives each frame a CountingView.
    auto* view = static_cast<CountingView*>(frames.last->View());
    ASSERT_TRUE(queue.Post(frames.last->Handle(), msg::RequestNotify, 42, 1));
    ASSERT_TRUE(WaitUntil([&] { return view->lastPercent == 42; }));
}

TEST_F(MdiChildFrameTest, ARefusingDocumentKeepsItsFrame) {
    auto* document = static_cast<StubbornDocument*>(docTemplate.OpenNewDocument(true));
    // With the refusal set, close() must report false and leave both the frame and the template's
    // document in place.
    document->mayClose = false;
    EXPECT_FALSE(frames.last->close());
    EXPECT_TRUE(frames.last);
    EXPECT_EQ(docTemplate.FirstDocument(), document);
}

TEST_F(MdiChildFrameTest, ClosingTheFrameClosesTheDocumentAndFreesTheHandle) {
    docTemplate.OpenNewDocument(true);
    // Copied before closing, because last is null by the time the handle is checked.
    const WindowHandle handle = frames.last->Handle();
    EXPECT_TRUE(frames.last->close());
    EXPECT_EQ(docTemplate.FirstDocument(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return frames.last.isNull(); }));
    EXPECT_FALSE(queue.IsWindow(handle));
}

TEST_F(MdiChildFrameTest, WindowCloseMessageClosesLikeTheUser) {
    docTemplate.OpenNewDocument(true);
    queue.Post(frames.last->Handle(), msg::WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return docTemplate.FirstDocument() == nullptr; }));
}

TEST_F(MdiChildFrameTest, ClosingTheDocumentDestroysItsFrame) {
    CDocument* document = docTemplate.OpenNewDocument(true);
    // The same end reached from the document's side: the template is empty on return, the frame
    // follows through the loop.
    document->OnCloseDocument();
    EXPECT_EQ(docTemplate.FirstDocument(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return frames.last.isNull(); }));
}

TEST_F(MdiChildFrameTest, HiddenDocumentsKeepTheirFrameHidden) {
    docTemplate.OpenNewDocument(false);
    EXPECT_FALSE(frames.last->isVisible());
}

// Minimised while hidden (as the service windows open at start-up), the frame
// ends as Qt's own minimised subwindow does: same caption, size and margins.
TEST_F(MdiChildFrameTest, AHiddenFrameMinimisedWithoutActivationMatchesAPlainMinimisedOne) {
    docTemplate.OpenNewDocument(false);
    frames.last->setWindowTitle(QStringLiteral("Posta elettronica"));
    frames.last->ActivateFrame(ShowCommand::MinimizedNoActivate);
    // The yardstick is a bare QMdiSubWindow in the same area with the same title, so style and
    // caption cannot account for a difference.
    auto* plain = new QMdiSubWindow;
    plain->setWidget(new QWidget);
    plain->setWindowTitle(QStringLiteral("Posta elettronica"));
    area.addSubWindow(plain);
    plain->showMinimized();
    // Lets pending state and layout events run for both windows before their sizes are compared.
    QCoreApplication::processEvents();

    ASSERT_TRUE(frames.last->isMinimized());
    EXPECT_EQ(frames.last->windowTitle(), plain->windowTitle());
    EXPECT_EQ(frames.last->size(), plain->size());
    EXPECT_EQ(frames.last->contentsMargins(), plain->contentsMargins());
    EXPECT_EQ(frames.last->minimumSizeHint(), plain->minimumSizeHint());
}

// Stands outside the fixture because the fixture's factory is fixed to plain MdiChildFrame.
TEST(MdiChildFrameKindTest, AFrameKindCanOverruleTheShowCommand) {
    test::EnsureApplication();
    QtMessageQueue queue;
    QMdiArea area;
    area.show();
    AreaFrames<AlwaysMaximized> frames{area, queue};
    CDocTemplate docTemplate{7, 5, "", [] { return std::make_unique<CDocument>(); }, &frames};
    docTemplate.OpenNewDocument(true);
    EXPECT_TRUE(frames.last->isMaximized());
    frames.last->ActivateFrame(ShowCommand::Minimized);
    EXPECT_TRUE(frames.last->isMaximized());
}

} // namespace
} // namespace vnt
