/*
 * Checks keyboard handling of the lists and what assistive technology learns from them. Return,
 * Enter and Space end in the same DoubleClicked signal as the mouse, while the outline list also
 * opens, closes and walks its tree by key. Tests send real key events and read the result from
 * signal spies, the selection and the row count. The accessibility tests ask Qt for the interfaces
 * of the list and of labelled fields, and compare roles, states, names and relations.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "platform/BitmapIds.h"
#include "platform_qt/TestApplication.h"
#include "widgets/ui/AccessibleLabel.h"
#include "widgets/ui/COutlineListBox.h"
#include "widgets/ui/CPictureListBox.h"
#include "widgets/ui/KeyActivation.h"
#include "widgets/ui/OutlineAccessible.h"

namespace vnt {
namespace {

// --- Return and Space on the owner-drawn lists -------------------------------

class PictureListKeysTest : public ::testing::Test {
protected:
    // The second line is made current so that a reported row of 1 can't be mistaken for a default
    // of 0.
    PictureListKeysTest() {
        list.AddEntry("Cinema", 101, "CINEMA", 1700);
        list.AddEntry("Edicola", 101, "EDICOLA", 1600);
        list.show();
        list.setFocus();
        list.SetCurSel(1);
    }
    test::ApplicationUser application;
    CPictureListBox list;
};

TEST_F(PictureListKeysTest, ReturnEnterAndSpaceActOnTheCurrentLineAsADoubleClick) {
    QSignalSpy opened(&list, &CPictureListBox::DoubleClicked);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        QTest::keyClick(&list, key);
        ASSERT_EQ(opened.size(), 1) << key;
        // Taking the signal out empties the spy, so each key is counted on its own.
        EXPECT_EQ(opened.takeFirst().at(0).toInt(), 1);
    }
    // With a modifier the key is not the list's to take.
    QTest::keyClick(&list, Qt::Key_Return, Qt::AltModifier);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(PictureListKeysTest, ReturnOnTheFocusedLineNotYetSelectedSelectsItFirst) {
    // Clearing the selection leaves the current row alone, and that row is what Return acts on.
    list.SetCurSel(-1); // the focus frame stays on line 1
    ASSERT_EQ(list.GetCurSel(), -1);
    QSignalSpy opened(&list, &CPictureListBox::DoubleClicked);
    QTest::keyClick(&list, Qt::Key_Return);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(list.GetCurSel(), 1) << "the handlers read the selection";
}

TEST_F(PictureListKeysTest, SpaceKeepsSelectingInAMultipleSelection) {
    list.SetSelection(OwnerDrawnList::Selection::Multiple);
    QSignalSpy opened(&list, &CPictureListBox::DoubleClicked);
    // In a multiple selection Space is the key that selects lines, so it must not open anything;
    // Return still does.
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_TRUE(opened.isEmpty());
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(PictureListKeysTest, ReturnInADialogOpensOnceAndDoesNotPressTheDefaultButton) {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* inDialog = new CPictureListBox(&dialog);
    inDialog->AddEntry("Cinema", 101, "CINEMA", 1700);
    auto* button = new QPushButton(QStringLiteral("Vai a..."), &dialog);
    // QDialog clicks its default button when Return reaches it unhandled. The list therefore has
    // to consume the key, or one press would both open the line and push the button.
    button->setDefault(true);
    layout->addWidget(inDialog);
    layout->addWidget(button);
    dialog.show();
    inDialog->setFocus();
    inDialog->SetCurSel(0);
    QSignalSpy opened(inDialog, &CPictureListBox::DoubleClicked);
    QSignalSpy pressed(button, &QPushButton::clicked);
    QTest::keyClick(inDialog, Qt::Key_Return);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(pressed.isEmpty());
}

TEST(ListKeysTest, ReturnOnAPlainListWithNoCurrentLineDoesNothing) {
    test::ApplicationUser application;
    QListWidget list;
    int activated = 0;
    // Works on a plain QListWidget too and runs the callback on Return. An empty list has no
    // current line, so the first press must leave the counter at 0.
    new KeyActivation(list, [&] { ++activated; });
    list.show();
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(activated, 0);
    list.addItem(QStringLiteral("Roma"));
    list.setCurrentRow(0);
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(activated, 1);
}

// --- The outline list from the keyboard and to a screen reader ----------------

// A folder A with children A1 (a folder with child A1a) and A2, a folder B
// whose children are not known yet, and a document C.
class OutlineKeysTest : public ::testing::Test {
protected:
    // Each call appends at -1, and the fourth argument is the level, so the order of the calls
    // builds the tree: rows 0 to 5 are A, A1, A1a, A2, B and C. B has a folder picture but no
    // children, which is what makes it ask for them later.
    OutlineKeysTest() {
        list.resize(320, 160);
        list.Insert(-1, "A", bitmaps::FolderOpen, 1, 1);
        list.Insert(-1, "A1", bitmaps::FolderOpen, 2, 11);
        list.Insert(-1, "A1a", bitmaps::DefaultEntry, 3, 111);
        list.Insert(-1, "A2", bitmaps::DefaultEntry, 2, 12);
        list.Insert(-1, "B", bitmaps::FolderClosed, 1, 2);
        list.Insert(-1, "C", bitmaps::DefaultEntry, 1, 3);
        list.show();
        list.activateWindow();
        // A widget has the keyboard focus only in an active window, so activation is awaited
        // before the focus is set.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&list));
        list.setFocus();
    }
    // Lines are compared by text because their row numbers shift as folders open and close.
    QString Current() const { return QString::fromStdString(list.GetText(list.GetCurSel())); }
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&list, static_cast<Qt::Key>(key), modifiers);
    }

    test::ApplicationUser application;
    COutlineListBox list;
};

TEST_F(OutlineKeysTest, LeftAndMinusCloseOrGoUpRightAndPlusOpenOrGoIn) {
    list.SetCurSel(2); // A1a
    Press(Qt::Key_Left);
    EXPECT_EQ(Current(), QStringLiteral("A1")) << "a leaf moves to its parent";
    Press(Qt::Key_Left);
    // Closing A1 hides A1a alone, so 6 rows become 5; Plus brings it back.
    EXPECT_EQ(list.GetCount(), 5) << "an open folder closes";
    EXPECT_EQ(Current(), QStringLiteral("A1"));
    // Sent with Shift, as many keyboards need it to type a plus; the list must accept the key
    // despite the modifier.
    Press(Qt::Key_Plus, Qt::ShiftModifier);
    EXPECT_EQ(list.GetCount(), 6);
    EXPECT_EQ(Current(), QStringLiteral("A1"));
    Press(Qt::Key_Right);
    EXPECT_EQ(Current(), QStringLiteral("A1a")) << "an open folder moves into its first child";
    list.SetCurSel(0);
    Press(Qt::Key_Minus);
    // Closing A hides A1, A1a and A2 together, leaving A, B and C.
    EXPECT_EQ(list.GetCount(), 3);
    // A is already closed and at level 1, so Left has nothing to close and nowhere to go.
    Press(Qt::Key_Left);
    EXPECT_EQ(Current(), QStringLiteral("A")) << "a top line has no parent to go to";
}

TEST_F(OutlineKeysTest, RightOnAFolderWithoutChildrenAsksForThemAndReturnActivates) {
    QSignalSpy asked(&list, &COutlineListBox::ExpandRequested);
    QSignalSpy activated(&list, &COutlineListBox::DoubleClicked);
    list.SetCurSel(4); // B
    // The folder picture marks B as expandable though the list holds no children for it. Right
    // then emits ExpandRequested with the row and leaves the loading to whoever listens.
    Press(Qt::Key_Right);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.takeFirst().at(0).toInt(), 4);
    list.SetCurSel(5); // C, a document
    Press(Qt::Key_Right);
    // C has no folder picture, so Right asks for nothing.
    EXPECT_TRUE(asked.isEmpty());
    Press(Qt::Key_Return);
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(activated.takeFirst().at(0).toInt(), 5);
}

TEST_F(OutlineKeysTest, ScreenReaderSeesATreeOfRowsWithLevelAndOpenState) {
    // Qt keeps the interface in its own cache, so the test must not delete it or the rows it hands
    // out.
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(&list);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->role(), QAccessible::Tree);
    ASSERT_EQ(tree->childCount(), 6);

    struct Expected {
        const char* name;
        int level;
        bool expandable;
        bool expanded;
    };
    // B is expandable without being expanded, going by its folder picture; the rows that are not
    // folders carry neither state.
    const Expected rows[] = {{"A", 1, true, true},    {"A1", 2, true, true}, {"A1a", 3, false, false},
                             {"A2", 2, false, false}, {"B", 1, true, false}, {"C", 1, false, false}};
    for (int i = 0; i < 6; ++i) {
        auto* row = dynamic_cast<OutlineRowAccessible*>(tree->child(i));
        ASSERT_NE(row, nullptr) << i;
        EXPECT_EQ(row->role(), QAccessible::TreeItem);
        EXPECT_EQ(row->text(QAccessible::Name), QString::fromLatin1(rows[i].name));
        EXPECT_EQ(row->Level(), rows[i].level) << rows[i].name;
        // The level is also spoken through the description, in Italian: the row A1 reads "livello
        // 2".
        EXPECT_EQ(row->text(QAccessible::Description), QStringLiteral("livello %1").arg(rows[i].level));
        const QAccessible::State state = row->state();
        EXPECT_EQ(bool(state.expandable), rows[i].expandable) << rows[i].name;
        EXPECT_EQ(bool(state.expanded), rows[i].expanded) << rows[i].name;
        // Collapsed has to be off for rows that can't open, so for these six it is on for B alone.
        EXPECT_EQ(bool(state.collapsed), rows[i].expandable && !rows[i].expanded) << rows[i].name;
        EXPECT_EQ(row->parent(), tree);
        // Parent and index must lead back to where the row came from, since a screen reader walks
        // the tree in both directions.
        EXPECT_EQ(tree->indexOfChild(row), i);
    }

    // Closing A leaves three rows; the old ones are not handed out again.
    list.SetCurSel(0);
    QTest::keyClick(&list, Qt::Key_Left);
    ASSERT_EQ(tree->childCount(), 3);
    // The row is fetched again after the change, because the rows that follow have moved: index 1
    // was A1 and is now B.
    auto* first = dynamic_cast<OutlineRowAccessible*>(tree->child(0));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->state().collapsed);
    EXPECT_TRUE(first->state().selected);
    EXPECT_TRUE(first->state().focused);
    // Compared by pointer, so asking twice for the same row has to give the same interface.
    EXPECT_EQ(tree->focusChild(), first);
    // Index 3 was A2 a moment ago; with three rows left it is out of range and gives null.
    EXPECT_EQ(tree->child(3), nullptr);
}

// --- Labels ---------------------------------------------------------------------

TEST(AccessibleLabelTest, LabelNamesItsFieldWithoutMnemonicOrColonAndFollowsItsText) {
    test::ApplicationUser application;
    QWidget window;
    auto* label = new QLabel(QStringLiteral("&Servizi disponibili:"), &window);
    auto* list = new CPictureListBox(&window);
    // One call sets the buddy, which moves the focus on the mnemonic, and gives the field its
    // accessible name.
    SetLabelFor(*label, *list);
    EXPECT_EQ(label->buddy(), list);
    EXPECT_EQ(list->accessibleName(), QStringLiteral("Servizi disponibili"));
    label->setText(QStringLiteral("Rock && Pop"));
    // Called after the text changes to carry the new text over to the buddy's name. The doubled
    // ampersand stands for a literal one.
    RenameBuddy(*label);
    EXPECT_EQ(list->accessibleName(), QStringLiteral("Rock & Pop"));
    const auto labelled = QAccessible::queryAccessibleInterface(label)->relations(QAccessible::Labelled);
    // Exactly one relation is expected, so reporting the same field twice would fail here.
    ASSERT_EQ(labelled.size(), 1);
    EXPECT_EQ(labelled.front().first->object(), list);
}

TEST(AccessibleLabelTest, NameDropsMnemonicMarksSpacesAndTheClosingColon) {
    test::ApplicationUser application;
    // Pairs are read from the left: in "&&&Nome" the first two marks make one ampersand and the
    // third, before N, is dropped. A mark before white space or at the end marks no letter and
    // stays. Runs of white space, line breaks included, shrink to one space, and the outer ones go
    // along with the closing colon.
    const struct {
        const char* text;
        const char* name;
    } cases[] = {
        {"&Nome:", "Nome"},
        {"Rock && Pop", "Rock & Pop"},
        {"&&&Nome", "&Nome"},
        {"Fine&", "Fine&"},
        {"a&\nb", "a& b"},
        {"  Via   e  numero :", "Via e numero"},
        {"&\u00c8 &vero", "\u00c8 vero"},
        {"", ""},
    };
    for (const auto& c : cases) {
        // Decoded as UTF-8 on both sides, since one case has an accented capital after its mark.
        const QLabel label(QString::fromUtf8(c.text));
        EXPECT_EQ(LabelName(label), QString::fromUtf8(c.name)) << c.text;
    }
}

TEST(AccessibleLabelTest, FieldAndLabelPointAtEachOther) {
    test::ApplicationUser application;
    QWidget window;
    auto* label = new QLabel(QStringLiteral("&Username:"), &window);
    auto* field = new QLineEdit(&window);
    SetLabelFor(*label, *field);
    // Asks the field for its label, then the label for its field; assistive technology may start
    // from either end.
    const auto labels = QAccessible::queryAccessibleInterface(field)->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front().first->object(), label);
    const auto labelled = QAccessible::queryAccessibleInterface(label)->relations(QAccessible::Labelled);
    ASSERT_EQ(labelled.size(), 1);
    EXPECT_EQ(labelled.front().first->object(), field);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name),
              QStringLiteral("Username"));
}

} // namespace
} // namespace vnt
