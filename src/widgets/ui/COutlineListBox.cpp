/*
 * Connects an OutlineList to a Qt item view and adds keyboard control of the tree. Changes go to
 * m_list, which reports them to the model as its observer; the model reads counts and texts back
 * through callbacks. Key presses act on the current line and either toggle a node, move the
 * current line or emit ExpandRequested.
 */
#include "widgets/ui/COutlineListBox.h"

#include <QKeyEvent>

#include "platform/BitmapIds.h"
#include "widgets/ui/LinesItemModel.h"
#include "widgets/ui/OutlineAccessible.h"
#include "widgets/ui/OutlineRowDelegate.h"

namespace vnt {

COutlineListBox::COutlineListBox(QWidget* parent) : OwnerDrawnList(parent) {
    auto* model = new LinesItemModel([this] { return m_list.GetCount(); },
                                     [this](int row) { return m_list.GetText(row); });
    m_list.SetObserver(model);
    AttachModel(model);
    setItemDelegate(new OutlineRowDelegate(m_list, Bitmaps(), this));
    for (std::uint32_t glyph :
         {bitmaps::OutlineVerticalLine, bitmaps::OutlineBranch, bitmaps::OutlineLastBranch,
          bitmaps::FolderClosed, bitmaps::DefaultEntry, bitmaps::FolderOpen})
        Bitmaps().Get(glyph);
    InstallOutlineAccessible();
}

// m_list is destroyed before the base class part, while the model's callbacks still read it. Both
// links are therefore cut here first.
COutlineListBox::~COutlineListBox() {
    m_list.SetObserver(nullptr);
    DetachModel();
}

COutlineItem* COutlineListBox::Insert(int afterIndex, std::string text, std::uint32_t picture, int level,
                                      std::uint32_t number, std::string countText) {
    return m_list.Insert(afterIndex, std::move(text), picture, level, number, std::move(countText));
}

COutlineItem* COutlineListBox::InsertChild(std::uint32_t parentNumber, std::string text,
                                           std::uint32_t picture, std::uint32_t number,
                                           std::string countText) {
    return m_list.InsertChild(parentNumber, std::move(text), picture, number, std::move(countText));
}

// A folder picture counts even without children, since they may still be fetched on request.
bool COutlineListBox::CanExpand(const COutlineItem& node) {
    return !node.IsLeaf() || node.Picture() == bitmaps::FolderClosed || node.Picture() == bitmaps::FolderOpen;
}

void COutlineListBox::keyPressEvent(QKeyEvent* event) {
    // Keys on the numeric pad carry an extra modifier; dropping it lets them pass the tests below.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // '+' and '-' may need Shift on the main keyboard.
    const bool plain = modifiers == Qt::NoModifier;
    const bool sign = plain || modifiers == Qt::ShiftModifier;
    const int index = currentIndex().row();
    // This check also guards Expand and Collapse, which use the node without testing it. With no
    // current line the row is -1 and the key goes to the base class.
    if (GetItem(index)) {
        if ((event->key() == Qt::Key_Right && plain) || (event->key() == Qt::Key_Plus && sign)) {
            Expand(index);
            return;
        }
        if ((event->key() == Qt::Key_Left && plain) || (event->key() == Qt::Key_Minus && sign)) {
            Collapse(index);
            return;
        }
    }
    OwnerDrawnList::keyPressEvent(event);
}

void COutlineListBox::Expand(int index) {
    const COutlineItem* node = GetItem(index);
    if (node->IsLeaf()) {
        if (CanExpand(*node))
            Q_EMIT ExpandRequested(index);
    } else if (node->IsCollapsed()) {
        ToggleInPlace(index);
    } else {
        // The children of an open node are listed directly below it, so the next line is its first
        // child.
        SetCurSel(index + 1);
    }
}

void COutlineListBox::Collapse(int index) {
    const COutlineItem* node = GetItem(index);
    if (!node->IsLeaf() && !node->IsCollapsed()) {
        ToggleInPlace(index);
        return;
    }
    // A leaf or closed node moves to its parent's line. A level-1 node stays put, because its
    // parent is the root at level 0, which has no line.
    const COutlineItem* parent = node->Parent();
    if (parent && parent->Level() > 0)
        SetCurSel(FindIndex(parent->Text(), parent->Number()));
}

// Toggling adds or removes lines only below the node, so its index still holds when it is made
// current again.
void COutlineListBox::ToggleInPlace(int index) {
    m_list.Toggle(index);
    SetCurSel(index);
}

} // namespace vnt
