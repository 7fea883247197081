#pragma once

#include <QObject>

class QMdiArea;
class QMenu;

namespace vnt {

class CMainFrame;

// The frame's window menu (the one holding "Cascade"), or null.
QMenu* WindowMenuOf(const CMainFrame& frame);

// The open windows at the end of the window menu, as MDI programs list them:
// a separator, then "&1 title", "&2 title"... with the active one checked;
// choosing one brings it forward (restored when it was an icon). Rebuilt
// each time the menu opens.
class WindowListMenu final : public QObject {
    Q_OBJECT
public:
    WindowListMenu(QMenu& menu, QMdiArea& area);

    // Windows past this many are not listed.
    static constexpr int Limit = 9;

private:
    void Rebuild();

    QMenu& m_menu;
    QMdiArea& m_area;
};

} // namespace vnt
