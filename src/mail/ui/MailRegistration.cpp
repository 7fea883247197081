#include "mail/ui/MailRegistration.h"

#include <QMdiArea>

#include "mail/CMailDoc.h"
#include "mail/CMailMessageDoc.h"
#include "mail/ui/CAddressBookDialog.h"
#include "mail/ui/CMailFrame.h"
#include "mail/ui/CMailMessageView.h"
#include "mail/ui/CMailView.h"
#include "mail/ui/CUserSearchDialog.h"
#include "platform/CommandIds.h"
#include "platform/CommandState.h"
#include "platform/Directories.h"
#include "platform/DocTemplate.h"
#include "platform/DocumentView.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

namespace vnt {

// Makes the window of one kind: its frame in the main window's area with
// its view for the new document.
class MailRegistration::Frames final : public FrameFactory {
public:
    using Make = std::function<MdiChildFrame*(CDocument&)>;
    Frames(QMdiArea& area, Make make) : m_area(area), m_make(std::move(make)) {}

    bool CreateFrame(CDocTemplate&, CDocument& document) override {
        MdiChildFrame* frame = m_make(document);
        // The area takes ownership of the frame here, so the factory keeps no pointer and deletes
        // nothing.
        m_area.addSubWindow(frame);
        return true;
    }

private:
    QMdiArea& m_area;
    Make m_make;
};

MailRegistration::MailRegistration(MailEnvironment environment)
    : m_environment(std::move(environment)), m_downloads(m_environment.downloadList),
      m_windowServices{ComposeServices{m_environment.prompts, m_environment.directories, m_environment.sender,
                                       m_environment.connected, [this] { return Mailbox(); }},
                       *this, [this](QWidget* parent) { return RunAddressBook(parent); },
                       m_environment.messageFont} {
    MessageQueue& queue = m_environment.queue;
    m_mailboxFrames = std::make_unique<Frames>(m_environment.area, [&queue](CDocument& document) {
        auto* frame = new MdiChildFrame(queue);
        auto* view = new CMailView;
        document.AddView(*view);
        frame->SetView(view);
        frame->resize(640, 320);
        if (auto* mailbox = dynamic_cast<CMailDoc*>(&document))
            mailbox->SetChainWindow(frame->Handle());
        return frame;
    });
    m_messageFrames = std::make_unique<Frames>(m_environment.area, [this, &queue](CDocument& document) {
        auto* frame = new CMailFrame(queue);
        auto* view = new CMailMessageView(m_windowServices);
        document.AddView(*view);
        frame->SetView(view);
        return frame;
    });
    MailboxServices services{m_environment.sender,
                             m_environment.target,
                             m_environment.prompts,
                             m_environment.directories,
                             *this,
                             m_downloads,
                             m_environment.userName,
                             m_environment.downloadMailAtOnce,
                             NoWindow,
                             [this](const std::filesystem::path& file) {
                                 if (m_showForumMessageFile)
                                     m_showForumMessageFile(file);
                             }};
    const std::string name = DocumentNameFromResource(LoadString(ids::MailTemplate));
    m_mailbox = std::make_unique<CDocTemplate>(
        ids::MailTemplate, static_cast<int>(TargetKind::Mailbox), name,
        [services] { return std::make_unique<CMailDoc>(services); }, m_mailboxFrames.get());
    m_messages = std::make_unique<CDocTemplate>(
        ids::MailTemplate, static_cast<int>(TargetKind::None), name,
        [] { return std::make_unique<CMailMessageDoc>(); }, m_messageFrames.get());
}

// Closing happens while the members are still alive. Afterwards they are destroyed in reverse
// order of declaration, so the templates go before the factories whose raw pointers they hold.
MailRegistration::~MailRegistration() {
    // The documents go before the templates and the frame factories.
    m_messages->CloseAllDocuments();
    m_mailbox->CloseAllDocuments();
}

// The cast passes a null document on as null, so callers test the result before using it.
CMailDoc* MailRegistration::Mailbox() {
    return dynamic_cast<CMailDoc*>(m_mailbox->FirstOrNewDocument());
}

// A document with no view, or with a view of another class, is left out, so the list can be
// shorter than the template's own.
std::vector<CMailMessageView*> MailRegistration::MessageViews() const {
    std::vector<CMailMessageView*> views;
    for (CDocument* document : m_messages->Documents())
        if (auto* view = dynamic_cast<CMailMessageView*>(document->FirstView()))
            views.push_back(view);
    return views;
}

// Does nothing when a mailbox is already open, so a second call makes no second window. The
// document is opened with false and its frame is then shown minimised, without taking the
// activation.
void MailRegistration::OpenMailboxAtStartUp() {
    if (m_mailbox->FirstDocument())
        return;
    if (CDocument* document = m_mailbox->OpenNewDocument(false))
        if (DocumentView* view = document->FirstView())
            view->ActivateFrame(ShowCommand::MinimizedNoActivate);
}

// The six mail commands are enabled whatever the connection state. The list must match the cases
// in OnCommand, or a command would be enabled without a handler here, or handled but not enabled
// here.
bool MailRegistration::OnUpdateCommand(CommandState& state) {
    switch (state.Id()) {
    case cmd::Mailbox:
    case cmd::ComposeMail:
    case cmd::SendOutboxes:
    case cmd::FetchMail:
    case cmd::AddressBook:
    case cmd::UserList:
        state.Enable(true);
        return true;
    default:
        return false;
    }
}

// True means the command belongs here, not that it succeeded: cmd::Mailbox still returns true when
// no mailbox could be opened.
bool MailRegistration::OnCommand(std::uint32_t id) {
    switch (id) {
    case cmd::Mailbox:
        if (CMailDoc* mailbox = Mailbox())
            mailbox->Selected();
        return true;
    case cmd::ComposeMail:
        OpenNewMail({}, {}, {});
        return true;
    case cmd::SendOutboxes:
        SendOutboxes();
        return true;
    case cmd::FetchMail:
        if (CMailDoc* mailbox = Mailbox())
            mailbox->FetchAllMail();
        return true;
    case cmd::AddressBook:
        RunAddressBook(m_environment.dialogParent);
        return true;
    case cmd::UserList:
        RunUserSearch(m_environment.dialogParent);
        return true;
    default:
        return false;
    }
}

void MailRegistration::SendOutboxes() {
    // The forum callback is optional and runs even if the mailbox then fails to open.
    if (m_startForumOutbox)
        m_startForumOutbox();
    if (CMailDoc* mailbox = Mailbox()) {
        mailbox->UpdateAllViews(nullptr, mailhint::OutboxChanged);
        mailbox->SendNextOutboxMail(false);
    }
}

// Does nothing if the document or its view cannot be made. Refresh comes last so that it runs with
// the message, notice and mode all in place.
void MailRegistration::OpenMessage(MailMode mode, const OMailMessage& message, const std::string& notice) {
    CDocument* document = m_messages->OpenNewDocument(true);
    auto* view = document ? dynamic_cast<CMailMessageView*>(document->FirstView()) : nullptr;
    if (!view)
        return;
    view->Message() = message;
    view->SetNotice(notice);
    view->SetMode(mode);
    view->Refresh();
}

void MailRegistration::OpenNewMail(const std::string& recipient, const std::string& subject,
                                   const std::string& notice) {
    OMailMessage message;
    message.recipient = recipient;
    message.subject = subject;
    // userName is called without a test, so the environment must supply it, unlike serviceDomain,
    // which may be unset.
    message.sender = m_environment.userName();
    OpenMessage(MailMode::New, message, notice);
}

// The last sent mail is opened in New mode, like a freshly composed one, with the caller's notice.
void MailRegistration::ResendLastMail(const std::string& notice) {
    OMailMessage message;
    message.LoadLastSent(m_environment.directories, m_environment.prompts);
    OpenMessage(MailMode::New, message, notice);
}

void MailRegistration::ForwardUserQueryAnswer(const std::string& description, const std::string& userName) {
    // Answers that come after the dialog closed are dropped.
    if (m_userSearch)
        m_userSearch->AddSearchResult(description, userName);
}

std::optional<std::string> MailRegistration::RunUserSearch(QWidget* parent) {
    CUserSearchDialog dialog(m_environment.sender, parent);
    // exec() runs its own event loop, so query answers can reach ForwardUserQueryAnswer while this
    // call waits. The pointer refers to a local dialog and is cleared as soon as exec() returns,
    // before the dialog is destroyed.
    m_userSearch = &dialog;
    const bool chosen = dialog.exec() == QDialog::Accepted;
    m_userSearch = nullptr;
    if (!chosen)
        return std::nullopt;
    return dialog.ChosenUser();
}

// The callback lets the address book open a user search on top of itself, with the address book's
// window as parent. Without a serviceDomain function the dialog gets an empty domain.
std::optional<std::string> MailRegistration::RunAddressBook(QWidget* parent) {
    CAddressBookDialog dialog(
        m_environment.directories.ClientPath(AddressBook::FileName),
        m_environment.serviceDomain ? m_environment.serviceDomain() : std::string(), m_environment.prompts,
        [this](QWidget* owner) { return RunUserSearch(owner); }, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.SelectedAddress();
}

std::unique_ptr<MailRegistration> RegisterMailWindows(MailEnvironment environment) {
    return std::make_unique<MailRegistration>(std::move(environment));
}

} // namespace vnt
