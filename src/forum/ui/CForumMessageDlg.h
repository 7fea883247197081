#pragma once

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

#include "forum/ForumMessageForm.h"
#include "forum/OForumMessage.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace vnt {

class CommandSender;
class CPictureButton;
class ForumOutbox;
class Prompts;

// What the message dialog needs; everything outlives it.
struct ForumMessageServices {
    CommandSender& sender;
    Prompts& prompts;
    const ForumOutbox& outbox;
    std::function<bool()> connected;
    std::function<std::string()> userName;
    // The address book in its choosing form: the address chosen, nothing
    // when cancelled. Without one the button only puts the focus back.
    std::function<std::optional<std::string>(QWidget* parent)> chooseAddress;
};

// "Messaggio di forum": reads, writes and answers one forum message. Send
// stores into the outbox in the offline modes or while not connected, else
// hands the message to the server; the checks of the recipient come first.
class CForumMessageDlg final : public QDialog {
    Q_OBJECT
public:
    CForumMessageDlg(ForumMessageServices services, QWidget* parent = nullptr);

    ForumMessageMode mode = ForumMessageMode::Compose;
    bool hideReply = false;
    bool news = false;
    OForumMessage message;

    // Fills the controls from the message and applies the mode; exec calls it.
    void Prepare();
    int exec() override;

    void Send();
    void Reply();
    void ChooseRecipient();
    void Save();

    QLineEdit* RecipientEdit() const { return m_recipient; }
    QLineEdit* SubjectEdit() const { return m_subject; }
    QPlainTextEdit* TextEdit() const { return m_text; }
    CPictureButton* SendButton() const { return m_send; }
    CPictureButton* ReplyButton() const { return m_reply; }

private:
    void TakeControls();

    ForumMessageServices m_services;
    QLineEdit* m_date = nullptr;
    QLineEdit* m_sender = nullptr;
    QLabel* m_recipientLabel = nullptr;
    QLineEdit* m_recipient = nullptr;
    QLineEdit* m_subject = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QLabel* m_forum = nullptr;
    QLabel* m_areaLabel = nullptr;
    QLabel* m_area = nullptr;
    QLabel* m_number = nullptr;
    QLabel* m_replyTo = nullptr;
    CPictureButton* m_send = nullptr;
    CPictureButton* m_reply = nullptr;
    CPictureButton* m_save = nullptr;
    CPictureButton* m_close = nullptr;
    CPictureButton* m_addressBook = nullptr;
    bool m_prepared = false;
};

} // namespace vnt
