/*
 * Checks what a picture list paints and what it remembers about its entries. Each entry brings
 * tab-separated text, a picture kind, a label and a number; tests add entries, grab the viewport
 * and compare cells or search for the first inked column. The fixture fixes the dialog base unit,
 * which makes the tab stops in pixels the same whatever the font. Other tests follow selection and
 * entry data through removing and replacing lines.
 */
#include <gtest/gtest.h>

#include <QTest>

#include <vector>

#include "platform/BitmapIds.h"
#include "platform_qt/TestApplication.h"
#include "widgets/ui/CPictureListBox.h"
#include "widgets/ui/PictureRowDelegate.h"
#include "ListShots.h"

namespace vnt {
namespace {

using test::ExpectCellShowsBitmap;

// A shown picture list laid out like the mailbox: sender, date, subject.
class PictureListBoxTest : public ::testing::Test {
protected:
    PictureListBoxTest() {
        list.resize(420, 120);
        list.SetDialogBaseUnitX(6);
        // Stops are given in dialog units, each a quarter of the base unit: 62 * 6 / 4 = 93 and 86
        // * 6 / 4 = 129 pixels.
        const std::vector<int> stops{62, 86};
        list.SetTabStops(stops);
        list.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
    }
    QImage Shot() {
        list.doItemsLayout();
        return list.viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }
    QPoint RowTopLeft(int row) { return list.visualRect(list.model()->index(row, 0)).topLeft(); }
    QColor Background() const { return list.palette().color(QPalette::Active, QPalette::Base); }
    // The first x at or after from where row shows something other than background.
    int FirstInk(const QImage& shot, int row, int from) {
        // Goes column by column over the 16 pixel rows of the line, so the result is the leftmost
        // ink at any height, counted from the row's left edge. A blank rest of the line gives -1.
        const QPoint top = RowTopLeft(row);
        for (int x = from; x < shot.width(); ++x)
            for (int y = 0; y < 16; ++y)
                if (shot.pixelColor(top + QPoint(x, y)).rgb() != Background().rgb())
                    return x;
        return -1;
    }

    test::ApplicationUser application;
    CPictureListBox list;
};

TEST_F(PictureListBoxTest, PictureComesFromTheKind) {
    list.AddEntry("Mario Rossi\t12/03/98 10:15\tAppuntamento", bitmaps::MailKindA, "", 1);
    // Kind 0 and the unknown kind 999 both fall back to the default picture, whatever the label
    // says.
    list.AddEntry("Servizio senza figura\t\t", 0, "SRV", 2);
    list.AddEntry("Tipo sconosciuto", 999, "FAV", 3);
    list.AddEntry("Messaggio\t01/01/99 00:00\tAuguri", bitmaps::Message, "", 4);
    const QImage shot = Shot();
    test::SaveShot(shot, "picture-list-kinds");
    ExpectCellShowsBitmap(shot, RowTopLeft(0), bitmaps::MailKindA, Background());
    ExpectCellShowsBitmap(shot, RowTopLeft(1), bitmaps::DefaultEntry, Background());
    ExpectCellShowsBitmap(shot, RowTopLeft(2), bitmaps::DefaultEntry, Background());
    ExpectCellShowsBitmap(shot, RowTopLeft(3), bitmaps::Message, Background());
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(list.visualRect(list.model()->index(row, 0)).height(), 16);
        EXPECT_EQ(RowTopLeft(row).y(), row * 16);
    }
}

TEST_F(PictureListBoxTest, ColumnsStartOnTheTabStopsWhateverTheFieldsBefore) {
    ASSERT_EQ(list.Entries().TabStops(), (std::vector<int>{93, 129}));
    list.AddEntry("Al\tWW\tWWW", bitmaps::MailKindN, "", 1);
    list.AddEntry("Bartolomeo\tWW\tWWW", bitmaps::MailKindN, "", 2);
    const QImage shot = Shot();
    test::SaveShot(shot, "picture-list-tabs");
    // Tab stops count from where the text starts, right of the picture, so this offset is added to
    // each of them.
    const int textLeft = PictureRowDelegate::TextLeft(0);
    for (int stop : {93, 129}) {
        SCOPED_TRACE(stop);
        // Ink of the field before ends short of the stop; the column's W starts within its side bearing.
        const int first = FirstInk(shot, 0, textLeft + stop - 2);
        const int second = FirstInk(shot, 1, textLeft + stop - 2);
        EXPECT_EQ(first, second);
        // Also catches two blank rows, where both scans return -1 and compare equal.
        EXPECT_GE(first, textLeft + stop);
        EXPECT_LE(first, textLeft + stop + 2);
    }
}

TEST_F(PictureListBoxTest, SelectionHighlightsTheTextAndKeepsThePicture) {
    list.SetSelection(OwnerDrawnList::Selection::Extended);
    list.AddEntry("uno", bitmaps::MailKindH, "", 1);
    list.AddEntry("due", bitmaps::MailKindP, "", 2);
    list.AddEntry("tre", bitmaps::MailKindN, "", 3);
    list.SetCurSel(0);
    // Adds row 2 without dropping row 0, as an extended selection allows.
    list.SetSel(2, true);
    EXPECT_EQ(list.GetSelItems(), (std::vector<int>{0, 2}));
    const QImage shot = Shot();
    test::SaveShot(shot, "picture-list-selected");
    const QColor highlight = list.palette().color(QPalette::Active, QPalette::Highlight);
    ExpectCellShowsBitmap(shot, RowTopLeft(2), bitmaps::MailKindN, Background());
    // At x = 300 these short texts are long over, so the pixel shows the highlight filling the
    // line beyond its text.
    EXPECT_EQ(shot.pixelColor(RowTopLeft(2) + QPoint(300, 1)).rgb(), highlight.rgb());
    EXPECT_EQ(shot.pixelColor(RowTopLeft(1) + QPoint(300, 1)).rgb(), Background().rgb());

    // Row 2 moves up to row 1 and takes both its selected state and its entry number 3 along.
    list.RemoveLine(0);
    EXPECT_EQ(list.GetSelItems(), (std::vector<int>{1})) << "the selection follows the lines";
    EXPECT_EQ(list.GetEntryNumber(list.GetSelItems().front()), 3u);
}

TEST_F(PictureListBoxTest, ReplacedLineKeepsItsEntryAndSelection) {
    list.AddEntry("vecchia descrizione", 112, "VECCHIO", 7);
    list.SetCurSel(0);
    // The entry is changed in place through the pointer; a replacement that rebuilt the entry from
    // its old data would lose this label.
    list.GetEntry(0)->label = "NUOVO";
    EXPECT_TRUE(list.ReplaceEntry(0, "nuova descrizione"));
    EXPECT_EQ(list.model()->index(0, 0).data().toString(), QStringLiteral("nuova descrizione"));
    EXPECT_EQ(list.GetEntry(0)->label, "NUOVO");
    EXPECT_EQ(list.GetCurSel(), 0);
}

TEST_F(PictureListBoxTest, BaseUnitComesFromTheFontUnlessTheFormSetsOne) {
    // A second list is needed because the fixture's already has its unit set to 6.
    CPictureListBox plain;
    EXPECT_GT(plain.DialogBaseUnitX(), 2);
    EXPECT_EQ(plain.DialogBaseUnitX(), CPictureListBox::DialogBaseUnitX(plain.font()));
    plain.SetDialogBaseUnitX(8);
    const std::vector<int> stops{80};
    plain.SetTabStops(stops);
    // 80 * 8 / 4 = 160.
    EXPECT_EQ(plain.Entries().TabStops(), (std::vector<int>{160}));
}

} // namespace
} // namespace vnt
