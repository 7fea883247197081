#pragma once

#include <QColor>

class QWidget;

namespace vnt {

class OFormControl;

// How a control's window asks the room for its colours: statics (labels,
// frames, check buttons, pictures), edits and lists take the control's text
// and background colours, light grey meaning the room's own; other windows
// (push buttons, combo boxes) keep the system's colours.
enum class ColourRole { Static, Edit, List, System };

void ApplyControlColours(QWidget& widget, const OFormControl& control, ColourRole role, const QColor& room);

} // namespace vnt
