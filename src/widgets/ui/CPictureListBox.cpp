/*
 * Connects a plain PictureList to Qt's view classes. The model reads counts and texts from the
 * list through callbacks and is also its observer, so a change made through the forwarding methods
 * reaches the rows without further work here.
 */
#include "widgets/ui/CPictureListBox.h"

#include <QFontMetrics>

#include "widgets/ui/LinesItemModel.h"
#include "widgets/ui/PictureRowDelegate.h"

namespace vnt {

CPictureListBox::CPictureListBox(QWidget* parent) : OwnerDrawnList(parent) {
    auto* model = new LinesItemModel([this] { return m_list.GetCount(); },
                                     [this](int row) { return m_list.GetText(row); });
    m_list.SetObserver(model);
    AttachModel(model);
    setItemDelegate(new PictureRowDelegate(m_list, Bitmaps(), this));
}

CPictureListBox::~CPictureListBox() {
    // Both links are cut while m_list still exists: members are destroyed before the base class,
    // and the model's callbacks read m_list.
    m_list.SetObserver(nullptr);
    DetachModel();
}

int CPictureListBox::AddEntry(std::string text, std::uint32_t kind, std::string label, std::uint32_t number) {
    return m_list.AddEntry(std::move(text), kind, std::move(label), number);
}

int CPictureListBox::InsertEntry(int index, std::string text, OListEntry entry) {
    return m_list.InsertEntry(index, std::move(text), std::move(entry));
}

bool CPictureListBox::ReplaceEntry(int index, std::string text) {
    return m_list.ReplaceEntry(index, std::move(text));
}

bool CPictureListBox::RemoveLine(int index) {
    return m_list.RemoveLine(index);
}

void CPictureListBox::RedrawLine(int index) {
    if (index >= 0 && index < m_list.GetCount())
        update(model()->index(index, 0));
}

void CPictureListBox::SetTabStops(std::span<const int> dialogUnits) {
    // Stops are converted once, with the base unit in force now, so SetDialogBaseUnitX has to come
    // first. They are not lines and the observer hears nothing, hence the explicit repaint.
    m_list.SetTabStops(dialogUnits, DialogBaseUnitX());
    viewport()->update();
}

int CPictureListBox::DialogBaseUnitX() const {
    return m_baseUnitX > 0 ? m_baseUnitX : DialogBaseUnitX(font());
}

int CPictureListBox::DialogBaseUnitX(const QFont& font) {
    // The average width of the letters, rounded, as dialog base units are measured.
    const int letters = QFontMetrics(font).horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Dividing 52 letters' width by 26 gives twice the average; adding 1 and halving rounds it.
    // For 338 pixels: 13, then 14 / 2 = 7.
    return (letters / 26 + 1) / 2;
}

} // namespace vnt
