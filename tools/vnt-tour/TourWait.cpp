#include "TourWait.h"

#include <QApplication>
#include <QDeadlineTimer>

namespace vnt {
namespace {

// A local service answers within this.
constexpr int AnswerLimitMs = 10000;

} // namespace

bool TourWaitFor(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(AnswerLimitMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    // Whatever the answer queued (layout, pictures) is drawn before the picture.
    for (int round = 0; round < 5; ++round)
        QApplication::processEvents();
    return true;
}

bool TourFailed(std::string& reason, const std::string& what) {
    reason = what;
    return false;
}

} // namespace vnt
