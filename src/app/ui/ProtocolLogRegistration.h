#pragma once

#include <QPointer>

#include <functional>
#include <memory>

#include "app/ui/CProtocolLogWindow.h"
#include "net/ProtocolLog.h"

class QAction;
class QMenu;
class QWidget;

namespace vnt {

class CMainFrame;
class OCommunicationChannel;

// "Registro del protocollo" in the window menu. The log is off until the
// item is chosen: then the window opens and the channel's frames are logged
// until it is closed (its rows stay for the next opening).
class ProtocolLogRegistration final {
public:
    // Hands the log to the channel, or null to stop.
    using Attach = std::function<void(FrameObserver*)>;

    static constexpr const char* MenuText = "Registro del &protocollo";

    ProtocolLogRegistration(QMenu& windowMenu, QWidget& owner, Attach attach);
    ~ProtocolLogRegistration();
    ProtocolLogRegistration(const ProtocolLogRegistration&) = delete;
    ProtocolLogRegistration& operator=(const ProtocolLogRegistration&) = delete;

    void Open();
    bool IsLogging() const { return m_logging; }
    QAction* Action() const { return m_action; }
    // Null until first opened.
    CProtocolLogWindow* Window() const { return m_window; }
    ProtocolLog& Log() { return m_log; }

private:
    void StopLogging();

    QWidget& m_owner;
    Attach m_attach;
    ProtocolLog m_log;
    QAction* m_action = nullptr;
    // Owned by the owner widget as its child; deleted here when the registration goes first.
    QPointer<CProtocolLogWindow> m_window;
    bool m_logging = false;
};

// The log of the frame's channel, in the frame's window menu.
std::unique_ptr<ProtocolLogRegistration> RegisterProtocolLog(CMainFrame& frame,
                                                             OCommunicationChannel& channel);

} // namespace vnt
