/*
 * Builds the main window from the menu and toolbar tables and turns its actions into commands.
 * BuildMenu creates an action for each menu command and files it in m_actions, where the toolbar,
 * the check marks and SetCommandEnabled look it up. A triggered action reaches OnAction, which
 * handles window matters itself and passes other commands to MainFrameCore. The core also decides,
 * through event(), whether the window may close.
 */
#include "app/ui/CMainFrame.h"

#include <QAction>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

#include "app/CClientApp.h"
#include "app/MenuLayout.h"
#include "app/ui/CAboutDialog.h"
#include "app/ui/StatusPane.h"
#include "app/ui/ToolbarImages.h"
#include "app/ui/WindowListMenu.h"
#include "platform/CommandIds.h"
#include "platform/Resources.h"
#include "platform/qt/MdiArrange.h"
#include "platform/qt/QtText.h"

namespace vnt {

namespace {

// The texts whose width each status pane takes, in pane order.
constexpr std::array<const char*, StatusBarView::PaneCount> PaneSizingTexts = {
    "", "ATTESA", "ONLINE", "ERR", "000msg 000gg 00:00", "CAP", "NUM", "SCRL"};

} // namespace

CMainFrame::CMainFrame(CClientApp& app, ServiceCounters::Clock clock) : m_app(app) {
    setWindowTitle(QStringLiteral("Varneta"));
    m_mdi = new QMdiArea(this);
    m_mdi->setBackground(QColor(128, 128, 128));
    // With scroll bars the area never takes the minimum size of its rooms,
    // so tiling or a large room cannot make the main window grow; a room
    // beyond the edge is reached by scrolling.
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);

    // The menu comes first because BuildToolbar reuses its actions; a toolbar built earlier would
    // find none and stay without buttons.
    BuildMenu();
    BuildToolbar();
    BuildStatusBar();
    AddWindowKeys();
    resize(800, 560);

    // The core receives the frame itself, so it is made only when the panes and actions exist:
    // SetPaneText and SetPaneEnabled use their pane without a null check.
    m_core = std::make_unique<MainFrameCore>(app, *this, std::move(clock));
    m_core->UpdateIdle();
}

CMainFrame::~CMainFrame() {
    // The channel goes first: closing it may still switch the indicators.
    m_app.DestroyChannel();
    m_app.ForgetMainFrame();
    // The core goes while the frame's widgets still exist; they are deleted later, by the base
    // class destructors.
    m_core.reset();
}

QAction* CMainFrame::MakeAction(std::uint32_t command, const char* text) {
    // The shortcut after the tab becomes the action's own, which the menu
    // shows in its column; names read aloud carry only the text.
    const QString label = ToQString(text);
    // For example, "E&xit\tCtrl+Q" has its tab at 5: the first five characters become the label
    // and everything from position 6 the shortcut. A text without a tab is used whole and gets no
    // shortcut.
    const qsizetype tab = label.indexOf(QLatin1Char('\t'));
    auto* action = new QAction(tab >= 0 ? label.left(tab) : label, this);
    if (tab >= 0)
        action->setShortcut(QKeySequence(label.mid(tab + 1)));
    action->setData(static_cast<uint>(command));
    action->setStatusTip(ToQString(LoadString(command)));
    connect(action, &QAction::triggered, this, [this, command] { OnAction(command); });
    // One action per command: if a command stood in the menu twice, the later action would replace
    // the earlier one here, and lookups would reach only the later.
    m_actions[command] = action;
    return action;
}

void CMainFrame::BuildMenu() {
    // A std::function rather than a plain auto lambda, because the body calls itself by name for
    // nested popups.
    std::function<void(QMenu*, const std::vector<MenuItem>&)> fill = [&](QMenu* menu,
                                                                         const std::vector<MenuItem>& items) {
        for (const MenuItem& item : items) {
            if (item.IsSeparator()) {
                menu->addSeparator();
            } else if (item.IsPopup()) {
                QMenu* sub = menu->addMenu(ToQString(item.text));
                m_menus.push_back(sub);
                fill(sub, item.children);
            } else {
                menu->addAction(MakeAction(item.id, item.text));
            }
        }
    };
    for (const MenuItem& popup : MainMenu()) {
        QMenu* menu = menuBar()->addMenu(ToQString(popup.text));
        m_menus.push_back(menu);
        // Closing a menu ends its prompt, as leaving an item does.
        connect(menu, &QMenu::aboutToHide, this,
                [this] { m_panes[PromptPane]->SetPaneText(QString::fromLatin1(IdleText)); });
        fill(menu, popup.children);
        // The menu that gets the window list is recognised by its Cascade command, not by its
        // title or position.
        if (std::any_of(popup.children.begin(), popup.children.end(),
                        [](const MenuItem& item) { return item.id == cmd::Cascade; }))
            new WindowListMenu(*menu, *m_mdi);
    }
    // Both bars start out visible, so both marks start set. Setting a mark from code does not emit
    // triggered, so OnAction does not run here. The at() calls throw if the menu lacks either
    // command.
    for (std::uint32_t command : {cmd::ViewToolbar, cmd::ViewStatusBar}) {
        m_actions.at(command)->setCheckable(true);
        m_actions.at(command)->setChecked(true);
    }
}

void CMainFrame::BuildToolbar() {
    m_toolbar = new QToolBar(QStringLiteral("Standard"), this);
    m_toolbar->setObjectName(QStringLiteral("Standard"));
    m_toolbar->setIconSize(QSize(24, 24));
    addToolBar(Qt::TopToolBarArea, m_toolbar);

    std::vector<std::uint32_t> buttons;
    for (std::uint32_t slot : ToolbarSlots())
        if (slot != 0)
            buttons.push_back(slot);
    // Pictures are requested for the real buttons only, so their index runs apart from the slot
    // index: slots {A, 0, B} give two images, and B takes image 1.
    const std::vector<QIcon> images = ToolbarImages(buttons, *style());
    std::size_t image = 0;
    for (std::uint32_t slot : ToolbarSlots()) {
        if (slot == 0) {
            m_toolbar->addSeparator();
            continue;
        }
        // Every button repeats a menu item, whose text names it.
        QAction* action = Action(slot);
        // The index advances before the null check, so a slot without a menu action still uses up
        // its picture and the later buttons keep their own.
        const QIcon& icon = images.at(image++);
        if (!action)
            continue;
        action->setIcon(icon);
        m_toolbar->addAction(action);
        if (QWidget* button = m_toolbar->widgetForAction(action))
            button->installEventFilter(this); // the toolbar shows no tooltips
    }
    // The toolbar can also be hidden without the menu item, for instance from Qt's context menu
    // for toolbars, and the mark must follow. setChecked does not emit triggered, so this does not
    // loop back through OnAction.
    connect(m_toolbar, &QToolBar::visibilityChanged, this,
            [this](bool visible) { m_actions.at(cmd::ViewToolbar)->setChecked(visible); });
}

void CMainFrame::AddWindowKeys() {
    const auto add = [this](QList<QKeySequence> keys, std::function<void()> act) {
        auto* action = new QAction(this);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, std::move(act));
        // These actions stand in no menu; adding them to the window is what makes their shortcuts
        // work.
        addAction(action);
    };
    add({QKeySequence(Qt::Key_F10)}, [this] {
        // front() on an empty list would be undefined, hence the check.
        if (!menuBar()->actions().isEmpty())
            menuBar()->setActiveAction(menuBar()->actions().front());
    });
    add({QKeySequence(Qt::CTRL | Qt::Key_F6)}, [this] { m_mdi->activateNextSubWindow(); });
}

void CMainFrame::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setSizeGripEnabled(true);
    for (int pane = 0; pane < PaneCount; ++pane) {
        auto* widget =
            new StatusPane(QString::fromLatin1(PaneSizingTexts[static_cast<std::size_t>(pane)]), bar);
        m_panes[static_cast<std::size_t>(pane)] = widget;
        // The prompt pane has the only stretch factor and takes the width the others leave;
        // permanent widgets sit at the right end of the bar.
        if (pane == PromptPane)
            bar->addWidget(widget, 1);
        else
            bar->addPermanentWidget(widget);
    }
    m_panes[PromptPane]->SetPaneText(QString::fromLatin1(IdleText));
    // Lock-key states cannot be read portably; those panes stay empty.
    for (int pane : {CapsPane, NumPane, ScrollPane})
        m_panes[static_cast<std::size_t>(pane)]->SetPaneEnabled(false);
}

QAction* CMainFrame::Action(std::uint32_t command) const {
    auto found = m_actions.find(command);
    return found == m_actions.end() ? nullptr : found->second;
}

void CMainFrame::SetPaneText(int pane, const std::string& text) {
    if (pane >= 0 && pane < PaneCount)
        m_panes[static_cast<std::size_t>(pane)]->SetPaneText(ToQString(text));
}

void CMainFrame::SetPaneEnabled(int pane, bool enabled) {
    // Unlike SetPaneText, this leaves out pane 0, so the prompt cannot be disabled. Numbers
    // outside the range are ignored in both.
    if (pane > PromptPane && pane < PaneCount)
        m_panes[static_cast<std::size_t>(pane)]->SetPaneEnabled(enabled);
}

void CMainFrame::SetCommandEnabled(std::uint32_t command, bool enabled) {
    // Commands that have no menu item are ignored.
    if (QAction* action = Action(command))
        action->setEnabled(enabled);
}

bool CMainFrame::event(QEvent* event) {
    // Catches each request to close, including the Exit command, which calls close(). The type is
    // tested first, so events that arrive during construction, while m_core is still null, do not
    // touch it.
    if (event->type() == QEvent::Close && !m_core->MayEnd()) {
        event->ignore();
        return true;
    }
    // Returning true keeps the tip from QMainWindow, which would show it as a temporary message
    // and cover the prompt pane.
    if (event->type() == QEvent::StatusTip) {
        // Menu prompts go to pane 0; when a prompt ends the idle text returns.
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        m_panes[PromptPane]->SetPaneText(tip.isEmpty() ? QString::fromLatin1(IdleText) : tip);
        return true;
    }
    return QMainWindow::event(event);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip)
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::ShowAbout() {
    CAboutDialog about(this);
    about.exec();
}

// Lines up the minimized rooms in one row along the bottom edge, in the order of the subwindow
// list. In a viewport 500 high, icons of 160 by 30 land at y 470 and x 0, 160, 320.
void CMainFrame::ArrangeIcons() {
    int x = 0;
    for (QMdiSubWindow* window : m_mdi->subWindowList()) {
        if (!window->isMinimized())
            continue;
        window->move(x, m_mdi->viewport()->height() - window->height());
        x += window->width();
    }
}

void CMainFrame::OnAction(std::uint32_t command) {
    switch (command) {
    case cmd::Exit:
        close();
        return;
    case cmd::ViewToolbar:
        // A checkable action has already switched its mark when triggered arrives, so isChecked()
        // is the state the user wants, not the old one.
        m_toolbar->setVisible(m_actions.at(cmd::ViewToolbar)->isChecked());
        return;
    case cmd::ViewStatusBar:
        statusBar()->setVisible(m_actions.at(cmd::ViewStatusBar)->isChecked());
        return;
    case cmd::Cascade:
        CascadeInside(*m_mdi);
        return;
    case cmd::Tile:
        TileInside(*m_mdi);
        return;
    case cmd::ArrangeIcons:
        ArrangeIcons();
        return;
    case cmd::About:
        ShowAbout();
        return;
    default:
        m_core->OnCommand(command);
        m_core->UpdateIdle();
        return;
    }
}

} // namespace vnt
