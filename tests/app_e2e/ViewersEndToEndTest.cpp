/*
 * Runs the client against a loopback server and checks that pictures and texts open in its own
 * viewer windows. Each test first brings up a service screen by script, then either presses a
 * button on it or queues offered files for download. Viewers turn up some time after the action
 * that asks for them, so the tests poll the subwindows of the MDI area until the expected ones are
 * there, and only then look at their contents.
 */
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>

#include "AppLoopbackFixture.h"
#include "download/CDloadDoc.h"
#include "download/ui/DownloadRegistration.h"
#include "forms/documents/ui/CRoomView.h"
#include "viewers/ui/CViewerPicture.h"
#include "viewers/ui/CViewerText.h"

namespace vnt::testing {
namespace {

using vnt::test::WaitUntil;

// The client with its service windows and its own viewers for pictures and text.
class ViewersEndToEnd : public AppLoopbackFixture {
protected:
    // The viewer choices are in the profile before a test body runs, so a file arriving in a test
    // already finds them.
    ViewersEndToEnd() : AppLoopbackFixture(true) {
        for (const char* format : {"Gif", "JPEG", "PCX", "Text"})
            settings.Profile().WriteString("Viewers", format, "Internal");
    }

    // The cast is unchecked: run must have been started with a ServiceWindows.
    ServiceWindows& Windows() { return *static_cast<ServiceWindows*>(run->Windows()); }
    bool OpenScreen(const char* name) {
        // The checks stop at the first failure, so no connection is tried for a client that did
        // not start.
        if (!started.ok || !frameStarted || !Connect("varneta"))
            return false;
        run->App().RunClientScript(std::string("GO ") + name);
        return WaitUntil([&] { return Windows().Rooms().FindRoomByName(name) != nullptr; }, 20000);
    }
    void Press(const char* screen, const char* button) {
        // The room must already be open and hold a button with this object name, so call it only
        // after OpenScreen returned true.
        auto* view = dynamic_cast<CRoomView*>(Windows().Rooms().FindRoomByName(screen)->FirstView());
        view->Canvas()->findChild<QPushButton*>(QString::fromLatin1(button))->click();
    }
    template <typename Viewer> std::vector<Viewer*> Open() {
        std::vector<Viewer*> viewers;
        // Walks the subwindows anew on each call, so a polling caller sees viewers opened since
        // its last look.
        for (QMdiSubWindow* window : Frame().MdiArea()->subWindowList())
            if (auto* viewer = qobject_cast<Viewer*>(window))
                viewers.push_back(viewer);
        return viewers;
    }
};

TEST_F(ViewersEndToEnd, PhotoButtonsShowTheirPictures) {
    ASSERT_TRUE(OpenScreen("PHOTO"));
    Press("PHOTO", "GUARDA1");
    ASSERT_TRUE(WaitUntil([&] { return !Open<CViewerPicture>().empty(); }));
    const OPicture& picture = Open<CViewerPicture>().front()->Picture();
    EXPECT_TRUE(picture.IsLoaded());
    EXPECT_GT(picture.Width(), 0);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(ViewersEndToEnd, OfferedPictureAndTextAreShownOnceReceived) {
    ASSERT_TRUE(OpenScreen("SOFTWARE"));
    // As action 5056 offers them, to be shown when received.
    CDloadDoc* list = Windows().Downloads().Document();
    list->AddOfferedFile(907, "panorama.jpg", 1, true);
    list->AddOfferedFile(908, "panorama.pcx", 3, true);
    list->AddOfferedFile(904, "leggimi.txt", 1, true);
    Windows().Downloads().Restart();
    ASSERT_TRUE(WaitUntil([&] { return list->Items().empty(); }, 20000));
    // An empty list does not mean the windows are up yet, hence a second wait. The jpg and the pcx
    // give two picture viewers, the txt one text viewer.
    ASSERT_TRUE(
        WaitUntil([&] { return Open<CViewerPicture>().size() == 2 && Open<CViewerText>().size() == 1; }));
    for (CViewerPicture* viewer : Open<CViewerPicture>())
        EXPECT_TRUE(viewer->Picture().IsLoaded()) << viewer->windowTitle().toStdString();
    EXPECT_TRUE(
        Open<CViewerText>().front()->Editor()->toPlainText().startsWith(QStringLiteral("Biblioteca")));
    EXPECT_TRUE(prompts.shown.empty());
}

} // namespace
} // namespace vnt::testing
