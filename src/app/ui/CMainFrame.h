#pragma once

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <map>
#include <memory>

#include "app/MainFrameCore.h"
#include "app/StatusBarView.h"

class QAction;
class QMdiArea;
class QMenu;
class QToolBar;

namespace vnt {

class CClientApp;
class StatusPane;

// The application's one main window: the menu, the "Standard" toolbar, the
// MDI area and the eight-pane status bar. Its behaviour lives in
// MainFrameCore; this class draws it and turns widget events into commands.
// Destroying the frame gives up the communication channel.
class CMainFrame : public QMainWindow, public StatusBarView {
    Q_OBJECT
public:
    static constexpr const char* IdleText = "In attesa di richieste";

    explicit CMainFrame(CClientApp& app, ServiceCounters::Clock clock = SystemCalendarSeconds);
    ~CMainFrame() override;

    MainFrameCore& Core() { return *m_core; }
    QMdiArea* MdiArea() const { return m_mdi; }
    QToolBar* Toolbar() const { return m_toolbar; }
    StatusPane* Pane(int index) const { return m_panes.at(static_cast<std::size_t>(index)); }
    QAction* Action(std::uint32_t command) const;
    const std::vector<QMenu*>& Menus() const { return m_menus; }

    void SetPaneText(int pane, const std::string& text) override;
    void SetPaneEnabled(int pane, bool enabled) override;
    void SetCommandEnabled(std::uint32_t command, bool enabled) override;

    void ShowAbout();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenu();
    void BuildToolbar();
    void BuildStatusBar();
    // The keys of a window with rooms: F10 to the menu, Ctrl+F6 to the next
    // room. Ctrl+F4 and Ctrl+W are each room's own (its system menu's Close).
    void AddWindowKeys();
    QAction* MakeAction(std::uint32_t command, const char* text);
    void OnAction(std::uint32_t command);
    void ArrangeIcons();

    CClientApp& m_app;
    QMdiArea* m_mdi = nullptr;
    QToolBar* m_toolbar = nullptr;
    std::array<StatusPane*, PaneCount> m_panes{};
    std::map<std::uint32_t, QAction*> m_actions;
    std::vector<QMenu*> m_menus;
    std::unique_ptr<MainFrameCore> m_core;
};

} // namespace vnt
