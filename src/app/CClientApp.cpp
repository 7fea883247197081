/*
 * Runs the application's start and end, and carries received command texts from the channel to the
 * interpreter. InitInstance creates the channel first and the main frame after it, then sets the
 * timer and idle handler that depend on them. A received command becomes the executing request,
 * runs in the interpreter and is completed through a callback that may come later, when another
 * request has taken its place or the channel has gone. Document templates are kept apart from
 * this, as a list sorted by table row.
 */
#include "app/CClientApp.h"
#include "platform/TimerIds.h"

#include "app/ChannelRequest.h"
#include "app/MainFrameCore.h"
#include "platform/Directories.h"
#include "platform/DocTemplate.h"
#include "platform/FileAttributes.h"
#include "platform/Prompts.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "settings/OSettings.h"

namespace vnt {

CClientApp::CClientApp(ClientAppServices services) : m_services(services) {}

CClientApp::~CClientApp() = default;

bool CClientApp::InitInstance(StartupHooks hooks) {
    if (hooks.loadPhonebookLibrary && !hooks.loadPhonebookLibrary()) {
        MessageBoxRequest box;
        box.text = "Impossibile trovare il file RNAPH.DLL";
        box.icon = PromptIcon::Stop;
        m_services.prompts.ShowMessage(box);
        return false;
    }
    // Kept only after the load step has passed, so ExitInstance does not release a library that
    // failed to load.
    m_releasePhonebook = std::move(hooks.releasePhonebookLibrary);

    // The TCP/IP stack's file stays read-only; a missing file is no error.
    SetReadOnlyArchive(m_services.directories.SocketIni());
    m_clientDirectory = m_services.directories.ClientDirectory();

    m_services.settings.Load();

    if (hooks.createChannel)
        m_channel = hooks.createChannel();
    if (!m_channel) {
        MessageBoxRequest box;
        box.title = LoadString(ids::TitleClientError);
        box.text = LoadString(ids::CannotOpenChannel);
        box.icon = PromptIcon::Stop;
        m_services.prompts.ShowMessage(box);
        return false;
    }

    m_executingRequest = nullptr;
    RegisterDocumentTemplates();

    m_mainFrame = hooks.createMainFrame ? hooks.createMainFrame() : nullptr;
    if (!m_mainFrame)
        return false;
    // Needs both the frame's handle and the channel's period, so it can only come after the two
    // have been created.
    m_services.queue.SetTimer(m_mainFrame->Handle(), timers::ChannelTick, m_channel->TimerPeriodMs());
    m_services.queue.SetIdleHandler([this] { OnIdle(); });

    // The mailbox and the download manager open here once their documents exist.
    return true;
}

int CClientApp::ExitInstance() {
    // The handler holds this object's address, so it is taken out before the rest is wound up.
    m_services.queue.SetIdleHandler({});
    if (m_releasePhonebook)
        m_releasePhonebook();
    // Emptied so that a second call does not release the library twice.
    m_releasePhonebook = {};
    return 0;
}

// Both are checked because the frame can be forgotten and the channel destroyed while idle calls
// still arrive.
void CClientApp::OnIdle() {
    if (m_channel)
        m_channel->OnIdle();
    if (m_mainFrame)
        m_mainFrame->UpdateIdle();
}

// When the channel has no text under the handle, the executing request stays as it was, and the
// overload without a handle works on that one.
void CClientApp::RunReceivedCommand(int handle) {
    if (m_channel) {
        if (std::optional<std::string> text = m_channel->CommandText(handle)) {
            m_channelRequest = std::make_shared<ChannelRequest>(*m_channel, handle, std::move(*text),
                                                                m_channel->DataBlocks(handle));
            m_executingRequest = m_channelRequest.get();
        }
    }
    RunReceivedCommand();
}

// The waiting indicator goes off only when no other request still waits, and this happens even if
// there is nothing to run.
void CClientApp::RunReceivedCommand() {
    if (m_mainFrame && (!m_channel || !m_channel->AnyRequestWaiting()))
        m_mainFrame->SetWaitingIndicator(false);
    // The pointer is kept locally because m_executingRequest may name another request by the time
    // the callback runs. For a request given through SetExecutingRequest owned stays empty, so its
    // owner must keep it alive until completion.
    ExecutingRequest* request = m_executingRequest;
    if (!request)
        return;
    // Keeps a channel request alive until its own completion, whatever runs meanwhile.
    std::shared_ptr<ChannelRequest> owned =
        m_channelRequest.get() == request ? m_channelRequest : std::shared_ptr<ChannelRequest>();
    // The members are cleared only if they still name this request: if a second one has replaced
    // the first, completing the first leaves the second in place. The captured owned keeps the
    // object alive after the reset, for the Complete call that follows.
    m_services.interpreter.RunAnswer(request->CommandText(), request->DataBlocks(), [this, request, owned] {
        if (m_executingRequest == request)
            m_executingRequest = nullptr;
        if (owned && m_channelRequest == owned)
            m_channelRequest.reset();
        request->Complete();
    });
}

// Concerns only a request read from the channel; one set from outside stays the executing request.
// The pointers are compared before the reset, while m_channelRequest still names the object.
void CClientApp::AbandonExecutingRequest() {
    if (!m_channelRequest)
        return;
    m_channelRequest->Abandon();
    if (m_executingRequest == m_channelRequest.get())
        m_executingRequest = nullptr;
    m_channelRequest.reset();
}

void CClientApp::RunClientScript(const std::string& script) {
    m_services.interpreter.Run(script, {});
}

void CClientApp::DestroyChannel() {
    // The request was built on this channel, so it is abandoned while the channel still exists.
    AbandonExecutingRequest();
    m_channel.reset();
}

// Takes the first free row with the template's resource and kind. Where several rows share both, a
// second template goes on to the next matching row; false means that none is left.
bool CClientApp::RegisterDocumentTemplate(CDocTemplate& docTemplate) {
    for (std::size_t row = 0; row < DocumentTemplateTable.size(); ++row) {
        const DocumentTemplateInfo& info = DocumentTemplateTable[row];
        if (info.resourceId != docTemplate.ResourceId() || static_cast<int>(info.kind) != docTemplate.Kind())
            continue;
        // Finds the place that keeps the list in row order: with rows 0 and 4 registered, a
        // template for row 2 goes between them.
        auto at = m_registeredTemplates.begin();
        while (at != m_registeredTemplates.end() && at->row < row)
            ++at;
        if (at != m_registeredTemplates.end() && at->row == row)
            continue; // the mail message and the offline reader share their resources with others
        m_registeredTemplates.insert(at, {row, &docTemplate});
        return true;
    }
    return false;
}

void CClientApp::UnregisterDocumentTemplates() {
    m_registeredTemplates.clear();
}

bool CClientApp::IsTemplateRegistered(DocumentKind kind) const {
    for (const RegisteredTemplate& registered : m_registeredTemplates)
        if (DocumentTemplateTable[registered.row].kind == kind)
            return true;
    return false;
}

std::vector<CDocTemplate*> CClientApp::DocumentTemplates() const {
    std::vector<CDocTemplate*> templates;
    for (const RegisteredTemplate& registered : m_registeredTemplates)
        templates.push_back(registered.docTemplate);
    return templates;
}

CDocument* CClientApp::GetDocumentOf(DocumentKind kind) {
    if (kind == DocumentKind::None)
        return nullptr;
    for (const RegisteredTemplate& registered : m_registeredTemplates)
        if (DocumentTemplateTable[registered.row].kind == kind)
            return registered.docTemplate->FirstOrNewDocument();
    return nullptr;
}

std::string CClientApp::AboutText() {
    return std::string("Client ") + "32 Bit - V. " + OSettings::ClientVersion;
}

void CClientApp::RegisterDocumentTemplates() {
    // The templates are made with their windows, which need the main frame's
    // area: they are registered as it is created, each in its row.
    m_registeredTemplates.clear();
}

} // namespace vnt
