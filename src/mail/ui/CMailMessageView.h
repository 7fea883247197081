#pragma once

#include <array>
#include <string>

#include "mail/MailboxTypes.h"
#include "mail/OMailMessage.h"
#include "platform/qt/ViewWidget.h"

class QCheckBox;
class QLineEdit;
class QSplitter;

namespace vnt {

class CPictureButton;
class CWordWrapEditView;
struct MailWindowServices;

// A mail message window's content: the header form ("Mittente:", "Data:",
// "Destinatario:", "Oggetto:", "File:", "Ricevuta di ritorno" and the seven
// buttons) above the word-wrapping text pane, split in two rows. The mode
// decides what may be edited and which buttons show.
class CMailMessageView final : public ViewWidget {
    Q_OBJECT
public:
    enum Button { AddressBook, Send, Reply, Attach, Save, Close, Print, ButtonCount };

    CMailMessageView(MailWindowServices& services, QWidget* parent = nullptr);
    ~CMailMessageView() override;

    OMailMessage& Message() { return m_message; }
    void SetNotice(std::string notice) { m_notice = std::move(notice); }
    void SetMode(MailMode mode) { m_mode = mode; }
    MailMode Mode() const { return m_mode; }
    // Moves the message into the controls and sets the window up for the mode.
    void Refresh();

    void OnSend();
    void OnReply();
    void OnAddressBook();
    void OnAttach();
    void OnSave();
    void OnPrint();

    QLineEdit* SenderField() const { return m_sender; }
    QLineEdit* DateField() const { return m_date; }
    QLineEdit* RecipientField() const { return m_recipient; }
    QLineEdit* SubjectField() const { return m_subject; }
    QLineEdit* AttachmentField() const { return m_attachment; }
    QCheckBox* ReceiptBox() const { return m_receipt; }
    CWordWrapEditView* TextPane() const { return m_text; }
    CPictureButton* ButtonOf(Button button) const { return m_buttons[button]; }

private:
    void MoveControlsIntoMessage();
    void SetUpForMode();
    void CloseWindow();

    MailWindowServices& m_services;
    OMailMessage m_message;
    std::string m_notice;
    MailMode m_mode = MailMode::New;
    QSplitter* m_splitter = nullptr;
    QLineEdit* m_sender = nullptr;
    QLineEdit* m_date = nullptr;
    QLineEdit* m_recipient = nullptr;
    QLineEdit* m_subject = nullptr;
    QLineEdit* m_attachment = nullptr;
    QCheckBox* m_receipt = nullptr;
    CWordWrapEditView* m_text = nullptr;
    std::array<CPictureButton*, ButtonCount> m_buttons{};
};

} // namespace vnt
