/*
 * Shows the outline list and ties it to the document in both directions. List signals go to the
 * document's Activate with a line index, and the document fills and toggles the list through the
 * Outline methods, which forward to the list box. The view keeps no copy of the nodes.
 */
#include "forms/documents/ui/CExplorerView.h"

#include <QLabel>
#include <QVBoxLayout>

#include "widgets/ui/AccessibleLabel.h"
#include "widgets/ui/COutlineListBox.h"

namespace vnt {

CExplorerView::CExplorerView(QWidget* parent) : ViewWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Servizi:"), this);
    m_list = new COutlineListBox(this);
    m_list->setObjectName(QStringLiteral("explorerList"));
    SetLabelFor(*label, *m_list);
    layout->addWidget(label);
    layout->addWidget(m_list, 1);
    // The signal's own arguments are not used; the line acted on is the current selection. Without
    // a CExplorerDoc attached the cast gives null and the double click does nothing.
    connect(m_list, &COutlineListBox::DoubleClicked, this, [this] {
        if (auto* document = dynamic_cast<CExplorerDoc*>(GetDocument()))
            document->Activate(m_list->GetCurSel());
    });
    // A folder opened from the keyboard before its children are known fetches them.
    connect(m_list, &COutlineListBox::ExpandRequested, this, [this](int index) {
        if (auto* document = dynamic_cast<CExplorerDoc*>(GetDocument()))
            document->Activate(index);
    });
}

CExplorerView::~CExplorerView() = default;

void CExplorerView::Insert(int afterIndex, const std::string& text, std::uint32_t picture, int level,
                           std::uint32_t number) {
    m_list->Insert(afterIndex, text, picture, level, number);
}

// The parent is named by its node number, whereas Insert places a node by line index and level.
void CExplorerView::InsertChild(std::uint32_t parentNumber, const std::string& text, std::uint32_t picture,
                                std::uint32_t number) {
    m_list->InsertChild(parentNumber, text, picture, number);
}

const COutlineItem* CExplorerView::GetItem(int index) const {
    return m_list->GetItem(index);
}

void CExplorerView::Toggle(int index) {
    m_list->Toggle(index);
    // The node's line is put back in place; the selection stays on it.
    m_list->SetCurSel(index);
}

bool CExplorerView::Contains(std::uint32_t number) const {
    return m_list->FindByNumber(number) != nullptr;
}

int CExplorerView::LineCount() const {
    return m_list->GetCount();
}

} // namespace vnt
