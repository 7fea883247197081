/*
 * Builds one run's windows over its main frame and channel, joins them to each other, and takes
 * them down again. Script text comes in through the interpreter slot to m_interpreter and on to
 * m_executor, which acts through m_rooms, m_documents and m_client, while requests to the server
 * go out through the shared m_sender. The registrations reach one another by callbacks that look
 * up their target when called, so what matters is that the target exists by then. The frame and
 * the channel must both exist before construction. Teardown first cuts the ways in from outside,
 * then closes the documents, and last sends the requests that closing them gathered.
 */
#include "client/ServiceWindows.h"

#include "app/InterpreterSlot.h"
#include "app/ui/ActivityRegistration.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/ProtocolLogRegistration.h"
#include "client/ActivitySources.h"
#include "download/ui/CFileInfoDialog.h"
#include "download/ui/DownloadRegistration.h"
#include "forms/documents/CPrimaryDoc.h"
#include "forms/documents/ui/CSearchDialog.h"
#include "forms/documents/ui/NavigationRegistration.h"
#include "forms/model/ui/RoomFont.h"
#include "forms/run/DocumentOperations.h"
#include "forms/run/ScriptExecutor.h"
#include "forum/store/ForumMessageFile.h"
#include "forum/store/ui/OfflineReaderRegistration.h"
#include "forum/ui/ForumRegistration.h"
#include "mail/CMailDoc.h"
#include "mail/MailboxTypes.h"
#include "mail/OMailMessage.h"
#include "mail/ServiceMailDomain.h"
#include "mail/ui/MailRegistration.h"
#include "net/OCommunicationChannel.h"
#include "platform/Document.h"
#include "platform/DocumentView.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "settings/OSettings.h"
#include "viewers/ui/ViewerRegistration.h"

namespace vnt {

namespace {

// Precondition: the channel exists, since the pointer is dereferenced without a test. The
// connection callbacks below run at later moments and therefore test run.Channel() for null
// themselves.
OCommunicationChannel& ChannelOf(ClientRun& run) {
    // Start makes the channel before the main frame and its windows.
    return *run.Channel();
}

// The preferences are passed as callbacks rather than values, so a user name or font changed
// during the run is seen at the next call. They hold references to the settings and directories,
// which must live as long as the mail windows can call them.
MailEnvironment MailWindowsEnvironment(ClientRun& run, CommandSender& sender, CurrentTarget& target,
                                       std::function<CDloadDoc*()> downloadList) {
    const ClientRunServices& services = run.Services();
    OSettings& settings = services.settings;
    const Directories& directories = services.directories;
    return MailEnvironment{*run.Frame()->MdiArea(),
                           services.queue,
                           sender,
                           target,
                           services.prompts,
                           directories,
                           [&settings] { return settings.GetUserName(); },
                           [&settings] { return settings.DownloadMailAtStart(); },
                           [&settings] { return settings.MessageFont(); },
                           [&directories] { return ServiceMailDomain(directories); },
                           [&run] { return run.Channel() && run.Channel()->IsConnected(); },
                           run.Frame(),
                           std::move(downloadList)};
}

} // namespace

// The initialisers run in the order the header declares the members, and several depend on it:
// m_items takes m_sender, the executor takes the rooms, the documents and the client,
// m_interpreter dereferences m_executor, and m_roomTemplate takes the factory of m_rooms and the
// address of m_roomFrames. Moving a declaration in the header can hand over a member that is not
// yet built.
ServiceWindows::ServiceWindows(ClientRun& run, OCommandParser& parser, InterpreterSlot& interpreter)
    : m_run(run), m_slot(interpreter), m_sender(ChannelOf(run), run.Frame()->Core().Handle()),
      m_items(run.Services().directories, m_sender), m_client(run), m_documents(run.App()),
      m_rooms(RoomServices{
          m_sender, m_target, [&run] { return run.Channel() && run.Channel()->IsConnected(); }, {}}),
      m_executor(std::make_unique<ScriptExecutor>(ExecutorServices{
          parser, m_sender, run.Services().prompts, &m_rooms, m_target, m_documents, m_client,
          run.Services().directories, DialogUnitsSource([] { return DialogUnitsOf(RoomFont()); }),
          [&run]() -> std::optional<std::string> { return CSearchDialog::Run(run.Frame()); }})),
      m_interpreter(*m_executor), m_roomFrames(*run.Frame()->MdiArea(), run.Services().queue, m_items),
      m_roomTemplate(ids::RoomTemplate, static_cast<int>(DocumentKind::Room),
                     DocumentNameFromResource(LoadString(ids::RoomTemplate)), m_rooms.DocumentFactory(),
                     &m_roomFrames) {
    // The template is built from the document factory of m_rooms, so m_rooms can be given the
    // template only now, once both exist.
    m_rooms.SetTemplate(&m_roomTemplate);
    CMainFrame& frame = *run.Frame();
    m_navigation = RegisterNavigation(NavigationEnvironment{
        *frame.MdiArea(),
        run.Services().queue,
        {m_sender, m_target, *m_executor},
        run.Services().prompts,
        run.App().ClientDirectory(),
        &frame,
        [this] { ShowMainFormRoom(); },
    });

    // m_downloads is still null at this point because the download windows are registered further
    // down. The callback reads the member at each call and answers null until then.
    m_mail = RegisterMailWindows(MailWindowsEnvironment(run, m_sender, m_executor->State().target, [this] {
        return m_downloads ? m_downloads->Document() : nullptr;
    }));
    m_viewers = RegisterViewerWindows(ViewerEnvironment{*frame.MdiArea(), run.Services().prompts,
                                                        run.Services().settings, frame.Core().Handle()});
    // A script names a cached item by number. The item cache turns the number into a file path,
    // and the viewers choose by the format passed along.
    m_client.SetItemViewer([this](std::uint32_t number, std::int32_t format) {
        m_viewers->ViewFileByFormat(m_items.FindItemFile(number).path.string(), format);
    });
    m_client.SetFileInformationDialog(
        [&frame](const FileInformation& information) { CFileInfoDialog::Run(information, &frame); });
    m_downloads = RegisterDownloadWindows(DownloadEnvironment{
        *frame.MdiArea(), run.Services().queue, m_executor->State().target, run.Services().prompts,
        run.Services().directories, run.Services().settings.Profile(), ChannelOf(run), frame.Core().Handle(),
        &frame.Core(), [this](const std::string& path, const std::string& extension) {
            m_viewers->ViewFileByExtension(path, extension);
        }});

    m_messageStore = OpenForumMessageStore(run.Services().directories);
    m_forums = RegisterForumWindows(ForumEnvironment{
        *frame.MdiArea(),
        run.Services().queue,
        m_sender,
        m_target,
        *m_executor,
        run.Services().prompts,
        run.App().ClientDirectory(),
        frame.Core().Handle(),
        [&run] { return run.Channel() && run.Channel()->IsConnected(); },
        [&run] { return run.App().Settings().GetUserName(); },
        [&run](std::int32_t id, const std::string& name, std::int32_t, std::int32_t size, bool show) {
            // A null result stays null through dynamic_cast, so with no download manager document,
            // or one of another type, nothing is added and the caller gets false.
            auto* downloads =
                dynamic_cast<DownloadDocument*>(run.App().GetDocumentOf(DocumentKind::DownloadManager));
            if (downloads)
                downloads->AddOfferedFile(id, name, size, show);
            return downloads != nullptr;
        },
        &frame,
        m_messageStore.get(),
    });
    // The callback dereferences m_forums to show a stored message, which is why the reader is
    // registered after the forums and released before them.
    m_offlineReader = RegisterOfflineReader(OfflineReaderEnvironment{
        *frame.MdiArea(), run.Services().queue, run.Services().prompts, run.Services().directories,
        frame.Core().Handle(), [&frame] { return frame.Core().Indicators().Online(); },
        [this](const StoredMessage& m) { m_forums->ReadStoredMessage(m.number, m.record, m.text); }});
    m_documents.SetForums(m_forums.get());
    m_client.SetForums(m_forums.get());
    // The sender handles the notice first, so the mailbox views are refreshed from the outbox as
    // the completion left it. The mailbox may be closed, hence the null test; m_forums and m_mail
    // are not tested, so this hook has to be removed before either is released.
    frame.Core().SetForumOutbox({[this](std::intptr_t lParam) {
        m_forums->OutboxSender().OnNotice(lParam);
        // A completion changed the forum outbox the mailbox lists.
        if (lParam == 0)
            if (CMailDoc* mailbox = m_mail->Mailbox())
                mailbox->UpdateAllViews(nullptr, mailhint::OutboxChanged);
    }});
    // "Invia posta in casella" starts the forum outbox chain, then the mail's.
    m_mail->SetForumOutboxStart([this] { m_forums->OutboxSender().SendFirstOutboxMessage(); });
    // Needs m_mail, m_forums and m_viewers, since it sets callbacks on all three.
    ConnectMessageWindows(run.Services().prompts);

    // In the table's order: room, mailbox, navigator, download manager, primary services, forum,
    // mail message, offline reader.
    CClientApp& app = run.App();
    app.RegisterDocumentTemplate(m_roomTemplate);
    app.RegisterDocumentTemplate(m_mail->MailboxTemplate());
    app.RegisterDocumentTemplate(m_navigation->ExplorerTemplate());
    app.RegisterDocumentTemplate(m_downloads->Template());
    app.RegisterDocumentTemplate(m_navigation->PrimaryTemplate());
    app.RegisterDocumentTemplate(m_forums->Template());
    app.RegisterDocumentTemplate(m_mail->MessageTemplate());
    app.RegisterDocumentTemplate(m_offlineReader->Template());
    // The frame's core is given references to objects this class owns. A target added here needs
    // its matching RemoveCommandTarget in the destructor.
    frame.Core().AddCommandTarget(*m_navigation);
    frame.Core().AddCommandTarget(*m_forums);
    frame.Core().AddCommandTarget(*m_offlineReader);
    frame.Core().AddCommandTarget(*m_mail);
    m_client.SetMail(m_mail.get());
    frame.Core().AddCommandTarget(*m_downloads);
    frame.Core().AddCommandTarget(*m_viewers);
    frame.Core().SetTransferHooks(
        {[this](WindowHandle owner) { return m_downloads->MayStopTransfers(owner); },
         [this] { m_downloads->Restart(); }});
    m_protocolLog = RegisterProtocolLog(frame, ChannelOf(run));
    m_activity = RegisterActivityWindow(
        frame,
        ClientActivitySources(run.Services().directories, frame.Core(), *m_mail, *m_forums, *m_downloads,
                              [&run] { return run.Channel() && run.Channel()->IsConnected(); }));
    // The interpreter is published only after the windows are registered and connected, so a
    // script arriving through the slot finds the mail, forum and viewer services in place. The
    // start-up windows open after that.
    m_slot.Set(&m_interpreter);
    m_mail->OpenMailboxAtStartUp();
    m_downloads->OpenAtStartUp();
    run.ChannelUi().SetMainFormWindows(
        [this] { return m_rooms.FindMainFormRoom() != nullptr; },
        [this] {
            // Without an open primary document the cast gives null and there is nothing to clear.
            if (auto* primary = dynamic_cast<CPrimaryDoc*>(m_navigation->PrimaryTemplate().FirstDocument()))
                primary->ClearServerLines();
        });
}

// The order is the reverse of use: callers lose their pointers before the objects behind them go.
// The members not reset here, among them the message store, the protocol log and the viewers, go
// afterwards in reverse order of declaration, so the store outlasts the forum windows that hold
// its raw pointer.
ServiceWindows::~ServiceWindows() {
    m_slot.Set(nullptr);
    m_run.ChannelUi().SetMainFormWindows({}, {});
    // Must come before any window closes, so that the end-of-visit requests of the closing forms
    // are gathered instead of being sent one by one.
    m_sender.SetEnding();
    m_client.SetMail(nullptr);
    // The run may have no frame any more, and then there is nothing to unhook from.
    if (CMainFrame* frame = m_run.Frame()) {
        frame->Core().RemoveCommandTarget(*m_mail);
        frame->Core().RemoveCommandTarget(*m_navigation);
        frame->Core().RemoveCommandTarget(*m_forums);
        frame->Core().RemoveCommandTarget(*m_offlineReader);
        frame->Core().RemoveCommandTarget(*m_downloads);
        frame->Core().RemoveCommandTarget(*m_viewers);
        frame->Core().SetTransferHooks({});
        frame->Core().SetForumOutbox({});
    }
    m_documents.SetForums(nullptr);
    m_client.SetForums(nullptr);
    // Its sources act through the mail and download registrations.
    m_activity.reset();
    // Several of these templates are obtained from the registrations released below, so the
    // application has to drop them first.
    m_run.App().UnregisterDocumentTemplates();
    // The documents go while the executor, whose services their forms reach,
    // and the frame's area are still there.
    m_offlineReader.reset();
    // Follows the offline reader, whose callback uses the forums, and precedes the mail, whose
    // address book the forums borrow.
    m_forums.reset();
    m_mail.reset();
    m_navigation.reset();
    m_downloads.reset();
    // m_client is declared before m_viewers and so outlives it; clearing the callback keeps it
    // from reaching viewers that are gone.
    m_client.SetItemViewer({});
    m_client.SetFileInformationDialog({});
    m_roomTemplate.CloseAllDocuments();
    // Comes after the rooms have closed, because their closing requests are part of what is
    // gathered.
    m_sender.SendGathered();
}

void ServiceWindows::ConnectMessageWindows(Prompts& prompts) {
    m_mail->SetForumMessageFileViewer(
        [this](const std::filesystem::path& file) { m_forums->ShowMessageFile(file); });
    m_forums->SetAddressBook([this](QWidget* parent) { return m_mail->RunAddressBook(parent); });
    // A file that fails to load opens no message window. The prompts are captured by reference and
    // must remain alive while the viewers hold this opener.
    m_viewers->SetMessageFileOpeners({[this, &prompts](const std::string& path) {
                                          OMailMessage message;
                                          if (message.LoadFromFile(path, prompts))
                                              m_mail->OpenMessage(MailMode::Stored, message, {});
                                      },
                                      [this](const std::string& path) { m_forums->ShowMessageFile(path); }});
}

// The navigator's way back to the main form. It does nothing while offline, without such a room or
// when the room has no view; otherwise it activates the frame of the room's first view.
void ServiceWindows::ShowMainFormRoom() {
    OCommunicationChannel* channel = m_run.Channel();
    if (!channel || !channel->IsConnected())
        return;
    if (CDocument* room = m_rooms.FindMainFormRoom())
        if (DocumentView* view = room->FirstView())
            view->ActivateFrame(ShowCommand::Normal);
}

// The returned factory keeps references, so the parser and the slot must outlive both it and the
// windows it makes, whose destructor still writes to the slot.
RunWindowsFactory ServiceWindows::Factory(OCommandParser& parser, InterpreterSlot& interpreter) {
    return [&parser, &interpreter](ClientRun& run) -> std::unique_ptr<RunWindows> {
        return std::make_unique<ServiceWindows>(run, parser, interpreter);
    };
}

} // namespace vnt
