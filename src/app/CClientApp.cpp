#include "CClientApp.h"

#include "ChannelRequest.h"
#include "MainFrameCore.h"
#include "app/settings/OSettings.h"
#include "platform/Directories.h"
#include "platform/FileAttributes.h"
#include "platform/Prompts.h"
#include "platform/Resources.h"

namespace vnt {

namespace {

// Window kinds whose documents exist in this build. The others come with
// their subsystems; until then their templates are not registered and their
// commands say so.
bool DocumentAvailable(DocumentKind) {
    return false;
}

constexpr unsigned ErrorTitle = 10006;
constexpr unsigned ChannelFailedText = 10016;

} // namespace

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
    m_releasePhonebook = std::move(hooks.releasePhonebookLibrary);

    // The TCP/IP stack's file stays read-only; a missing file is no error.
    SetReadOnlyArchive(m_services.directories.SocketIni());
    m_clientDirectory = m_services.directories.ClientDirectory();

    m_services.settings.Load();

    if (hooks.createChannel)
        m_channel = hooks.createChannel();
    if (!m_channel) {
        MessageBoxRequest box;
        box.title = LoadString(ErrorTitle);
        box.text = LoadString(ChannelFailedText);
        box.icon = PromptIcon::Stop;
        m_services.prompts.ShowMessage(box);
        return false;
    }

    m_executingRequest = nullptr;
    RegisterDocumentTemplates();

    m_mainFrame = hooks.createMainFrame ? hooks.createMainFrame() : nullptr;
    if (!m_mainFrame)
        return false;
    m_services.queue.SetTimer(m_mainFrame->Handle(), ChannelTimer, m_channel->TimerPeriodMs());
    m_services.queue.SetIdleHandler([this] { OnIdle(); });

    // The mailbox and the download manager open here once their documents exist.
    return true;
}

int CClientApp::ExitInstance() {
    m_services.queue.SetIdleHandler({});
    if (m_releasePhonebook)
        m_releasePhonebook();
    m_releasePhonebook = {};
    return 0;
}

void CClientApp::OnIdle() {
    if (m_channel)
        m_channel->OnIdle();
    if (m_mainFrame)
        m_mainFrame->UpdateIdle();
}

void CClientApp::RunReceivedCommand(int handle) {
    if (m_channel) {
        if (std::optional<std::string> text = m_channel->CommandText(handle)) {
            m_channelRequest = std::make_shared<ChannelRequest>(*m_channel, handle, std::move(*text));
            m_executingRequest = m_channelRequest.get();
        }
    }
    RunReceivedCommand();
}

void CClientApp::RunReceivedCommand() {
    if (m_mainFrame && (!m_channel || !m_channel->AnyRequestWaiting()))
        m_mainFrame->SetWaitingIndicator(false);
    ExecutingRequest* request = m_executingRequest;
    if (!request)
        return;
    // Keeps a channel request alive until its own completion, whatever runs meanwhile.
    std::shared_ptr<ChannelRequest> owned =
        m_channelRequest.get() == request ? m_channelRequest : std::shared_ptr<ChannelRequest>();
    m_services.interpreter.Run(request->CommandText(), [this, request, owned] {
        if (m_executingRequest == request)
            m_executingRequest = nullptr;
        if (owned && m_channelRequest == owned)
            m_channelRequest.reset();
        request->Complete();
    });
}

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
    AbandonExecutingRequest();
    m_channel.reset();
}

bool CClientApp::IsTemplateRegistered(DocumentKind kind) const {
    for (const DocumentTemplateInfo* info : m_registeredTemplates)
        if (info->kind == kind)
            return true;
    return false;
}

std::string CClientApp::AboutText() {
    return std::string("Client ") + "32 Bit - V. " + OSettings::ClientVersion;
}

void CClientApp::RegisterDocumentTemplates() {
    m_registeredTemplates.clear();
    for (const DocumentTemplateInfo& info : DocumentTemplateTable)
        if (DocumentAvailable(info.kind))
            m_registeredTemplates.push_back(&info);
}

} // namespace vnt
