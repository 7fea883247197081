#pragma once

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <set>
#include <vector>

class QAction;
class QWidget;

namespace vnt {

class CommandRouter;

// Idle-time command enabling for Qt actions. Each action carries its command
// id in data(); on every UpdateAll the router decides whether it is enabled
// (and its text and check mark), and triggering it runs the command.
class IdleCommandUpdater final : public QObject {
    Q_OBJECT
public:
    explicit IdleCommandUpdater(const CommandRouter& router, QObject* parent = nullptr);

    static void SetCommandId(QAction& action, std::uint32_t id);
    static std::uint32_t CommandIdOf(const QAction& action);

    // A menu bar, toolbar, menu or any widget whose actions (and submenus)
    // carry command ids.
    void Watch(QWidget& widget);
    // Called from the application's idle processing.
    void UpdateAll();

private:
    void UpdateActions(QWidget& widget, int depth);
    void Apply(QAction& action, std::uint32_t id);
    void Connect(QAction& action);

    const CommandRouter& m_router;
    std::vector<QPointer<QWidget>> m_watched;
    std::set<QAction*> m_connected;
};

} // namespace vnt
