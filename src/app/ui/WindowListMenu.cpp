/*
 * Lists the visible MDI subwindows at the end of a menu, building the list anew whenever the menu
 * is about to show. Each added action carries a marker property, by which the next rebuild finds
 * and removes it while leaving the menu's own items in place.
 */
#include "app/ui/WindowListMenu.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "app/ui/CMainFrame.h"
#include "platform/CommandIds.h"

namespace vnt {
namespace {

// Marks the actions this class adds, so a rebuild removes only those.
const char* const ListedProperty = "vntWindowListEntry";

} // namespace

QMenu* WindowMenuOf(const CMainFrame& frame) {
    QMenu* windowMenu = nullptr;
    for (QMenu* menu : frame.Menus())
        if (menu->actions().contains(frame.Action(cmd::Cascade)))
            windowMenu = menu;
    return windowMenu;
}

WindowListMenu::WindowListMenu(QMenu& menu, QMdiArea& area) : QObject(&menu), m_menu(menu), m_area(area) {
    connect(&m_menu, &QMenu::aboutToShow, this, [this] { Rebuild(); });
}

void WindowListMenu::Rebuild() {
    // actions() returns a list by value, so removing from the menu does not disturb this loop.
    for (QAction* action : m_menu.actions())
        if (action->property(ListedProperty).toBool()) {
            m_menu.removeAction(action);
            // removeAction only detaches the action; the object itself is deleted later, from the
            // event loop.
            action->deleteLater();
        }
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : m_area.subWindowList())
        if (!window->isHidden())
            windows.append(window);
    // Leaving before the separator is added keeps a menu without windows from ending in a stray
    // line.
    if (windows.isEmpty())
        return;
    QAction* separator = m_menu.addSeparator();
    separator->setProperty(ListedProperty, true);
    int number = 0;
    for (QMdiSubWindow* window : windows) {
        if (++number > Limit)
            break;
        QString title = window->windowTitle();
        // A single ampersand would be taken as a shortcut marker, so "R&D" becomes "R&&D" and is
        // shown as "R&D".
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = m_menu.addAction(QStringLiteral("&%1 %2").arg(number).arg(title));
        action->setProperty(ListedProperty, true);
        action->setCheckable(true);
        action->setChecked(window == m_area.activeSubWindow());
        connect(action, &QAction::triggered, this, [this, window] {
            // The window may have been closed since the list was built, so the captured pointer is
            // only compared until it is found among the open ones.
            if (!m_area.subWindowList().contains(window))
                return;
            if (window->isMinimized())
                window->showNormal();
            m_area.setActiveSubWindow(window);
        });
    }
}

} // namespace vnt
