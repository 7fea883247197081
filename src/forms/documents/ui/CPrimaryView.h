#pragma once

#include <array>
#include <cstdint>

#include "forms/documents/CPrimaryDoc.h"
#include "platform/qt/ViewWidget.h"

class QLabel;

namespace vnt {

class CPictureButton;
class CPictureListBox;

// The primary services window: the service's logo (bitmap 135) centred in
// its frame, the nine subject buttons and the lists "Servizi disponibili:"
// and "Annunci:" that the server fills. A click on a button runs its script,
// a double click on a line asks the server for the service or the item.
class CPrimaryView final : public ViewWidget, public CPrimaryDoc::Lists {
    Q_OBJECT
public:
    explicit CPrimaryView(QWidget* parent = nullptr);
    ~CPrimaryView() override;

    void OnInitialUpdate() override;

    void AddLine(CPrimaryDoc::List list, const std::string& text, const OListEntry& entry) override;
    void ClearLines(CPrimaryDoc::List list) override;
    const OListEntry* Entry(CPrimaryDoc::List list, int index) const override;

    CPictureListBox* ServicesList() const { return m_services; }
    CPictureListBox* NewsList() const { return m_news; }
    CPictureButton* SubjectButton(std::uint32_t id) const;
    QLabel* Logo() const { return m_logo; }

private:
    CPrimaryDoc* Document() const;
    CPictureListBox* ListOf(CPrimaryDoc::List list) const;

    QLabel* m_logo = nullptr;
    CPictureListBox* m_services = nullptr;
    CPictureListBox* m_news = nullptr;
    std::array<CPictureButton*, 9> m_buttons{};
};

} // namespace vnt
