/*
 * Shows one mail message in a window and carries its fields between OMailMessage and the widgets.
 * The constructor only builds and connects the widgets; Refresh then copies the message into them
 * and applies the mode, so message, mode and notice have to be set before it. Send, reply and save
 * first copy the controls back, so they work on what is on screen. Sending, choosing addresses and
 * opening reply windows go through the services object, which is held by reference and must
 * outlive the view.
 */
#include "mail/ui/CMailMessageView.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QVBoxLayout>

#include <ctime>

#include "mail/MailQuoting.h"
#include "mail/MessageFontSetting.h"
#include "mail/ui/CWordWrapEditView.h"
#include "mail/ui/MailBitmaps.h"
#include "mail/ui/MailWindowServices.h"
#include "mail/ui/print/MailPrintModule.h"
#include "platform/ModuleLoader.h"
#include "platform/Prompts.h"
#include "platform/qt/MdiChildFrame.h"
#include "platform/qt/QtText.h"
#include "widgets/ui/CPictureButton.h"
#include "widgets/ui/PaneSwitching.h"

namespace vnt {

namespace {

// The constructor walks the table by index and stores each widget in m_buttons under the same
// index. A row moved without its enum value would therefore put a picture and tip on another
// command. The array also compiles with too few rows, which leaves null names at its end.
struct ButtonInfo {
    const char* name;
    const char* tip;
    unsigned bitmap;
};

// In the order of CMailMessageView::Button.
constexpr std::array<ButtonInfo, CMailMessageView::ButtonCount> Buttons{{
    {"addressBook1038", "Rubrica", 200},
    {"send1052", "Invia", 197},
    {"reply1053", "Rispondi", 196},
    {"attach1055", "Allega un file", 198},
    {"save1057", "Salva", 199},
    {"close1054", "Chiudi", 194},
    {"print1056", "Stampa", 226},
}};
constexpr int ButtonSize = 40;

// The caption goes into the given column and the field into the next, so columns 0 and 2 make two
// pairs in a four-column grid. The buddy link ties the caption to its field for accessibility
// tools.
QLineEdit* AddField(QGridLayout* grid, int row, int column, const char* caption, const char* name, int limit,
                    QWidget* parent) {
    auto* label = new QLabel(ToQString(caption), parent);
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setMaxLength(limit);
    label->setBuddy(field);
    grid->addWidget(label, row, column);
    grid->addWidget(field, row, column + 1);
    return field;
}

// The result is local time in 14 characters, which fits both the 32-byte buffer and the date
// field's limit of 20. localtime_r fills the caller's struct instead of a shared static one.
std::string Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%d/%m/%y %H:%M", &local);
    return text;
}

// The pane keeps lines as Qt does; the message keeps CR LF.
QString ToPaneText(const std::string& text) {
    QString shown = ToQString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

// Expects bare LF line ends, as the pane gives them: "a\nb" becomes "a\r\nb". Text that already
// has CR LF would get a second CR.
std::string FromPaneText(const QString& text) {
    QString kept = text;
    kept.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return FromQString(kept);
}

QFont MessageFont(const std::string& setting) {
    const MessageFontFields parsed = ParseMessageFont(setting);
    QFont font(ToQString(parsed.face));
    // Qt refuses point sizes of zero or less, so with such a setting the font keeps its default
    // size.
    if (parsed.points > 0)
        font.setPointSize(parsed.points);
    // Qt font weights run from 1 to 1000; a setting of 0 becomes 1 and 1500 becomes 1000.
    font.setWeight(static_cast<QFont::Weight>(std::clamp(parsed.weight, 1, 1000)));
    font.setItalic(parsed.italic);
    return font;
}

} // namespace

CMailMessageView::CMailMessageView(MailWindowServices& services, QWidget* parent)
    : ViewWidget(parent), m_services(services) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Vertical, this);
    // Neither the form nor the text pane can be dragged down to nothing.
    m_splitter->setChildrenCollapsible(false);
    layout->addWidget(m_splitter);

    auto* form = new QWidget(m_splitter);
    form->setObjectName(QStringLiteral("mailForm104"));
    auto* formLayout = new QVBoxLayout(form);
    auto* buttons = new QHBoxLayout;
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        auto* button = new CPictureButton(form);
        button->setObjectName(QString::fromLatin1(Buttons[i].name));
        button->setToolTip(ToQString(Buttons[i].tip));
        button->setAccessibleName(button->toolTip()); // the picture says nothing to a screen reader
        button->setFixedSize(ButtonSize, ButtonSize);
        button->SetBitmap(MailBitmap(Buttons[i].bitmap));
        buttons->addWidget(button);
        m_buttons[i] = button;
    }
    buttons->addStretch();
    formLayout->addLayout(buttons);

    auto* grid = new QGridLayout;
    m_sender = AddField(grid, 0, 0, "Mittente:", "sender1007", 120, form);
    m_date = AddField(grid, 0, 2, "Data:", "date1003", 20, form);
    m_recipient = AddField(grid, 1, 0, "Destinatario:", "recipient1010", 120, form);
    m_subject = AddField(grid, 2, 0, "Oggetto:", "subject1008", 100, form);
    m_attachment = AddField(grid, 3, 0, "File:", "attachment1009", 100, form);
    // Sender and date are locked in every mode, which is why MoveControlsIntoMessage does not read
    // them back.
    m_sender->setReadOnly(true);
    m_date->setReadOnly(true);
    m_receipt = new QCheckBox(QStringLiteral("Ricevuta di ritorno"), form);
    m_receipt->setObjectName(QStringLiteral("receipt1104"));
    grid->addWidget(m_receipt, 1, 2, 1, 2);
    // Tab order follows creation, so without this call the check box would come after the File
    // field.
    setTabOrder(m_recipient, m_receipt); // drawn beside the recipient
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 1);
    formLayout->addLayout(grid);
    formLayout->addStretch();

    m_text = new CWordWrapEditView(m_splitter);
    // The font callback is optional and must be tested before it is called.
    m_text->setFont(MessageFont(m_services.messageFont ? m_services.messageFont() : std::string()));
    m_text->setMinimumHeight(20);
    m_text->setAccessibleName(QStringLiteral("Testo del messaggio")); // no caption on the form
    // Extra window height goes to the text pane, while the form keeps its own.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    InstallPaneSwitching(*m_splitter);

    connect(m_buttons[Send], &QPushButton::clicked, this, [this] { OnSend(); });
    connect(m_buttons[Reply], &QPushButton::clicked, this, [this] { OnReply(); });
    connect(m_buttons[AddressBook], &QPushButton::clicked, this, [this] { OnAddressBook(); });
    connect(m_buttons[Attach], &QPushButton::clicked, this, [this] { OnAttach(); });
    connect(m_buttons[Save], &QPushButton::clicked, this, [this] { OnSave(); });
    connect(m_buttons[Close], &QPushButton::clicked, this, [this] { CloseWindow(); });
    connect(m_buttons[Print], &QPushButton::clicked, this, [this] { OnPrint(); });
}

CMailMessageView::~CMailMessageView() = default;

// A message without a date gets the current time here, while one that has a date keeps it. The
// controls are filled before the mode is applied, so a notice box appears over a complete window.
void CMailMessageView::Refresh() {
    if (m_message.created.empty())
        m_message.created = Now();
    m_sender->setText(ToQString(m_message.sender));
    m_date->setText(ToQString(m_message.created));
    m_recipient->setText(ToQString(m_message.recipient));
    m_subject->setText(ToQString(m_message.subject));
    m_attachment->setText(ToQString(m_message.attachment));
    m_receipt->setChecked(m_message.returnReceipt);
    m_text->setPlainText(ToPaneText(m_message.text));
    SetUpForMode();
}

// This only hides and locks and never shows or unlocks anything, so a view is meant for one mode:
// a later Refresh in another mode would keep the earlier restrictions.
void CMailMessageView::SetUpForMode() {
    switch (m_mode) {
    // Mail that is only read keeps Reply, Save, Close and Print. The hidden receipt box still
    // holds the message's flag, so copying the controls back does not change it.
    case MailMode::Received:
    case MailMode::Stored:
        for (QLineEdit* field : {m_recipient, m_subject, m_attachment})
            field->setReadOnly(true);
        m_text->setReadOnly(true);
        for (const Button button : {Send, Attach, AddressBook})
            m_buttons[button]->hide();
        m_receipt->hide();
        m_text->setFocus();
        break;
    case MailMode::New:
    case MailMode::OutboxEdit:
        m_buttons[Reply]->hide();
        m_recipient->setFocus();
        break;
    case MailMode::ReplyToReceived:
    case MailMode::Reply:
        // A reply's recipient is fixed. Read-only stops typing but not setText, so the address
        // book button, which writes to this field, has to go as well. Subject and attachment stay
        // editable.
        m_recipient->setReadOnly(true);
        m_buttons[Reply]->hide();
        m_buttons[AddressBook]->hide();
        m_text->setFocus();
        break;
    }
    if (!m_notice.empty()) {
        MessageBoxRequest box;
        box.owner = Frame() ? Frame()->Handle() : NoWindow;
        box.text = m_notice;
        m_services.compose.prompts.ShowMessage(box);
    }
}

// Sender, date and kind are left out and keep their values in the message. Call this before using
// m_message, or edits made since Refresh are missed.
void CMailMessageView::MoveControlsIntoMessage() {
    m_message.recipient = FromQString(m_recipient->text());
    m_message.subject = FromQString(m_subject->text());
    m_message.attachment = FromQString(m_attachment->text());
    m_message.returnReceipt = m_receipt->isChecked();
    m_message.text = FromPaneText(m_text->toPlainText());
}

// The outcome's focus names the field the user should return to. Closing is the last step, so no
// widget is touched after the frame has been told to close.
void CMailMessageView::OnSend() {
    MoveControlsIntoMessage();
    const SendOutcome outcome = SendComposedMail(m_message, m_services.compose);
    if (outcome.focus == ComposeField::Attachment)
        m_attachment->setFocus();
    else if (outcome.focus == ComposeField::Recipient)
        m_recipient->setFocus();
    if (outcome.closeWindow)
        CloseWindow();
}

// Sender and recipient change places: mail from "a" to "b" gives a reply from "b" to "a". The
// reply starts as a blank message, so the attachment and receipt flag do not carry over, and its
// empty date is one that Refresh fills in. This window stays open.
void CMailMessageView::OnReply() {
    MoveControlsIntoMessage();
    OMailMessage reply;
    reply.sender = m_message.recipient;
    reply.recipient = m_message.sender;
    reply.subject = ReplySubject(m_message.subject);
    reply.text = QuoteReplyText(m_message.sender, m_message.text);
    m_services.windows.OpenMessage(m_mode == MailMode::Received ? MailMode::ReplyToReceived : MailMode::Reply,
                                   reply, {});
}

void CMailMessageView::OnAddressBook() {
    // An unset chooser counts as a cancelled choice: the recipient stays as it was and gets the
    // focus.
    const std::optional<std::string> address =
        m_services.chooseAddress ? m_services.chooseAddress(this) : std::nullopt;
    if (!address) {
        m_recipient->setFocus();
        return;
    }
    const QString current = m_recipient->text();
    // A chosen address is appended after a comma without a blank, so "a" followed by "b" gives
    // "a,b".
    m_recipient->setText(current.isEmpty() ? ToQString(*address)
                                           : current + QLatin1Char(',') + ToQString(*address));
    m_subject->setFocus();
}

void CMailMessageView::OnAttach() {
    FileDialogRequest dialog;
    dialog.owner = Frame() ? Frame()->Handle() : NoWindow;
    dialog.mustExist = true;
    dialog.filters = {{"Tutti i tipi", "*.*"},        {"File di testo", "*.txt"},
                      {"Documenti", "*.doc;*.cg"},    {"Immagini", "*.tif;*.gif;*.pcx"},
                      {"Posta elettronica", "*.mai"}, {"Messaggi di forum", "*.msg"},
                      {"File Mosaic (HTML)", "*.htm"}};
    // There is one attachment per message, so a new choice replaces the former one. Cancelling
    // leaves both the message and the field alone.
    if (const std::optional<std::string> path = m_services.compose.prompts.OpenFile(dialog)) {
        m_message.attachment = *path;
        m_attachment->setText(ToQString(*path));
    }
}

// The result is ignored because the window stays open either way; after a cancel the message still
// holds the edits just copied.
void CMailMessageView::OnSave() {
    MoveControlsIntoMessage();
    m_message.SaveToFileAsked(m_services.compose.prompts);
}

namespace {

// Printing is loaded with the first message printed; without its module the
// command does nothing, and stderr says why once.
PrintTextAsked PrintModule() {
    // The static is initialised on the first call only, so a null from a failed load is kept as
    // well and later prints do not try again. The cast is unchecked: the module's entry must have
    // exactly the PrintTextAsked signature.
    static const auto print = reinterpret_cast<PrintTextAsked>(LoadModuleEntryOrExplain(
        MailPrintModuleFileName, MailPrintModuleEntryName, "messages cannot be printed"));
    return print;
}

} // namespace

// Printing works on the text pane itself and not on m_message, so the controls need not be copied
// back first.
void CMailMessageView::OnPrint() {
    if (const PrintTextAsked print = PrintModule())
        print(*m_text, this);
}

void CMailMessageView::CloseWindow() {
    // A view without a frame has nothing to close.
    if (MdiChildFrame* frame = Frame())
        frame->close();
}

} // namespace vnt
