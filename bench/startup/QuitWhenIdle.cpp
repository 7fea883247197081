// Preloaded into every program the start-up benchmark runs, so that each is
// stopped the same way: the application quits the first time its event loop
// has nothing left to do, that is once the main window is up and painted.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>

namespace {

void QuitAtFirstIdle() {
    // The dispatcher exists once the event loop runs; a zero timer is the
    // first thing that loop does.
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        QObject::connect(
            QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
            QCoreApplication::instance(), [] { QCoreApplication::quit(); }, Qt::SingleShotConnection);
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(QuitAtFirstIdle)
