#pragma once

#include "mail/CMailDoc.h"
#include "platform/qt/ViewWidget.h"

class QComboBox;
class QLabel;

namespace vnt {

class CPictureButton;
class CPictureListBox;

// The mailbox form: the folder combo box ("Varneta", "Posta arrivata",
// "Posta in partenza", "Messaggi Forum in partenza"), the list of messages
// with the sender (or recipient), date and subject, and the open, delete and
// fetch buttons. It refills its list on a folder change and on the
// document's hints for the folder it shows. Its widgets are built when it
// is first seen or asked for: the mailbox opens minimised at start-up.
class CMailView final : public ViewWidget {
    Q_OBJECT
public:
    explicit CMailView(QWidget* parent = nullptr);
    ~CMailView() override;

    void OnInitialUpdate() override;
    void OnUpdate(std::intptr_t hint, CObject* object) override;
    // The outbox chain: a completed "STOREMAIL" sends the next message.
    std::intptr_t OnWindowMessage(std::uint32_t message, std::uintptr_t wParam,
                                  std::intptr_t lParam) override;

    MailboxFolder Folder() const { return m_folder; }
    void SelectFolder(MailboxFolder folder);
    void OpenSelected();
    void DeleteSelected();

    QComboBox* FolderBox() const;
    CPictureListBox* List() const;
    QLabel* FirstHeader() const;
    CPictureButton* FetchButton() const;

private:
    CMailDoc* Document() const;
    void BuildContents() override;
    void ShowInitialFolder();
    void Fill();
    void PlaceHeaders();
    void AddRow(const MailRow& row);
    MailRow RowAt(int index) const;

    QComboBox* m_folders = nullptr;
    CPictureListBox* m_list = nullptr;
    QWidget* m_headers = nullptr;
    QLabel* m_firstHeader = nullptr;
    QLabel* m_dateHeader = nullptr;
    QLabel* m_subjectHeader = nullptr;
    CPictureButton* m_open = nullptr;
    CPictureButton* m_delete = nullptr;
    CPictureButton* m_fetch = nullptr;
    MailboxFolder m_folder = MailboxFolder::Server;
    // OnInitialUpdate came before the widgets: they show the first folder when built.
    bool m_initialUpdatePending = false;
};

} // namespace vnt
