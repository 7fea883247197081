#pragma once

#include <QObject>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;

namespace vnt {

class RecentFileList;

// The entries of the recent-file list in the "&File" menu, above the item
// they are placed before, followed by a separator; rebuilt by Refresh.
class RecentFilesMenu : public QObject {
public:
    using Open = std::function<void(const std::string& path)>;

    RecentFilesMenu(QMenu& menu, QAction* before, RecentFileList& list, Open open);

    void Refresh();

private:
    QMenu& m_menu;
    QAction* m_before;
    RecentFileList& m_list;
    Open m_open;
    std::vector<QAction*> m_actions;
};

} // namespace vnt
