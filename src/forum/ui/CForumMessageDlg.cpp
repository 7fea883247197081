#include "forum/ui/CForumMessageDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <ctime>

#include "forms/script/CommandSender.h"
#include "forum/ForumOutbox.h"
#include "forum/ForumPrompts.h"
#include "forum/StoreMessageCommand.h"
#include "forum/ui/ForumWidgets.h"
#include "platform/StringIds.h"
#include "platform/qt/QtText.h"
#include "widgets/ui/AccessibleLabel.h"
#include "widgets/ui/CPictureButton.h"
#include "widgets/ui/ShownServerText.h"

namespace vnt {

namespace {

// Counted in the edit's own characters, where a line break is one. TakeControls turns each break
// into two, so a full text with 100 breaks leaves with 30100 characters.
constexpr int MaxTextLength = 30000;

QLineEdit* Edit(QWidget* parent, const char* name, int limit) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // A limit of 0 keeps Qt's default length, as for the date; passing 0 on to setMaxLength would
    // leave no room for any text. The limit also cuts text put in with setText.
    if (limit > 0)
        edit->setMaxLength(limit);
    return edit;
}

} // namespace

CForumMessageDlg::CForumMessageDlg(ForumMessageServices services, QWidget* parent)
    : QDialog(parent), m_services(std::move(services)) {
    setWindowTitle(QStringLiteral("Messaggio di forum"));
    resize(520, 440);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_date = Edit(this, "date", 0);
    m_date->setReadOnly(true);
    m_sender = Edit(this, "sender", 20);
    m_sender->setReadOnly(true);
    m_recipient = Edit(this, "recipient", 20);
    m_subject = Edit(this, "subject", 100);
    m_forum = new QLabel(this);
    m_area = new QLabel(this);
    m_number = new QLabel(this);
    m_replyTo = new QLabel(this);
    m_recipientLabel = new QLabel(QStringLiteral("Destinatario:"), this);
    m_areaLabel = new QLabel(QStringLiteral("Area:"), this);
    SetLabelFor(*m_recipientLabel, *m_recipient);
    const auto caption = [](const char* text, QWidget& field) {
        return NewLabelFor(QString::fromLatin1(text), field);
    };
    grid->addWidget(caption("Data:", *m_date), 0, 0);
    grid->addWidget(m_date, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Forum:"), this), 0, 2);
    grid->addWidget(m_forum, 0, 3);
    grid->addWidget(caption("Mittente:", *m_sender), 1, 0);
    grid->addWidget(m_sender, 1, 1);
    grid->addWidget(m_areaLabel, 1, 2);
    grid->addWidget(m_area, 1, 3);
    grid->addWidget(m_recipientLabel, 2, 0);
    grid->addWidget(m_recipient, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Messaggio N."), this), 2, 2);
    grid->addWidget(m_number, 2, 3);
    grid->addWidget(caption("Oggetto:", *m_subject), 3, 0);
    grid->addWidget(m_subject, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Risposta a:"), this), 3, 2);
    grid->addWidget(m_replyTo, 3, 3);
    layout->addLayout(grid);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("text"));
    layout->addWidget(caption("Testo:", *m_text));
    layout->addWidget(m_text, 1);

    auto* buttons = new QHBoxLayout;
    m_send = MakeForumButton(this, "send", 197, "Invia");
    m_reply = MakeForumButton(this, "reply", 196, "Rispondi");
    m_save = MakeForumButton(this, "save", 199, "Salva");
    m_addressBook = MakeForumButton(this, "addressBook", 200, "Rubrica");
    m_close = MakeForumButton(this, "close", 194, "Chiudi");
    for (CPictureButton* button : {m_send, m_reply, m_save, m_addressBook})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(m_close);
    layout->addLayout(buttons);

    connect(m_send, &QPushButton::clicked, this, &CForumMessageDlg::Send);
    connect(m_reply, &QPushButton::clicked, this, &CForumMessageDlg::Reply);
    connect(m_save, &QPushButton::clicked, this, &CForumMessageDlg::Save);
    connect(m_addressBook, &QPushButton::clicked, this, &CForumMessageDlg::ChooseRecipient);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
        if (m_text->toPlainText().size() > MaxTextLength)
            m_text->setPlainText(m_text->toPlainText().left(MaxTextLength));
    });
}

void CForumMessageDlg::Prepare() {
    m_prepared = true;
    PrepareForDisplay(message, std::time(nullptr));
    const ForumMessageLayout layout = LayoutFor(mode, news, hideReply);
    if (layout.recipientIsEveryone)
        message.recipient = "tutti";
    m_date->setText(ToQString(message.date));
    m_sender->setText(ToQString(message.sender));
    m_recipient->setText(ToQString(message.recipient));
    m_subject->setText(ToQString(message.subject));
    // Message texts keep CR LF line ends; the edit shows plain line breaks.
    QString text = ShownServerText(message.text);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_text->setPlainText(text);
    m_forum->setText(ToQString(message.forum));
    m_area->setText(ToQString(message.area));
    m_number->setText(ToQString(message.numberText));
    m_replyTo->setText(ToQString(message.replyToText));

    m_recipient->setReadOnly(layout.recipientReadOnly);
    m_subject->setReadOnly(layout.subjectAndTextReadOnly);
    m_text->setReadOnly(layout.subjectAndTextReadOnly);
    m_send->setVisible(!layout.hideSend);
    m_reply->setVisible(!layout.hideReply);
    m_save->setVisible(!layout.hideSave);
    m_addressBook->setVisible(!layout.hideAddressBook);
    m_recipient->setVisible(!layout.hideRecipient);
    m_recipientLabel->setVisible(!layout.hideRecipient);
    m_areaLabel->setVisible(!layout.hideAreaLabel);
    if (layout.focusOnRecipient)
        m_recipient->setFocus();
    else
        m_text->setFocus();
}

int CForumMessageDlg::exec() {
    // A caller may run Prepare itself and then change the controls; exec keeps those changes. The
    // flag is not reset, so a second exec shows the controls as they were left.
    if (!m_prepared)
        Prepare();
    return QDialog::exec();
}

// Takes back the recipient, subject and text. Date, sender, forum, area and the numbers cannot be
// edited here and keep the values already in the message.
void CForumMessageDlg::TakeControls() {
    message.recipient = FromQString(m_recipient->text());
    message.subject = FromQString(m_subject->text());
    QString text = m_text->toPlainText();
    // Reverses the replacement made in Prepare: "a\nb" in the edit becomes "a\r\nb" in the
    // message.
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    message.text = FromQString(text);
}

// Works in three steps: take the controls, check the recipient, then store or send. Each failure
// returns before accept, leaving the dialog open, and a refused recipient gets the focus back for
// correction.
void CForumMessageDlg::Send() {
    TakeControls();
    switch (CheckRecipient(message.recipient)) {
    case RecipientCheck::InternetAddress:
        ShowClientMessage(m_services.prompts, ids::InternetAddressNotAllowed, PromptIcon::Information,
                          ids::TitleClientMessage);
        m_recipient->setFocus();
        return;
    case RecipientCheck::Invalid:
        ShowClientMessage(m_services.prompts, ids::InvalidAddress, PromptIcon::Exclamation,
                          ids::TitleClientWarning);
        m_recipient->setFocus();
        return;
    case RecipientCheck::Valid:
        break;
    }
    // An empty connected function counts as not connected.
    const bool connected = m_services.connected && m_services.connected();
    if (SendsToOutbox(mode, connected)) {
        if (!m_services.outbox.Save(message)) {
            ShowCannotSaveFile(m_services.prompts);
            return;
        }
        accept();
        return;
    }
    // The news flag goes along because the request is built from both the message and the kind of
    // forum.
    if (!m_services.sender.Send(StoreMessageRequest(message, news)))
        return;
    accept();
}

// A message marked noReply is refused with a notice before any dialog is made. Otherwise the
// answer runs as a nested modal dialog, and this one stays open beneath it whatever its result.
void CForumMessageDlg::Reply() {
    if (message.noReply != 0) {
        ShowClientMessage(m_services.prompts, ids::NoForumWriteRight, PromptIcon::Information,
                          ids::TitleClientMessage);
        return;
    }
    // The copied services refer to the same sender, prompts and outbox. The new dialog's fields
    // must be set before exec, since that is when its controls are filled.
    CForumMessageDlg reply(m_services, parentWidget());
    reply.mode = ReplyMode(mode);
    reply.news = news;
    reply.message = MakeReply(message, m_services.userName ? m_services.userName() : std::string());
    reply.exec();
}

void CForumMessageDlg::ChooseRecipient() {
    const std::optional<std::string> address =
        m_services.chooseAddress ? m_services.chooseAddress(this) : std::nullopt;
    if (!address) {
        m_recipient->setFocus();
        return;
    }
    m_recipient->setText(ToQString(*address));
    m_subject->setFocus();
}

// Writes what the controls show, edits included. They are taken before the file dialog opens, so
// the message field is up to date even when the user cancels; the dialog stays open in either
// case.
void CForumMessageDlg::Save() {
    TakeControls();
    FileDialogRequest request;
    request.title = "Salva messaggio";
    request.filters = {{"Messaggi di forum", "*.msg"}, {"Tutti i tipi", "*.*"}};
    std::optional<std::string> path = m_services.prompts.SaveFile(request);
    if (!path)
        return;
    std::filesystem::path file(*path);
    // Only a name without an extension is completed: "nota" becomes "nota.msg", while "nota.txt"
    // stays as typed.
    if (!file.has_extension())
        file += ".msg";
    if (!WriteForumMessageFile(file, message))
        ShowCannotSaveFile(m_services.prompts);
}

} // namespace vnt
