/*
 * Drives an outline list through its public calls and real mouse events, then checks row counts,
 * selection and the pixels it painted. The fixture shows a list with three top-level threads;
 * tests add replies, toggle nodes and compare 16-pixel cells of a grabbed image with the bitmap
 * resources. Rows are positions among the visible lines and shift when a node opens or closes,
 * while item numbers stay with their items. A separate test reads two node pictures from disk and
 * checks the signs drawn in them.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <filesystem>

#include "ListShots.h"
#include "platform/BitmapIds.h"
#include "platform_qt/TestApplication.h"
#include "widgets/ui/COutlineListBox.h"

namespace vnt {
namespace {

using test::ExpectCellShowsBitmap;

// A shown outline list with three threads: A (with replies), B and C.
class OutlineListBoxTest : public ::testing::Test {
protected:
    // Inserting at -1 appends, so the threads take rows 0 to 2 while their numbers are 1 to 3.
    // Pixel and mouse tests need the window exposed before they start.
    OutlineListBoxTest() {
        list.resize(320, 160);
        list.Insert(-1, "Benvenuti nel forum", bitmaps::FolderClosed, 1, 1, "2");
        list.Insert(-1, "Orari di apertura", bitmaps::Message, 1, 2);
        list.Insert(-1, "Regolamento", bitmaps::Message, 1, 3);
        list.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
    }
    // The layout is forced first, because item views may put it off and the grab would then show
    // rows where they were before the last insert or toggle.
    QImage Shot() {
        list.doItemsLayout();
        return list.viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }
    QPoint RowTopLeft(int row) { return list.visualRect(list.model()->index(row, 0)).topLeft(); }
    QColor Background() const { return list.palette().color(QPalette::Active, QPalette::Base); }

    // A widget needs a live application object. Members are built in this order and destroyed in
    // reverse, so the application has to stay above the list.
    test::ApplicationUser application;
    COutlineListBox list;
};

TEST_F(OutlineListBoxTest, RowsAreSixteenPixelsAndFollowTheTree) {
    // The first argument is the parent's number, not its row: number 1 sits on row 0, so the reply
    // lands on row 1. Toggle below takes a row.
    list.InsertChild(1, "Re: Benvenuti", bitmaps::Message, 10);
    ASSERT_EQ(list.model()->rowCount(), 4);
    for (int row = 0; row < 4; ++row) {
        const QRect rect = list.visualRect(list.model()->index(row, 0));
        EXPECT_EQ(rect.height(), 16);
        EXPECT_EQ(rect.top(), row * 16);
    }
    EXPECT_EQ(list.model()->index(1, 0).data().toString(), QStringLiteral("Re: Benvenuti"));
    list.Toggle(0);
    EXPECT_EQ(list.model()->rowCount(), 3);
    list.Clear();
    EXPECT_EQ(list.model()->rowCount(), 0);
}

TEST_F(OutlineListBoxTest, GlyphColumnsShowConnectorsAndPictures) {
    list.InsertChild(1, "Re: Benvenuti", bitmaps::Message, 10);
    list.InsertChild(1, "Re: Benvenuti (2)", bitmaps::Message, 11);
    // Added last but shown on row 2, directly under its parent 10 and ahead of reply 11. That
    // gives row 1 a following sibling and makes row 3 the last child.
    list.InsertChild(10, "Re: Re: Benvenuti", bitmaps::Message, 12);
    const QImage shot = Shot();
    test::SaveShot(shot, "outline-expanded");
    const QColor base = Background();

    // Level 1: the picture straight away.
    ExpectCellShowsBitmap(shot, RowTopLeft(0), bitmaps::FolderClosed, base);
    // First reply: a branch (a sibling follows), then its picture.
    ExpectCellShowsBitmap(shot, RowTopLeft(1), bitmaps::OutlineBranch, base);
    ExpectCellShowsBitmap(shot, RowTopLeft(1) + QPoint(16, 0), bitmaps::Message, base);
    // Its reply: the line of the first reply going on, then the last-child branch.
    ExpectCellShowsBitmap(shot, RowTopLeft(2), bitmaps::OutlineVerticalLine, base);
    ExpectCellShowsBitmap(shot, RowTopLeft(2) + QPoint(16, 0), bitmaps::OutlineLastBranch, base);
    // Each level below the first adds one 16-pixel glyph column, so a level 3 picture starts at 2
    // * 16 = 32.
    ExpectCellShowsBitmap(shot, RowTopLeft(2) + QPoint(32, 0), bitmaps::Message, base);
    // Second reply, the last one.
    ExpectCellShowsBitmap(shot, RowTopLeft(3), bitmaps::OutlineLastBranch, base);
}

TEST_F(OutlineListBoxTest, CollapsedNodeShowsTheClosedFolder) {
    list.Insert(-1, "Domande", bitmaps::Message, 1, 4);
    list.InsertChild(4, "Re: Domande", bitmaps::Message, 40);
    EXPECT_EQ(list.model()->rowCount(), 5);
    // With its child visible the node keeps the picture it was inserted with; the closed folder
    // replaces it once the node is collapsed.
    ExpectCellShowsBitmap(Shot(), RowTopLeft(3), bitmaps::Message, Background());
    list.Toggle(3);
    EXPECT_EQ(list.model()->rowCount(), 4);
    const QImage shot = Shot();
    test::SaveShot(shot, "outline-collapsed");
    ExpectCellShowsBitmap(shot, RowTopLeft(3), bitmaps::FolderClosed, Background());
}

TEST_F(OutlineListBoxTest, SelectedTextIsHighlightedAndSurvivesToggling) {
    list.InsertChild(1, "Re: Benvenuti", bitmaps::Message, 10);
    list.SetCurSel(0);
    list.Toggle(0);
    EXPECT_EQ(list.GetCurSel(), 0) << "collapsing keeps the node's line selected";
    list.Toggle(0);
    EXPECT_EQ(list.GetCurSel(), 0);
    // With the reply open, row 2 is the second thread, number 2. It is at level 1, so its text
    // area begins after one 16-pixel picture.
    list.SetCurSel(2);
    const QImage shot = Shot();
    test::SaveShot(shot, "outline-selected");
    const QColor highlight = list.palette().color(QPalette::Active, QPalette::Highlight);
    // Just right of the picture and text gap, at the top of the line: the highlight, not the picture.
    EXPECT_EQ(shot.pixelColor(RowTopLeft(2) + QPoint(16 + 4, 1)).rgb(), highlight.rgb());
    // The unselected reply has a connector column as well as a picture, hence 32 rather than 16
    // for the matching spot.
    EXPECT_EQ(shot.pixelColor(RowTopLeft(1) + QPoint(32 + 4, 1)).rgb(), Background().rgb());
    EXPECT_EQ(list.GetItem(list.GetCurSel())->Number(), 2u);
}

TEST_F(OutlineListBoxTest, DoubleClickReportsTheLine) {
    QSignalSpy spy(&list, &OwnerDrawnList::DoubleClicked);
    // The point is 8 pixels down, the middle of a 16-pixel row.
    const QPoint where = RowTopLeft(2) + QPoint(40, 8);
    // A double click is the second press on the line the first one chose.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, where);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, where);
    // One signal in all means the single click before it reported nothing. The argument is the
    // row, 2, and not the item's number, 3.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 2);
}

} // namespace
} // namespace vnt

namespace vnt {
namespace {

// The node pictures carry a boxed sign: "+" collapsed, "-" expanded. The
// folders alone are too alike to tell a collapsed node apart.
TEST(OutlineNodePictures, CollapsedShowsAPlusExpandedAMinus) {
    // Reads the PNG from the source tree. A file that fails to load gives a null image of size
    // 0x0, so the size assertions stop the test before any pixel is read.
    const auto picture = [](unsigned id) {
        return QImage(QString::fromStdString((std::filesystem::path(VNT_SOURCE_DIR) / "data" / "bitmaps" /
                                              (std::to_string(id) + ".png"))
                                                 .string()))
            .convertToFormat(QImage::Format_ARGB32);
    };
    const QImage collapsed = picture(bitmaps::FolderClosed);
    const QImage expanded = picture(bitmaps::FolderOpen);
    ASSERT_EQ(collapsed.size(), QSize(16, 16));
    ASSERT_EQ(expanded.size(), QSize(16, 16));
    // Dark means a grey value below 96 of 255. The signs are centred on (11, 11), so the bar is
    // probed to the left and right of it and the upright above and below; the centre itself could
    // not tell a plus from a minus.
    const auto dark = [](const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 96; };
    for (const QImage* image : {&collapsed, &expanded})
        EXPECT_TRUE(dark(*image, 10, 11) && dark(*image, 12, 11)) << "the bar of both signs";
    EXPECT_TRUE(dark(collapsed, 11, 10) && dark(collapsed, 11, 12)) << "the plus's upright";
    EXPECT_FALSE(dark(expanded, 11, 10) || dark(expanded, 11, 12)) << "a minus has none";
}

} // namespace
} // namespace vnt
