/*
 * Adds a window-menu entry that opens one activity window, created on first use and brought to the
 * front after that. The registration owns the sources and the model that the window is built on,
 * so it has to outlive the window.
 */
#include "app/ui/ActivityRegistration.h"

#include <QAction>
#include <QMenu>

#include "app/ui/CMainFrame.h"
#include "app/ui/WindowListMenu.h"
#include "platform/qt/QtText.h"

namespace vnt {

ActivityRegistration::ActivityRegistration(QMenu& windowMenu, QWidget& owner,
                                           std::vector<std::unique_ptr<ActivitySource>> sources)
    : m_owner(owner), m_sources(std::move(sources)) {
    for (auto& source : m_sources)
        m_model.AddSource(*source);
    m_action = windowMenu.addAction(ToQString(MenuText));
    m_action->setStatusTip(QStringLiteral("Mostra la posta e i trasferimenti in attesa"));
    QObject::connect(m_action, &QAction::triggered, m_action, [this] { Open(); });
}

ActivityRegistration::~ActivityRegistration() {
    // The owner widget may already have destroyed its child; the QPointer is then null and the
    // delete does nothing. Otherwise the window goes here, before the model and the sources.
    delete m_window;
}

void ActivityRegistration::Open() {
    if (!m_window)
        m_window = new CActivityWindow(m_model, &m_owner);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

std::unique_ptr<ActivityRegistration>
RegisterActivityWindow(CMainFrame& frame, std::vector<std::unique_ptr<ActivitySource>> sources) {
    QMenu* windowMenu = WindowMenuOf(frame);
    if (!windowMenu)
        return nullptr;
    return std::make_unique<ActivityRegistration>(*windowMenu, frame, std::move(sources));
}

} // namespace vnt
