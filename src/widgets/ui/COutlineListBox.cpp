#include "widgets/ui/COutlineListBox.h"

#include "platform/BitmapIds.h"
#include "widgets/ui/LinesItemModel.h"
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
}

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

} // namespace vnt
