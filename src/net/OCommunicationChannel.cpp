/*
 * Keeps one current request and at most one unacknowledged frame on the line. Submit prepares a
 * filled request and either starts it or queues it; SendNext takes a frame from the current
 * request, and Acknowledged pulls the next one until the table has nothing left to choose.
 * Received frames go to the table and re-arm the countdown that Tick runs down. Filling or
 * submitting a request passes through EnsureConnected first, so these calls may open a dialog.
 * Disconnect closes the transport before Reset clears this state.
 */
#include "net/OCommunicationChannel.h"
#include "platform/TimerIds.h"

#include "net/ChannelUi.h"
#include "net/ConnectionSettings.h"
#include "net/MainFrameIndicators.h"
#include "platform/Log.h"
#include "platform/Prompts.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "platform/WindowMessages.h"

namespace vnt {

OCommunicationChannel::OCommunicationChannel(NetContext& net, ChannelUi& ui)
    : m_net(net), m_ui(ui), m_table(net) {}

OCommunicationChannel::~OCommunicationChannel() = default;

std::intptr_t OCommunicationChannel::OnSocketMessage(std::uint32_t, std::uintptr_t, std::intptr_t) {
    return 0;
}

void OCommunicationChannel::SendFrame(const OFrame&) {}

bool OCommunicationChannel::SendRaw(const std::uint8_t*, std::size_t) {
    return false;
}

void OCommunicationChannel::Dump(std::ostream& out) const {
    out << "connected: " << m_connected << "\nconnection state: " << m_state
        << "\ncurrent request: " << m_current << "\ncountdown: " << m_countdown
        << (m_countdownArmed ? " (armed)" : " (disarmed)") << '\n';
}

bool OCommunicationChannel::EnsureConnected() {
    if (m_connected) {
        return true;
    }
    // A first registration stops here with a message: the connect question is not asked and
    // Connect is not tried.
    if (m_net.settings.CurrentSignIn().firstRegistration) {
        m_net.prompts.ShowMessage(
            {NoWindow, {}, LoadString(ids::CertificationNeeded), PromptIcon::Exclamation, PromptButtons::Ok});
        return false;
    }
    const PromptAnswer answer = m_net.prompts.ShowMessage(
        {NoWindow, "Varneta", ConnectQuestion, PromptIcon::Question, PromptButtons::YesNo});
    if (answer != PromptAnswer::Yes) {
        return false;
    }
    const bool connected = Connect();
    if (connected && m_net.indicators != nullptr) {
        m_net.indicators->SetOnlineIndicator(true);
    }
    return connected;
}

bool OCommunicationChannel::Connect() {
    if (m_unusable) {
        return false;
    }
    if (m_connected) {
        return true;
    }
    m_ui.CloseOfflineReader();
    // The dialog's own success is not enough: the derived channel must also have called
    // SetConnected(true) by the time it returns.
    const bool certified = m_ui.RunConnectDialog(*this) && m_connected;
    if (certified) {
        m_net.memory.SignInConfirmed();
        std::string script;
        // With the main form room closed the script is "GO MAIN_FORM\nRETRIEVEMAIL\n"; with it
        // open, only the mail line runs.
        if (!m_ui.IsMainFormRoomOpen()) {
            script += MainFormScriptLine;
        }
        script += RetrieveMailScriptLine;
        m_ui.RunStartupScript(script);
        if (m_net.settings.ResumesWorkAfterCertification()) {
            m_net.queue.SetTimer(m_net.mainFrame, timers::Outbox, timers::OutboxDelayMs);
        }
    }
    // Also clears the flag when the transport came up but the dialog reported failure, so the two
    // cannot disagree afterwards.
    m_connected = certified;
    return certified;
}

void OCommunicationChannel::Disconnect() {
    // Close runs first, while the connected flag and the transport state still describe the live
    // connection; Reset wipes them.
    Close();
    Reset();
    if (m_net.indicators != nullptr) {
        m_net.indicators->SetOnlineIndicator(false);
        m_net.indicators->SetWaitingIndicator(false);
        // A transfer cut short by the disconnection must not leave "TRASF." showing.
        m_net.indicators->SetTransferIndicator(false);
    }
    m_net.queue.KillTimer(m_net.mainFrame, timers::Allowance);
    if (log::Enabled(log::Channel)) {
        log::Stream(log::Channel) << "disconnected\n";
    }
}

RequestHandle OCommunicationChannel::CreateRequest(int kind, int nameCode, unsigned priority) {
    return m_table.CreateRequest(kind, nameCode, priority);
}

RequestHandle OCommunicationChannel::AllocateRequest(int kind, int nameCode, unsigned priority) {
    // Unlike CreateRequest, this may ask the user to connect, and a refusal comes back as
    // NoRequest, which callers have to check for.
    if (!EnsureConnected()) {
        return ORequestTable::NoRequest;
    }
    return m_table.AllocateRequest(kind, nameCode, priority);
}

bool OCommunicationChannel::IsUsableHandle(RequestHandle handle) const {
    // Handle 0 is accepted besides the client handles; NoRequest from a failed allocation must not
    // get through, since the handle is cast to unsigned as a table index.
    return ORequestTable::IsClientHandle(handle) || handle == 0;
}

bool OCommunicationChannel::AddCommand(RequestHandle handle, std::string_view text) {
    if (!EnsureConnected() || !IsUsableHandle(handle)) {
        return false;
    }
    return m_table.Get(static_cast<unsigned>(handle)).AddCommand(text);
}

bool OCommunicationChannel::AddData(RequestHandle handle, const void* bytes, std::size_t count,
                                    std::uint8_t tag) {
    if (!EnsureConnected() || !IsUsableHandle(handle)) {
        return false;
    }
    return m_table.Get(static_cast<unsigned>(handle)).AddData(bytes, count, tag);
}

bool OCommunicationChannel::AddFile(RequestHandle handle, const std::filesystem::path& localPath,
                                    std::optional<std::string> name) {
    if (!EnsureConnected() || !IsUsableHandle(handle)) {
        return false;
    }
    // Without a name, a local path ending in "docs/letter.txt" is announced as "letter.txt"; the
    // folders are not sent.
    const std::string sentName = name ? *name : localPath.filename().string();
    return m_table.Get(static_cast<unsigned>(handle)).AddFile(localPath, sentName);
}

void OCommunicationChannel::Submit(RequestHandle handle, bool waitsForAnswer, std::uint32_t message,
                                   WindowHandle window) {
    if (!EnsureConnected() || !IsUsableHandle(handle)) {
        return;
    }
    ORequest& request = m_table.Get(static_cast<unsigned>(handle));
    if (waitsForAnswer) {
        if (m_net.indicators != nullptr) {
            m_net.indicators->SetWaitingIndicator(true);
        }
        // This allows for the wait until the first frame of an answer; from then on FrameReceived
        // restarts the countdown with the frame time-out.
        ArmCountdown(m_net.settings.RequestTimeout());
    }
    // Has to come before SendNext, which may ask the request for its first frame within this same
    // call.
    request.Prepare(waitsForAnswer, message, window);
    if (m_current == ORequestTable::NoRequest) {
        request.SetState(ORequest::Sending);
        SendNext(handle);
    } else {
        // Only a strictly higher priority takes over. With a current priority of 3, a new request
        // of 5 supplies the next frame after the acknowledgement, while another 3 waits for
        // ChooseNext. The frame already in flight is not interrupted.
        if (m_table.Get(static_cast<unsigned>(m_current)).GetPriority() < request.GetPriority()) {
            m_current = handle;
        }
        request.SetState(ORequest::Queued);
    }
    if (m_net.settings.Sound()) {
        m_ui.PlayDefaultSound();
    }
}

void OCommunicationChannel::SendNext(RequestHandle handle) {
    // NoRequest means "go on with the current request"; any other handle replaces it, even if the
    // line turns out to be busy below.
    if (handle != ORequestTable::NoRequest) {
        m_current = handle;
    } else if (m_current == ORequestTable::NoRequest) {
        return;
    }
    if (m_frameInFlight) {
        return;
    }
    std::unique_ptr<OFrame> frame = m_table.Get(static_cast<unsigned>(m_current)).NextFrame(m_current);
    // The current request has no frame to give, so the table picks another. If it finds none,
    // m_current stays NoRequest, which lets the next Submit start sending at once.
    if (!frame) {
        m_current = m_table.ChooseNext();
        if (m_current == ORequestTable::NoRequest) {
            return;
        }
        frame = m_table.Get(static_cast<unsigned>(m_current)).NextFrame(m_current);
        if (!frame) {
            return;
        }
    }
    if (m_frameObserver && m_connected)
        m_frameObserver->OnFrame(FrameDirection::Sent, *frame);
    // Set first: a failing write disconnects, and the reset clears it again.
    m_frameInFlight = true;
    SendFrame(*frame);
}

void OCommunicationChannel::Acknowledged() {
    // Cleared before SendNext, which would otherwise return without sending and leave the line
    // stalled.
    m_frameInFlight = false;
    SendNext(ORequestTable::NoRequest);
}

void OCommunicationChannel::FrameReceived(const OFrame& frame) {
    if (m_frameObserver)
        m_frameObserver->OnFrame(FrameDirection::Received, frame);
    m_table.FrameReceived(frame);
    // Every frame shows the server is alive, even one no request takes.
    ArmCountdown(m_net.settings.FrameTimeout());
}

void OCommunicationChannel::CompleteRequest(RequestHandle handle) {
    // Any slot of the table is valid here, not just client handles, because requests opened by the
    // server are completed this way too.
    if (handle >= 0 && handle < ORequestTable::Size) {
        m_table.Get(static_cast<unsigned>(handle)).Complete();
    }
}

std::optional<std::string> OCommunicationChannel::GetCommandText(RequestHandle handle) const {
    if (handle < 0 || handle >= ORequestTable::Size) {
        return std::nullopt;
    }
    return m_table.Get(static_cast<unsigned>(handle)).GetCommandText();
}

void OCommunicationChannel::Tick() {
    if (!m_countdownArmed) {
        return;
    }
    // ArmCountdown(3) fires on the third tick; a value of 0 or less fires on the next one.
    // Disarming before OnTimeout makes it fire once and lets the handler arm a new countdown that
    // survives.
    if (--m_countdown <= 0) {
        m_countdownArmed = false;
        OnTimeout();
    }
}

// Leaves m_unusable and the frame observer as they are: both outlast a single connection.
void OCommunicationChannel::Reset() {
    m_table.Reset();
    m_current = ORequestTable::NoRequest;
    m_frameInFlight = false;
    m_connected = false;
    m_state = Idle;
    m_countdownArmed = false;
}

void OCommunicationChannel::ArmCountdown(int seconds) {
    m_countdown = seconds;
    m_countdownArmed = true;
}

} // namespace vnt
