/*
 * Keeps watched widgets' actions in step with the command router. Each UpdateAll walks the actions
 * and their submenus, asks the router for the state of every command id found, and copies it to
 * the action. The first visit also connects the action, so it runs nothing through here until an
 * update has reached it.
 */
#include "platform/qt/IdleCommandUpdater.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "platform/qt/QtText.h"
#include "platform/CommandRouter.h"

namespace vnt {
namespace {

// Menus nest only a few levels; the bound guards against a menu added to itself.
constexpr int MaximumMenuDepth = 8;

} // namespace

IdleCommandUpdater::IdleCommandUpdater(const CommandRouter& router, QObject* parent)
    : QObject(parent), m_router(router) {}

void IdleCommandUpdater::SetCommandId(QAction& action, std::uint32_t id) {
    action.setData(QVariant::fromValue(id));
}

std::uint32_t IdleCommandUpdater::CommandIdOf(const QAction& action) {
    bool ok = false;
    const std::uint32_t id = action.data().toUInt(&ok);
    // Zero stands for "no command", so an action with id 0 is skipped by updates and triggers.
    return ok ? id : 0;
}

void IdleCommandUpdater::Watch(QWidget& widget) {
    m_watched.emplace_back(&widget);
}

void IdleCommandUpdater::UpdateAll() {
    // Widgets deleted since the last pass leave null pointers, which must go before the loop
    // dereferences them.
    std::erase_if(m_watched, [](const QPointer<QWidget>& widget) { return widget.isNull(); });
    for (const QPointer<QWidget>& widget : m_watched)
        UpdateActions(*widget, 0);
}

void IdleCommandUpdater::UpdateActions(QWidget& widget, int depth) {
    if (depth > MaximumMenuDepth)
        return;
    for (QAction* action : widget.actions()) {
        if (QMenu* menu = action->menu())
            UpdateActions(*menu, depth + 1);
        if (const std::uint32_t id = CommandIdOf(*action))
            Apply(*action, id);
    }
}

void IdleCommandUpdater::Apply(QAction& action, std::uint32_t id) {
    Connect(action);
    CommandState state(id);
    m_router.Update(state);
    action.setEnabled(state.IsEnabled());
    // Text and check mark are touched only if the router supplied them.
    if (state.Text())
        action.setText(ToQString(*state.Text()));
    if (state.Check()) {
        action.setCheckable(true);
        action.setChecked(*state.Check() != 0);
    }
}

void IdleCommandUpdater::Connect(QAction& action) {
    // Updates repeat, and a second connection would run the command twice per trigger.
    if (!m_connected.insert(&action).second)
        return;
    QAction* pointer = &action;
    connect(pointer, &QAction::triggered, this, [this, pointer] {
        if (const std::uint32_t id = CommandIdOf(*pointer))
            m_router.Execute(id);
    });
    // Forgetting the address lets a new action allocated there be connected in its turn.
    connect(pointer, &QObject::destroyed, this, [this, pointer] { m_connected.erase(pointer); });
}

} // namespace vnt
