/*
 * Ties a menu item, a log and its window to a source of frames reached through m_attach. Open
 * creates the window on first use, attaches the log and shows the window; its Closed signal leads
 * to StopLogging, which detaches the log. m_logging keeps these calls paired, so opening an open
 * window does not attach twice.
 */
#include "app/ui/ProtocolLogRegistration.h"

#include <QAction>
#include <QMenu>

#include "app/ui/CMainFrame.h"
#include "app/ui/CProtocolLogWindow.h"
#include "app/ui/WindowListMenu.h"
#include "net/OCommunicationChannel.h"
#include "platform/qt/QtText.h"

namespace vnt {

ProtocolLogRegistration::ProtocolLogRegistration(QMenu& windowMenu, QWidget& owner, Attach attach)
    : m_owner(owner), m_attach(std::move(attach)) {
    windowMenu.addSeparator();
    m_action = windowMenu.addAction(ToQString(MenuText));
    m_action->setStatusTip(QStringLiteral("Mostra i frame inviati e ricevuti"));
    QObject::connect(m_action, &QAction::triggered, m_action, [this] { Open(); });
    m_log.SetListener([this](const ProtocolLogEntry&) {
        if (m_window)
            m_window->LogChanged();
    });
}

ProtocolLogRegistration::~ProtocolLogRegistration() {
    // Detaching comes first, because the log is a member and dies with this object. If the owner
    // has already deleted the window, the QPointer is null and the delete does nothing.
    StopLogging();
    m_log.SetListener({});
    delete m_window;
}

void ProtocolLogRegistration::Open() {
    if (!m_window) {
        m_window = new CProtocolLogWindow(m_log, &m_owner);
        QObject::connect(m_window, &CProtocolLogWindow::Closed, m_window, [this] { StopLogging(); });
    }
    if (!m_logging) {
        m_attach(&m_log);
        m_logging = true;
    }
    m_window->Refresh();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void ProtocolLogRegistration::StopLogging() {
    if (m_logging) {
        m_attach(nullptr);
        m_logging = false;
    }
}

std::unique_ptr<ProtocolLogRegistration> RegisterProtocolLog(CMainFrame& frame,
                                                             OCommunicationChannel& channel) {
    QMenu* windowMenu = WindowMenuOf(frame);
    if (!windowMenu)
        return nullptr;
    // The channel is captured by reference and must outlive the registration, whose destructor may
    // still call it.
    return std::make_unique<ProtocolLogRegistration>(
        *windowMenu, frame, [&channel](FrameObserver* observer) { channel.SetFrameObserver(observer); });
}

} // namespace vnt
