#pragma once

#include <QFont>

#include "forms/model/FormServices.h"

namespace vnt {

// The font of a room and of the controls that set none of their own: the
// dialogs' "MS Sans Serif" 8 pt, or the system's sans where that face is
// missing. The room's dialog base units are measured from it.
QFont RoomFont();

// Dialog base units of a font, measured as the system measures a dialog's
// font: bx is the average width of the 52 Latin letters, rounded, by the
// line height. Form positions in dialog units are x*bx/4 and y*by/8 pixels.
DialogUnits DialogUnitsOf(const QFont& font);

} // namespace vnt
