/*
 * Keeps a block of recent files in a menu, in front of a given action. Refresh replaces the whole
 * block, so it must be called again after the list changes.
 */
#include "app/ui/RecentFilesMenu.h"

#include <QAction>
#include <QMenu>

#include "app/RecentFileList.h"
#include "platform/qt/QtText.h"

namespace vnt {

RecentFilesMenu::RecentFilesMenu(QMenu& menu, QAction* before, RecentFileList& list, Open open)
    : QObject(&menu), m_menu(menu), m_before(before), m_list(list), m_open(std::move(open)) {
    Refresh();
}

void RecentFilesMenu::Refresh() {
    // An entry may be refreshing the menu from its own triggered signal.
    for (QAction* action : m_actions) {
        m_menu.removeAction(action);
        action->deleteLater();
    }
    m_actions.clear();
    const std::vector<std::string>& paths = m_list.Paths();
    for (std::size_t i = 0; i < paths.size(); ++i) {
        auto* action = new QAction(ToQString(RecentFileList::MenuText(i, paths[i])), &m_menu);
        action->setData(static_cast<uint>(RecentFileList::FirstCommand + i));
        // The handler keeps its own copy of the path, so it does not depend on the list staying
        // unchanged until the click.
        const std::string path = paths[i];
        connect(action, &QAction::triggered, this, [this, path] { m_open(path); });
        m_actions.push_back(action);
    }
    // The separator is stored with the entries so that the next Refresh removes it too; an empty
    // list gets none.
    if (!m_actions.empty()) {
        auto* separator = new QAction(&m_menu);
        separator->setSeparator(true);
        m_actions.push_back(separator);
    }
    m_menu.insertActions(m_before, QList<QAction*>(m_actions.begin(), m_actions.end()));
}

} // namespace vnt
