/*
 * Keeps Qt's event loop turning while a tour step waits for an answer or a modal dialog blocks its
 * caller. Pictures are taken after several event rounds, because handling one event can queue
 * others.
 */
#include "TourWait.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>

#include "TourShooter.h"
#include "app/ui/CMainFrame.h"

namespace vnt {
namespace {

// A local service answers within this.
constexpr int AnswerLimitMs = 10000;

} // namespace

void TourSettle() {
    for (int round = 0; round < 5; ++round)
        QApplication::processEvents();
}

bool TourWaitFor(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(AnswerLimitMs);
    while (!done()) {
        // Checked after done(), so a condition that already holds succeeds without waiting;
        // otherwise the limit is ten seconds.
        if (deadline.hasExpired())
            return false;
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    // Whatever the answer queued (layout, pictures) is drawn before the picture.
    for (int round = 0; round < 5; ++round)
        QApplication::processEvents();
    return true;
}

void TourShootModal(const std::function<void()>& open, TourShooter& shooter, const std::string& name,
                    bool& seen) {
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || seen)
            return;
        seen = true;
        for (int round = 0; round < 5; ++round)
            QApplication::processEvents();
        shooter.Save(dialog->grab(), name);
        // Rejecting ends the dialog's modal loop, which lets open() return.
        dialog->reject();
    });
    // Started before open(), which blocks while the dialog is up; the dialog's own loop delivers
    // the ticks.
    look.start();
    open();
}

void TourShootModal(CMainFrame& frame, std::uint32_t command, TourShooter& shooter, const std::string& name,
                    bool& seen) {
    TourShootModal([&frame, command] { frame.Core().OnCommand(command); }, shooter, name, seen);
}

// The fixed false lets callers set the reason and fail in one return expression.
bool TourFailed(std::string& reason, const std::string& what) {
    reason = what;
    return false;
}

} // namespace vnt
