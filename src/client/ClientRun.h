#pragma once

#include <functional>
#include <memory>

#include "app/CClientApp.h"
#include "app/ServiceCounters.h"
#include "app/SettingsConnection.h"
#include "app/ShellChannelUi.h"
#include "net/NetContext.h"
#include "net/OSocketLib.h"

namespace vnt {

class CMainFrame;
class ClientRun;
class DialUpConnection;
class OCommunicationChannel;

// The windows of the subsystems above the shell: made once the main frame and
// the channel exist, destroyed before the frame goes.
class RunWindows {
public:
    virtual ~RunWindows() = default;
};
using RunWindowsFactory = std::function<std::unique_ptr<RunWindows>(ClientRun&)>;

// What a run of the client is built from; each outlives the run.
struct ClientRunServices {
    Directories& directories;
    OSettings& settings;
    Prompts& prompts;
    MessageQueue& queue;
    CommandInterpreter& interpreter;
    DialUpConnection& dialUp;
};

// The objects of one run of the client, wired as the program needs them:
// the application object, the TCP/IP channel behind its adapter, the
// channel's user interface with the modal connect dialog, the socket binding
// and the network context whose indicators and window are the main frame's.
// main builds one; the end-to-end tests build their own over loopback.
class ClientRun {
public:
    explicit ClientRun(ClientRunServices services, ServiceCounters::Clock clock = SystemCalendarSeconds);
    ~ClientRun();
    ClientRun(const ClientRun&) = delete;
    ClientRun& operator=(const ClientRun&) = delete;

    // Called by Start as the main frame is created; without one the run has
    // the shell's windows only.
    void SetWindowsFactory(RunWindowsFactory factory) { m_windowsFactory = std::move(factory); }

    // The start-up sequence; showFrame false leaves the main frame hidden.
    // False when the program must not start.
    bool Start(bool showFrame);
    // Destroys the main frame (and with it the channel) and ends the run.
    void Stop();

    CClientApp& App() { return m_app; }
    CMainFrame* Frame() const { return m_frame.get(); }
    NetContext& Net() { return m_net; }
    ShellChannelUi& ChannelUi() { return m_channelUi; }
    // The TCP/IP channel the application owns; null outside Start and Stop.
    OCommunicationChannel* Channel() const { return m_channel; }
    RunWindows* Windows() const { return m_windows.get(); }
    const ClientRunServices& Services() const { return m_services; }

private:
    ClientRunServices m_services;
    ServiceCounters::Clock m_clock;
    CClientApp m_app;
    ShellChannelUi m_channelUi;
    SettingsConnection m_connection;
    OSocketLib m_sockets;
    NetContext m_net;
    std::unique_ptr<CMainFrame> m_frame;
    RunWindowsFactory m_windowsFactory;
    std::unique_ptr<RunWindows> m_windows;
    OCommunicationChannel* m_channel = nullptr;
    bool m_started = false;
};

} // namespace vnt
