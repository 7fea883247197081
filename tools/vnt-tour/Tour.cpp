/*
 * Runs the whole tour and gathers its outcome in one TourResult. The shooter holds a reference to
 * that result, so a picture that cannot be written sets the reason there, and later saves do
 * nothing. The offline pictures come first, then a staged online state set straight on the frame's
 * core, and last, if asked for, the real connection with the caller's service windows in between.
 */
#include "Tour.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>

#include <system_error>

#include "TourConnection.h"
#include "TourShooter.h"
#include "app/ui/CAboutDialog.h"
#include "app/ui/CMainFrame.h"
#include "platform/WindowMessages.h"

namespace vnt {

namespace {

// Several rounds, because handling one event can queue others, such as a layout that then asks for
// a repaint.
void Settle() {
    for (int round = 0; round < 5; ++round)
        QApplication::processEvents();
}

QAction* FirstEnabledItem(QMenu& menu) {
    for (QAction* action : menu.actions())
        if (action->isEnabled() && !action->isSeparator())
            return action;
    return nullptr;
}

// The window with an open popup drawn where it pops up, as a user sees it.
QPixmap WindowWithPopup(CMainFrame& frame, QMenu& popup) {
    // A popup is a window of its own and does not appear in the frame's grab, so it is painted in
    // at its screen position turned into frame coordinates.
    QPixmap picture = frame.grab();
    QPainter painter(&picture);
    painter.drawPixmap(frame.mapFromGlobal(popup.pos()), popup.grab());
    return picture;
}

void TourMenus(CMainFrame& frame, TourShooter& shooter) {
    QMenuBar* bar = frame.menuBar();
    int index = 0;
    for (QAction* top : bar->actions()) {
        QMenu* menu = top->menu();
        if (!menu)
            continue;
        // Counts just the entries that have a menu, so the numbers in the file names run without
        // gaps.
        ++index;
        // popup() returns at once, where exec() would wait for a choice. The point is the entry's
        // bottom left corner, taken from bar to frame to screen coordinates.
        menu->popup(frame.mapToGlobal(bar->mapTo(&frame, bar->actionGeometry(top).bottomLeft())));
        if (QAction* first = FirstEnabledItem(*menu))
            menu->setActiveAction(first); // its prompt shows in pane 0
        Settle();
        // The mnemonic mark is dropped: a first menu "&File" gives "menu-1-File", and its submenus
        // add their own text after that.
        const std::string name =
            "menu-" + std::to_string(index) + "-" + top->text().remove(QLatin1Char('&')).toStdString();
        shooter.Save(WindowWithPopup(frame, *menu), name);
        for (QAction* item : menu->actions()) {
            QMenu* sub = item->menu();
            if (!sub)
                continue;
            menu->setActiveAction(item);
            sub->popup(menu->mapToGlobal(menu->actionGeometry(item).topRight()));
            Settle();
            QPixmap both = WindowWithPopup(frame, *menu);
            QPainter painter(&both);
            painter.drawPixmap(frame.mapFromGlobal(sub->pos()), sub->grab());
            // Ends the painting before the pixmap is saved, while the painter itself still lives
            // to the end of the block.
            painter.end();
            shooter.Save(both, name + "-" + item->text().remove(QLatin1Char('&')).toStdString());
            sub->hide();
        }
        menu->hide();
        Settle();
    }
}

} // namespace

TourResult RunTour(CMainFrame& frame, const std::filesystem::path& folder, const TourOptions& options) {
    TourResult result;
    std::error_code error;
    // A folder that already exists is no error here.
    std::filesystem::create_directories(folder, error);
    if (error) {
        result.reason = "cannot create " + folder.string() + ": " + error.message();
        return result;
    }
    TourShooter shooter(folder, result);

    frame.show();
    frame.Core().UpdateIdle();
    Settle();
    shooter.Save(frame.grab(), "main-offline");
    TourMenus(frame, shooter);

    {
        CAboutDialog about(&frame);
        about.show();
        Settle();
        shooter.Save(about.grab(), "about");
        about.close();
    }

    MainFrameCore& core = frame.Core();
    // No connection stands behind these values; they only light the indicators for the picture.
    core.SetOnlineIndicator(true);
    core.StartServiceCounters(12, 5400, 3);
    core.SetWaitingIndicator(true);
    core.HandleMessage(msg::RequestNotify, 42, 1);
    core.UpdateIdle();
    Settle();
    shooter.Save(frame.grab(), "main-online");
    shooter.Save(frame.statusBar()->grab(), "statusbar-online");

    // The staged state must be gone before the real connection: TourConnection reads the online
    // indicator to tell whether the client got online.
    core.HandleMessage(msg::RequestNotify, 0, 0);
    core.SetWaitingIndicator(false);
    core.ShowServiceCounters(false);
    core.SetOnlineIndicator(false);
    core.UpdateIdle();
    Settle();

    if (options.connect && result.reason.empty()) {
        std::string reason;
        // A reason the shooter has already set is kept, as it names the picture that failed.
        if (!TourConnection(frame, shooter, options.password, reason, options.whileConnected) &&
            result.reason.empty())
            result.reason = reason;
    }

    // Success is read from the reason alone, so a step that fails has to leave one.
    result.ok = result.reason.empty();
    return result;
}

} // namespace vnt
