#pragma once

#include <QPointer>

#include <memory>
#include <vector>

#include "app/ActivityModel.h"
#include "app/ActivitySource.h"
#include "app/ui/CActivityWindow.h"

class QAction;
class QMenu;
class QWidget;

namespace vnt {

class CMainFrame;

// "Attività" in the window menu: the window of everything waiting to travel,
// over the sources given (mail outbox, download list...). The window reads
// the queues only while it is shown.
class ActivityRegistration final {
public:
    static constexpr const char* MenuText = "&Attivit\xE0";

    ActivityRegistration(QMenu& windowMenu, QWidget& owner,
                         std::vector<std::unique_ptr<ActivitySource>> sources);
    ~ActivityRegistration();
    ActivityRegistration(const ActivityRegistration&) = delete;
    ActivityRegistration& operator=(const ActivityRegistration&) = delete;

    void Open();
    QAction* Action() const { return m_action; }
    // Null until first opened.
    CActivityWindow* Window() const { return m_window; }
    ActivityModel& Model() { return m_model; }

private:
    QWidget& m_owner;
    std::vector<std::unique_ptr<ActivitySource>> m_sources;
    ActivityModel m_model;
    QAction* m_action = nullptr;
    // A child of the owner widget; deleted here when the registration goes first.
    QPointer<CActivityWindow> m_window;
};

// The activity window in the frame's window menu; null when the frame has none.
std::unique_ptr<ActivityRegistration>
RegisterActivityWindow(CMainFrame& frame, std::vector<std::unique_ptr<ActivitySource>> sources);

} // namespace vnt
