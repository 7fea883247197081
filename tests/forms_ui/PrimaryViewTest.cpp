/*
 * Drives the primary services window with real mouse events and checks what it shows and what it
 * asks the server for. The fixture builds the navigation registration over recorders and a plain
 * MDI area, then takes the document and view that the registration gives for the primary services
 * target. Tests fill the document, click in the view, and read the resulting command texts and
 * request names from the recorder in the order they were sent. The document and view pointers stay
 * null if the window could not be opened, so a test has to assert on them before using them.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <string>
#include <vector>

#include "RequestRecorder.h"
#include "Screenshots.h"
#include "forms/ForwardingScripts.h"
#include "forms/documents/CPrimaryDoc.h"
#include "forms/documents/NavigationSubjects.h"
#include "forms/documents/ui/CPrimaryView.h"
#include "forms/documents/ui/NavigationRegistration.h"
#include "forms/model/CurrentTarget.h"
#include "platform/BitmapIds.h"
#include "platform/DocTemplate.h"
#include "platform/PolledMessageQueue.h"
#include "platform/Resources.h"
#include "platform/qt/MdiChildFrame.h"
#include "platform/qt/QtText.h"
#include "platform_qt/TestApplication.h"
#include "support/ScriptedPrompts.h"
#include "widgets/ui/CPictureButton.h"
#include "widgets/ui/CPictureListBox.h"

namespace vnt {
namespace {

// The main window's area with the navigation windows registered, and the
// primary services window opened the way target selection opens it.
class PrimaryViewTest : public testing::Test {
protected:
    // The members, the registration included, are already built when this body runs. The ASSERT
    // macros cannot be used in a constructor, so a document or view of the wrong type only leaves
    // null pointers here, and each test checks for that itself.
    PrimaryViewTest() {
        area.resize(900, 560);
        area.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&area));
        document = dynamic_cast<CPrimaryDoc*>(navigation.GetDocumentOf(TargetKind::PrimaryServices));
        view = document ? dynamic_cast<CPrimaryView*>(document->FirstView()) : nullptr;
    }
    // Needs a non-null document. The words and numbers given here come back in the requests the
    // double clicks send, so changing them changes the expected commands.
    void Fill() {
        document->AddService("Cinema e spettacoli", 7, 0, "CINEMA");
        document->AddService("Agenzie di viaggio", 8, bitmaps::ServiceAddress, "VIAGGI");
        document->AddService("Quotidiani e riviste", 9, 0, "EDICOLA");
        document->AddNews("Nuovo forum sulla fotografia digitale", 42, 0, "");
        document->AddNews("Orari estivi dell'assistenza", 43, 0, "");
    }
    // Item rectangles are in viewport coordinates, so the clicks go to the viewport and not to the
    // list widget. The row must exist, otherwise there is no rectangle to aim at.
    void DoubleClickLine(CPictureListBox* list, int row) {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    QMdiSubWindow* Frame() const { return view ? view->Frame() : nullptr; }

    test::ApplicationUser application;
    PolledMessageQueue queue;
    ScriptedPrompts prompts;
    test::RequestRecorder sender;
    CurrentTarget target;
    test::ForwardingScripts scripts{sender};
    // After the queue its frames are registered with, before the registration.
    QMdiArea area;
    int mainFormRequests = 0;
    // Holds on to the area, queue, prompts, recorder, target and scripts, so it stays declared
    // after them: members are destroyed in reverse order, and this one must go first. The last
    // callback merely counts the requests for the main form's room.
    NavigationRegistration navigation{
        {area, queue, {sender, target, scripts}, prompts, {}, &area, [this] { ++mainFormRequests; }}};
    CPrimaryDoc* document = nullptr;
    CPrimaryView* view = nullptr;
};

TEST_F(PrimaryViewTest, OpensMaximisedAsTheTargetOfKindFive) {
    ASSERT_NE(view, nullptr);
    ASSERT_NE(Frame(), nullptr);
    EXPECT_TRUE(Frame()->isMaximized());
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Servizi primari"));
    // No test code sets the target, so opening the window must have done it.
    EXPECT_EQ(target.Document(), document);
    EXPECT_EQ(target.Kind(), TargetKind::PrimaryServices);
    // Asking again gives the same document, not a second window.
    EXPECT_EQ(navigation.GetDocumentOf(TargetKind::PrimaryServices), document);
}

TEST_F(PrimaryViewTest, NineSubjectButtonsShowTheirCaptionAndBitmap) {
    ASSERT_NE(view, nullptr);
    // Ids and captions come from the program's own table, so a subject added there is checked here
    // too.
    for (const PrimarySubject& subject : PrimarySubjects) {
        CPictureButton* button = view->SubjectButton(subject.id);
        ASSERT_NE(button, nullptr) << subject.caption;
        EXPECT_EQ(button->text(), ToQString(subject.caption));
        EXPECT_EQ(button->Picture().size(), QSize(32, 32)) << subject.caption;
        EXPECT_TRUE(button->isVisible());
    }
}

TEST_F(PrimaryViewTest, CinemaButtonRunsGoCinema) {
    ASSERT_NE(view, nullptr);
    QTest::mouseClick(view->SubjectButton(1083), Qt::LeftButton);
    // Stops the test before sent[0] is read from an empty vector.
    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(sender.sent[0].command, "GO CINEMA");
    EXPECT_EQ(sender.sent[0].name.code, 19);
    EXPECT_EQ(sender.sent[0].name.priority, 4u);
}

TEST_F(PrimaryViewTest, DoubleClicksAskForTheServiceOrTheItem) {
    ASSERT_NE(view, nullptr);
    Fill();
    ASSERT_EQ(view->ServicesList()->GetCount(), 3);
    ASSERT_EQ(view->NewsList()->GetCount(), 2);
    // The first service was added with 0 as its bitmap, and the list entry must carry the default
    // one instead.
    EXPECT_EQ(view->ServicesList()->GetEntry(0)->kind, bitmaps::DefaultEntry);

    // Lines keep the order of adding. Row 1 is therefore the travel service, whose word VIAGGI
    // gives "GO VIAGGI", and row 0 of the news is item 42, which gives "GETITEM 42".
    DoubleClickLine(view->ServicesList(), 1);
    DoubleClickLine(view->NewsList(), 0);

    ASSERT_EQ(sender.sent.size(), 2u);
    EXPECT_EQ(sender.sent[0].command, "GO VIAGGI");
    EXPECT_EQ(sender.sent[0].name.code, 12);
    EXPECT_EQ(sender.sent[1].command, "GETITEM 42");
    EXPECT_EQ(sender.sent[1].name.code, 11);
}

TEST_F(PrimaryViewTest, ClosingOnlyMinimisesAndTheMenuCommandAsksForTheMainFormRoom) {
    ASSERT_NE(Frame(), nullptr);
    Frame()->close();
    QApplication::processEvents();

    // The template still has the document, so the close request destroyed nothing.
    EXPECT_EQ(navigation.PrimaryTemplate().FirstDocument(), document);
    EXPECT_TRUE(Frame()->isMinimized());

    // "Servizi primari" names the main form's room, not this window.
    navigation.ShowPrimaryServices();
    EXPECT_EQ(mainFormRequests, 1);
    EXPECT_TRUE(Frame()->isMinimized());
}

TEST_F(PrimaryViewTest, LogoIsDrawnUnscaledInTheMiddleOfItsFrame) {
    ASSERT_NE(view, nullptr);
    Fill();
    QApplication::processEvents();
    const QImage shot = view->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    test::SaveShot(shot, "primary-services");

    const QImage logo = QImage(QString::fromStdString(BitmapPath(bitmaps::ServiceLogo).string()))
                            .convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(logo.isNull());
    const QRect frame = view->Logo()->geometry();
    // QRect::center rounds down. A frame from x 10 with width 100 has its centre at 59, so a logo
    // 40 wide is expected at 39, although exact centring gives 40; the shifts below allow for that
    // one pixel.
    const QPoint origin = frame.center() - QPoint(logo.width() / 2, logo.height() / 2);
    // Opaque pixels of the bitmap appear as they are, one offset apart at most
    // for the rounding of an odd centre.
    int matched = 0;
    int opaque = 0;
    // Every fourth pixel in both directions is enough, about one in sixteen.
    for (int y = 0; y < logo.height(); y += 4)
        for (int x = 0; x < logo.width(); x += 4) {
            const QColor expected = logo.pixelColor(x, y);
            // Where the bitmap is not opaque the background shows through, so there is no fixed
            // colour to expect.
            if (expected.alpha() != 255)
                continue;
            ++opaque;
            for (const QPoint shift : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
                if (shot.pixelColor(origin + QPoint(x, y) + shift).rgb() == expected.rgb()) {
                    ++matched;
                    break;
                }
        }
    ASSERT_GT(opaque, 0);
    // More than nine tenths must match: of 100 opaque samples at least 91.
    EXPECT_GT(matched, opaque * 9 / 10);
}

} // namespace
} // namespace vnt
