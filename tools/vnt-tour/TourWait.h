#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <QString>
#include <QWidget>

namespace vnt {

// Lets Qt deliver and draw what is queued before a picture is taken.
void TourSettle();

// A dialog's control by its id ("control1000").
template <typename Widget> Widget* TourControl(QWidget& dialog, int id) {
    return dialog.findChild<Widget*>(QStringLiteral("control%1").arg(id));
}

// Waits until done() holds, up to the time a local service takes to answer,
// then lets Qt draw what the answer queued before a picture is taken.
bool TourWaitFor(const std::function<bool()>& done);

class CMainFrame;
class TourShooter;

// Runs what opens a modal dialog, takes its picture and closes it; seen
// tells whether a dialog came.
void TourShootModal(const std::function<void()>& open, TourShooter& shooter, const std::string& name,
                    bool& seen);
// The same for a command of the main frame.
void TourShootModal(CMainFrame& frame, std::uint32_t command, TourShooter& shooter, const std::string& name,
                    bool& seen);

// Sets the reason a tour step failed; always false.
bool TourFailed(std::string& reason, const std::string& what);

} // namespace vnt
