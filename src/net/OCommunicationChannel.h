#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "net/FrameObserver.h"
#include "net/NetContext.h"
#include "net/ORequestTable.h"
#include "platform/TimerIds.h"
#include "wire/OFrame.h"

namespace vnt {

class ChannelUi;

// The one object through which the client talks to the server: it owns the
// request table, picks the request that sends the next frame, hands received
// frames to their requests, counts time-outs down on timer-1 ticks, connects
// (through the connect dialog) and disconnects. The transport comes from a
// derived channel through the virtual operations.
class OCommunicationChannel {
public:
    // Connection states of the transport.
    enum ConnectionState : int { Idle = 0, Certifying = 2, Certified = 3, ReachingAddressServer = 4 };

    OCommunicationChannel(NetContext& net, ChannelUi& ui);
    virtual ~OCommunicationChannel();
    OCommunicationChannel(const OCommunicationChannel&) = delete;
    OCommunicationChannel& operator=(const OCommunicationChannel&) = delete;

    virtual void OnIdle() {}
    // Period of the main frame's timer 1 in milliseconds.
    virtual unsigned GetTickInterval() const { return 1000; }
    virtual void OnTimeout() {}
    // Socket notifications relayed by the connect dialog and the main frame.
    virtual std::intptr_t OnSocketMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
    virtual void Close() {}
    // Starts connecting; socket notifications go to window until the data connection is up.
    virtual void OpenConnection(WindowHandle window) = 0;
    virtual void SendFrame(const OFrame& frame);
    virtual bool SendRaw(const std::uint8_t* bytes, std::size_t count);
    virtual void Dump(std::ostream& out) const;

    // Asks the user to connect when offline; false when that is refused or fails.
    bool EnsureConnected();
    bool Connect();
    void Disconnect();

    RequestHandle CreateRequest(int kind, int nameCode, unsigned priority);
    RequestHandle AllocateRequest(int kind, int nameCode, unsigned priority);
    bool AddCommand(RequestHandle handle, std::string_view text);
    bool AddData(RequestHandle handle, const void* bytes, std::size_t count, std::uint8_t tag);
    // name defaults to the file name and extension of localPath.
    bool AddFile(RequestHandle handle, const std::filesystem::path& localPath,
                 std::optional<std::string> name = {});
    void Submit(RequestHandle handle, bool waitsForAnswer, std::uint32_t message, WindowHandle window);
    // Sends the next frame unless one is in flight (then only a new current
    // request is noted); a frame stays in flight until Acknowledged.
    void SendNext(RequestHandle handle);
    // The server's acknowledgement of the frame in flight: the line is free.
    void Acknowledged();
    bool FrameInFlight() const { return m_frameInFlight; }
    void FrameReceived(const OFrame& frame);
    // Completes a request, e.g. the executing one once its received command has run.
    void CompleteRequest(RequestHandle handle);
    // The command text of a request's answer (the executing request of command 101).
    std::optional<std::string> GetCommandText(RequestHandle handle) const;
    bool AnyAwaitingAnswer() const { return m_table.AnyAwaitingAnswer(); }
    // Told of each data frame sent and received (the protocol log); null for none.
    void SetFrameObserver(FrameObserver* observer) { m_frameObserver = observer; }
    void Tick();
    void Reset();

    void ArmCountdown(int seconds);
    void DisarmCountdown() { m_countdownArmed = false; }
    bool CountdownArmed() const { return m_countdownArmed; }
    int Countdown() const { return m_countdown; }

    bool IsConnected() const { return m_connected; }
    bool IsUnusable() const { return m_unusable; }
    int GetConnectionState() const { return m_state; }
    int GetCurrentRequest() const { return m_current; }
    ORequestTable& Requests() { return m_table; }
    const ORequestTable& Requests() const { return m_table; }

    static constexpr const char* ConnectQuestion =
        "Il canale di comunicazione verso Varneta \xE8 chiuso.\nDesideri collegarti per portare a termine "
        "l'operazione richiesta?";
    static constexpr const char* MainFormScriptLine = "GO MAIN_FORM\n";
    static constexpr const char* RetrieveMailScriptLine = "RETRIEVEMAIL\n";

protected:
    void SetConnected(bool connected) { m_connected = connected; }
    void SetConnectionState(int state) { m_state = state; }
    NetContext& Net() { return m_net; }
    const NetContext& Net() const { return m_net; }
    ChannelUi& Ui() { return m_ui; }

private:
    bool IsUsableHandle(RequestHandle handle) const;

    NetContext& m_net;
    ChannelUi& m_ui;
    ORequestTable m_table;
    bool m_connected = false;
    bool m_frameInFlight = false;
    int m_state = Idle;
    bool m_unusable = false;
    RequestHandle m_current = ORequestTable::NoRequest;
    int m_countdown = 0;
    bool m_countdownArmed = false;
    FrameObserver* m_frameObserver = nullptr;
};

} // namespace vnt
