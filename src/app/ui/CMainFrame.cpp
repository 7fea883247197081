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

#include "app/ui/CAboutDialog.h"
#include "app/ui/StatusPane.h"
#include "app/ui/ToolbarImages.h"
#include "app/CClientApp.h"
#include "platform/CommandIds.h"
#include "app/MenuLayout.h"
#include "platform/Resources.h"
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
    setCentralWidget(m_mdi);

    BuildMenu();
    BuildToolbar();
    BuildStatusBar();
    resize(800, 560);

    m_core = std::make_unique<MainFrameCore>(app, *this, std::move(clock));
    m_core->UpdateIdle();
}

CMainFrame::~CMainFrame() {
    // The channel goes first: closing it may still switch the indicators.
    m_app.DestroyChannel();
    m_app.ForgetMainFrame();
    m_core.reset();
}

QAction* CMainFrame::MakeAction(std::uint32_t command, const char* text) {
    auto* action = new QAction(ToQString(text), this);
    action->setData(static_cast<uint>(command));
    action->setStatusTip(ToQString(LoadString(command)));
    // The window's own shortcut, shown after the tab in the menu text.
    const QString label = action->text();
    const qsizetype tab = label.indexOf(QLatin1Char('\t'));
    if (tab >= 0)
        action->setShortcut(QKeySequence(label.mid(tab + 1)));
    connect(action, &QAction::triggered, this, [this, command] { OnAction(command); });
    m_actions[command] = action;
    return action;
}

void CMainFrame::BuildMenu() {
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
    }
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
    const std::vector<QIcon> images = ToolbarImages(buttons, *style());
    std::size_t image = 0;
    for (std::uint32_t slot : ToolbarSlots()) {
        if (slot == 0) {
            m_toolbar->addSeparator();
            continue;
        }
        QAction* action = Action(slot);
        if (!action)
            action = MakeAction(slot, ""); // the browser button has no menu item
        action->setIcon(images.at(image++));
        m_toolbar->addAction(action);
        if (QWidget* button = m_toolbar->widgetForAction(action))
            button->installEventFilter(this); // the toolbar shows no tooltips
    }
    connect(m_toolbar, &QToolBar::visibilityChanged, this,
            [this](bool visible) { m_actions.at(cmd::ViewToolbar)->setChecked(visible); });
}

void CMainFrame::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setSizeGripEnabled(true);
    for (int pane = 0; pane < PaneCount; ++pane) {
        auto* widget =
            new StatusPane(QString::fromLatin1(PaneSizingTexts[static_cast<std::size_t>(pane)]), bar);
        m_panes[static_cast<std::size_t>(pane)] = widget;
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
    if (pane > PromptPane && pane < PaneCount)
        m_panes[static_cast<std::size_t>(pane)]->SetPaneEnabled(enabled);
}

void CMainFrame::SetCommandEnabled(std::uint32_t command, bool enabled) {
    if (QAction* action = Action(command))
        action->setEnabled(enabled);
}

bool CMainFrame::event(QEvent* event) {
    if (event->type() == QEvent::Close && !m_core->MayEnd()) {
        event->ignore();
        return true;
    }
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
        m_toolbar->setVisible(m_actions.at(cmd::ViewToolbar)->isChecked());
        return;
    case cmd::ViewStatusBar:
        statusBar()->setVisible(m_actions.at(cmd::ViewStatusBar)->isChecked());
        return;
    case cmd::Cascade:
        m_mdi->cascadeSubWindows();
        return;
    case cmd::Tile:
        m_mdi->tileSubWindows();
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
