/*
 * Checks custom widgets by drawing them into images and comparing single pixels, and checks two
 * kinds of MDI child frame by their window state. The progress bar and the picture button each
 * have a fixture that fixes the size and colours, so that the expected pixel positions can be
 * worked out by hand. The bar has to be attached to a placeholder before it is used, and the
 * button draws nothing until it has a picture. The child frames are tested inside a visible MDI
 * area.
 */
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QPixmap>
#include <QStyle>

#include "app/ui/CMaxFrame.h"
#include "app/ui/CMinFrame.h"
#include "widgets/ui/CPictureButton.h"
#include "widgets/ui/CProgressStatic.h"
#include "platform_qt/TestApplication.h"

namespace vnt {
namespace {

const QColor Blue(0, 0, 255);
const QColor White(255, 255, 255);

// A 102x20 progress bar (inner area 100 pixels wide) put in place of a label.
class ProgressTest : public ::testing::Test {
protected:
    ProgressTest() {
        parent.resize(200, 40);
        placeholder = new QLabel(QStringLiteral("placeholder"), &parent);
        // The border takes one pixel on each side, so 102 leaves inner x from 1 to 100, one pixel
        // for each per cent.
        placeholder->setGeometry(0, 0, 102, 20);
    }
    // Renders the widget straight into an image, so the bar need not be shown on screen.
    QImage Shot() { return bar.grab().toImage(); }

    vnt::test::ApplicationUser application;
    QWidget parent;
    QLabel* placeholder = nullptr;
    // Attach makes parent the owner of this member in Qt's terms. Being declared after parent, the
    // bar is destroyed first and removes itself; otherwise parent would try to delete an object
    // that is not on the heap.
    CProgressStatic bar;
};

TEST_F(ProgressTest, AttachTakesThePlaceOfTheControl) {
    // A null control is refused, and the bar can still be attached afterwards.
    EXPECT_FALSE(bar.Attach(nullptr, 100));
    ASSERT_TRUE(bar.Attach(placeholder, 200));
    EXPECT_EQ(bar.parentWidget(), &parent);
    EXPECT_EQ(bar.geometry(), QRect(0, 0, 102, 20));
    EXPECT_TRUE(placeholder->isHidden());
    // The number is padded to three places, so the text keeps its length from 0% to 100%.
    EXPECT_EQ(bar.Text(), QStringLiteral("  0%"));
}

TEST_F(ProgressTest, QuarterShowsTwentyFiveAndFillsAQuarter) {
    ASSERT_TRUE(bar.Attach(placeholder, 200));
    // 50 of 200 is 25 per cent, and a quarter of the 100 inner pixels is 25: x 25 is the last blue
    // one and 26 the first white.
    bar.SetPos(50);
    EXPECT_EQ(bar.Text(), QStringLiteral(" 25%"));
    const QImage image = Shot();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(101, 19), QColor(Qt::black));
    // Filled: inner x 1..25; the text sits in the middle, so the edges are clear.
    EXPECT_EQ(image.pixelColor(2, 2), Blue);
    EXPECT_EQ(image.pixelColor(25, 2), Blue);
    EXPECT_EQ(image.pixelColor(26, 2), White);
    EXPECT_EQ(image.pixelColor(99, 17), White);
}

TEST_F(ProgressTest, AboveRangeIsCutToTheRange) {
    ASSERT_TRUE(bar.Attach(placeholder, 200));
    bar.SetPos(5000);
    // The stored position is cut to 200, not just the drawing.
    EXPECT_EQ(bar.Position(), 200);
    EXPECT_EQ(bar.Text(), QStringLiteral("100%"));
    const QImage image = Shot();
    EXPECT_EQ(image.pixelColor(2, 2), Blue);
    // x 100 and y 18 is the last pixel inside the border, so the fill reaches the far corner.
    EXPECT_EQ(image.pixelColor(100, 18), Blue);
}

TEST_F(ProgressTest, ZeroRangeCountsAsOne) {
    ASSERT_TRUE(bar.Attach(placeholder, 0, QColor(255, 0, 0), QColor(0, 255, 0)));
    bar.SetPos(7);
    // A range of zero must not end in a division by zero. Position 7 still reads 0%, and the
    // inside shows the second colour given to Attach, the one for the unfilled part.
    EXPECT_EQ(bar.Text(), QStringLiteral("  0%"));
    EXPECT_EQ(Shot().pixelColor(2, 2), QColor(0, 255, 0));
}

// A 40x40 picture button over a red parent, with distinct system colours.
class PictureButtonTest : public ::testing::Test {
protected:
    PictureButtonTest() {
        parent.resize(60, 60);
        QPalette background = parent.palette();
        // The parent is red, a colour the button does not use, so any pixel the button leaves
        // unpainted can be recognised.
        background.setColor(QPalette::Window, QColor(255, 0, 0));
        parent.setPalette(background);
        parent.setAutoFillBackground(true);
        // The parent owns the button and deletes it; the member is only a way to reach it.
        button = new CPictureButton(&parent);
        QPalette colours = button->palette();
        colours.setColor(QPalette::WindowText, QColor(0, 0, 0));
        colours.setColor(QPalette::Button, QColor(192, 192, 192));
        colours.setColor(QPalette::Light, QColor(255, 255, 255));
        colours.setColor(QPalette::Dark, QColor(128, 128, 128));
        button->setPalette(colours);
        button->setGeometry(10, 10, 40, 40);
        picture = QPixmap(10, 10);
        picture.fill(QColor(0, 200, 0));
    }
    // Grabs the parent and not the button, so that the background behind the button is in the
    // image. Coordinates in the image start at the button's own corner.
    QImage ButtonArea() { return parent.grab(QRect(10, 10, 40, 40)).toImage(); }

    vnt::test::ApplicationUser application;
    QWidget parent;
    CPictureButton* button = nullptr;
    QPixmap picture;
};

TEST_F(PictureButtonTest, WithoutPictureDrawsNothing) {
    const QImage area = ButtonArea();
    for (QPoint point : {QPoint(0, 0), QPoint(1, 1), QPoint(20, 20), QPoint(39, 39)})
        EXPECT_EQ(area.pixelColor(point), QColor(255, 0, 0)) << point.x() << "," << point.y();
}

TEST_F(PictureButtonTest, DrawsFrameBevelAndCentredPicture) {
    ASSERT_TRUE(button->SetBitmap(picture));
    const QImage area = ButtonArea();
    // The picture is centred: (40 - 10) / 2 = 15, so it covers 15 to 24 and the face shows again
    // at 25. The bevel samples mirror each other, 3 from the left and 39 - 3 = 36 on the right.
    EXPECT_EQ(area.pixelColor(1, 1), QColor(0, 0, 0));         // frame
    EXPECT_EQ(area.pixelColor(3, 10), QColor(255, 255, 255));  // highlight, left
    EXPECT_EQ(area.pixelColor(36, 10), QColor(128, 128, 128)); // shadow, right
    EXPECT_EQ(area.pixelColor(8, 8), QColor(192, 192, 192));   // face
    EXPECT_EQ(area.pixelColor(15, 15), QColor(0, 200, 0));     // picture 15..24
    EXPECT_EQ(area.pixelColor(24, 24), QColor(0, 200, 0));
    EXPECT_EQ(area.pixelColor(25, 25), QColor(192, 192, 192));
}

TEST_F(PictureButtonTest, PressedShiftsThePictureAndFlattensTheBevel) {
    ASSERT_TRUE(button->SetBitmap(picture));
    // Sets the pressed state directly, without a mouse event or a click. The picture moves by one
    // pixel both ways, from 15..24 to 16..25.
    button->setDown(true);
    const QImage area = ButtonArea();
    EXPECT_EQ(area.pixelColor(15, 15), QColor(192, 192, 192));
    EXPECT_EQ(area.pixelColor(16, 16), QColor(0, 200, 0));
    EXPECT_EQ(area.pixelColor(25, 25), QColor(0, 200, 0));
    EXPECT_EQ(area.pixelColor(2, 10), QColor(128, 128, 128)); // 1-pixel shadow, left
    EXPECT_EQ(area.pixelColor(3, 10), QColor(192, 192, 192));
    EXPECT_EQ(area.pixelColor(36, 10), QColor(192, 192, 192)); // no shadow on the right
}

TEST_F(PictureButtonTest, NullPicturesAreRefused) {
    EXPECT_FALSE(button->SetBitmap(QPixmap()));
    EXPECT_FALSE(button->SetIcon(QIcon()));
    // Neither refusal may leave a half-set picture behind.
    EXPECT_TRUE(button->Picture().isNull());
    ASSERT_TRUE(button->SetIcon(button->style()->standardIcon(QStyle::SP_DialogOkButton)));
    // The expected side is asked of the style, because the large icon size differs from one style
    // to another.
    const int side = button->style()->pixelMetric(QStyle::PM_LargeIconSize);
    EXPECT_EQ(button->Picture().size(), QSize(side, side));
}

TEST(ChildFrames, MinFrameStartsMinimizedWithoutMaximizeBox) {
    vnt::test::EnsureApplication();
    QMdiArea area;
    area.resize(400, 300);
    auto* frame = new CMinFrame;
    frame->setWidget(new QLabel(QStringLiteral("posta")));
    // The area takes ownership of the frame, so the test does not delete it.
    area.addSubWindow(frame);
    area.show();
    frame->ShowInitially();
    EXPECT_TRUE(frame->isMinimized());
    EXPECT_FALSE(frame->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(frame->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    // Activating has to do two things: restore the minimised frame and make it the active one in
    // the area.
    frame->Activate();
    EXPECT_FALSE(frame->isMinimized());
    EXPECT_EQ(area.activeSubWindow(), frame);
}

TEST(ChildFrames, MaxFrameIsAlwaysShownMaximized) {
    vnt::test::EnsureApplication();
    QMdiArea area;
    area.resize(400, 300);
    auto* frame = new CMaxFrame;
    frame->setWidget(new QLabel(QStringLiteral("servizi")));
    area.addSubWindow(frame);
    area.show();
    // Asks for the normal state on purpose; the frame must end up maximised all the same.
    frame->showNormal();
    EXPECT_TRUE(frame->isMaximized());
}

} // namespace
} // namespace vnt
