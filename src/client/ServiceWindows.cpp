#include "client/ServiceWindows.h"

#include "app/InterpreterSlot.h"
#include "app/ui/CMainFrame.h"
#include "forms/documents/ui/CSearchDialog.h"
#include "forms/documents/ui/NavigationRegistration.h"
#include "forms/model/ui/RoomFont.h"
#include "forms/run/DocumentOperations.h"
#include "forms/run/ScriptExecutor.h"
#include "forum/ui/ForumRegistration.h"
#include "net/OCommunicationChannel.h"
#include "platform/Document.h"
#include "platform/DocumentView.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "settings/OSettings.h"

namespace vnt {

namespace {

OCommunicationChannel& ChannelOf(ClientRun& run) {
    // Start makes the channel before the main frame and its windows.
    return *run.Channel();
}

} // namespace

ServiceWindows::ServiceWindows(ClientRun& run, OCommandParser& parser, InterpreterSlot& interpreter)
    : m_run(run), m_slot(interpreter), m_sender(ChannelOf(run), run.Frame()->Core().Handle()),
      m_items(run.Services().directories, m_sender), m_client(run), m_documents(run.App()),
      m_rooms(RoomServices{
          m_sender, m_target, [&run] { return run.Channel() && run.Channel()->IsConnected(); }, {}}),
      m_executor(std::make_unique<ScriptExecutor>(ExecutorServices{
          parser, m_sender, run.Services().prompts, &m_rooms, m_target, m_documents, m_client,
          run.Services().directories, DialogUnitsOf(RoomFont()),
          [&run]() -> std::optional<std::string> { return CSearchDialog::Run(run.Frame()); }})),
      m_interpreter(*m_executor), m_roomFrames(*run.Frame()->MdiArea(), run.Services().queue, m_items),
      m_roomTemplate(ids::RoomTemplate, static_cast<int>(DocumentKind::Room),
                     DocumentNameFromResource(LoadString(ids::RoomTemplate)), m_rooms.DocumentFactory(),
                     &m_roomFrames) {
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
            auto* downloads =
                dynamic_cast<DownloadDocument*>(run.App().GetDocumentOf(DocumentKind::DownloadManager));
            if (downloads)
                downloads->AddOfferedFile(id, name, size, show);
            return downloads != nullptr;
        },
        &frame,
    });
    m_documents.SetForums(m_forums.get());
    m_client.SetForums(m_forums.get());
    frame.Core().SetForumOutbox(
        {[this] { m_forums->OutboxSender().SendFirstOutboxMessage(); },
         [this](std::intptr_t lParam) { m_forums->OutboxSender().OnNotice(lParam); }});

    // In the table's order: room, navigator, primary services, forum.
    CClientApp& app = run.App();
    app.RegisterDocumentTemplate(m_roomTemplate);
    app.RegisterDocumentTemplate(m_navigation->ExplorerTemplate());
    app.RegisterDocumentTemplate(m_navigation->PrimaryTemplate());
    app.RegisterDocumentTemplate(m_forums->Template());
    frame.Core().AddCommandTarget(*m_navigation);
    frame.Core().AddCommandTarget(*m_forums);
    m_slot.Set(&m_interpreter);
}

ServiceWindows::~ServiceWindows() {
    m_slot.Set(nullptr);
    m_sender.SetEnding();
    if (CMainFrame* frame = m_run.Frame()) {
        frame->Core().RemoveCommandTarget(*m_navigation);
        frame->Core().RemoveCommandTarget(*m_forums);
        frame->Core().SetForumOutbox({});
    }
    m_documents.SetForums(nullptr);
    m_client.SetForums(nullptr);
    m_run.App().UnregisterDocumentTemplates();
    // The documents go while the executor, whose services their forms reach,
    // and the frame's area are still there.
    m_forums.reset();
    m_navigation.reset();
    m_roomTemplate.CloseAllDocuments();
}

void ServiceWindows::ShowMainFormRoom() {
    OCommunicationChannel* channel = m_run.Channel();
    if (!channel || !channel->IsConnected())
        return;
    if (CDocument* room = m_rooms.FindMainFormRoom())
        if (DocumentView* view = room->FirstView())
            view->ActivateFrame(ShowCommand::Normal);
}

RunWindowsFactory ServiceWindows::Factory(OCommandParser& parser, InterpreterSlot& interpreter) {
    return [&parser, &interpreter](ClientRun& run) -> std::unique_ptr<RunWindows> {
        return std::make_unique<ServiceWindows>(run, parser, interpreter);
    };
}

} // namespace vnt
