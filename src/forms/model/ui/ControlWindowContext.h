#pragma once

#include <QColor>

#include <cstdint>
#include <functional>

#include "forms/model/FormServices.h"

namespace vnt {

class ControlLabels;
class ItemCache;

// What the windows of a room's controls share: the item cache their
// pictures and texts come from, the room's background, its dialog units,
// and where they report what the user did (control id and notification
// code, delivered later as the room's command so that a script may close the
// room without pulling a widget from under its own handler).
struct ControlWindowContext {
    ItemCache& items;
    QColor roomBackground{192, 192, 192};
    DialogUnits units;
    std::function<void(int id, std::uint16_t notification)> notify;
    // The item picture's double click, which the form's command routing does
    // not carry to the control.
    std::function<void(int id)> doubleClickPicture;
    // Names the fields from the static texts before them, when set.
    ControlLabels* labels = nullptr;
};

// Notification codes of the system's controls, as the form routes them.
namespace notification {
inline constexpr std::uint16_t Clicked = 0;
inline constexpr std::uint16_t SelectionChanged = 1;
inline constexpr std::uint16_t DoubleClicked = 2;
} // namespace notification

} // namespace vnt
