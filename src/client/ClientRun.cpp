#include "client/ClientRun.h"

#include "app/ChannelAdapter.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/ModalConnectDialog.h"
#include "net/OTcpIpChan.h"

namespace vnt {

ClientRun::ClientRun(ClientRunServices services, ServiceCounters::Clock clock)
    : m_services(services), m_clock(std::move(clock)),
      m_app(
          {services.directories, services.settings, services.prompts, services.queue, services.interpreter}),
      m_channelUi(m_app), m_connection(services.settings),
      m_sockets(services.queue, m_connection, services.dialUp), m_net{services.queue, services.prompts,
                                                                      m_connection, m_connection,
                                                                      services.directories} {
    m_channelUi.SetConnectDialog(ModalConnectDialog(m_net, [this]() -> QWidget* { return m_frame.get(); }));
}

ClientRun::~ClientRun() {
    Stop();
}

bool ClientRun::Start(bool showFrame) {
    StartupHooks hooks;
    // No phonebook library to load on this platform: the dial-up layer needs none.
    hooks.createChannel = [this]() -> std::unique_ptr<AppChannel> {
        auto channel = std::make_unique<OTcpIpChan>(m_net, m_channelUi, m_sockets);
        m_channel = channel.get();
        return std::make_unique<ChannelAdapter>(std::move(channel));
    };
    hooks.createMainFrame = [this, showFrame]() -> MainFrameCore* {
        m_frame = std::make_unique<CMainFrame>(m_app, m_clock);
        m_net.mainFrame = m_frame->Core().Handle();
        m_net.indicators = &m_frame->Core();
        // Shown before the service windows: the minimised ones open inside a
        // visible area, so showing the frame does not lay out their
        // captions once more.
        if (showFrame)
            m_frame->show();
        if (m_windowsFactory)
            m_windows = m_windowsFactory(*this);
        return &m_frame->Core();
    };
    m_started = true;
    return m_app.InitInstance(std::move(hooks));
}

void ClientRun::Stop() {
    if (!m_started)
        return;
    m_started = false;
    // The windows live in the frame's area and send through the channel.
    m_windows.reset();
    // The channel refers to the context, the socket binding and the channel
    // user interface: it goes with the frame, before any of them.
    m_frame.reset();
    m_channel = nullptr;
    m_app.DestroyChannel();
    m_net.indicators = nullptr;
    m_net.mainFrame = NoWindow;
    m_app.ExitInstance();
}

} // namespace vnt
