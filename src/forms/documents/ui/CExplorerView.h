#pragma once

#include "forms/documents/CExplorerDoc.h"
#include "platform/qt/ViewWidget.h"

namespace vnt {

class COutlineListBox;

// The navigator's window: the label "Servizi:" over the outline list of the
// service's areas. A double click on a line is the document's to handle.
class CExplorerView final : public ViewWidget, public CExplorerDoc::Outline {
    Q_OBJECT
public:
    explicit CExplorerView(QWidget* parent = nullptr);
    ~CExplorerView() override;

    void Insert(int afterIndex, const std::string& text, std::uint32_t picture, int level,
                std::uint32_t number) override;
    void InsertChild(std::uint32_t parentNumber, const std::string& text, std::uint32_t picture,
                     std::uint32_t number) override;
    const COutlineItem* GetItem(int index) const override;
    void Toggle(int index) override;
    bool Contains(std::uint32_t number) const override;
    int LineCount() const override;

    COutlineListBox* List() const { return m_list; }

private:
    COutlineListBox* m_list = nullptr;
};

} // namespace vnt
