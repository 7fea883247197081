#pragma once

class QMdiArea;

namespace vnt {

// Tiling and cascading that keep every window inside the area's viewport:
// a window whose minimum size exceeds its place is moved back inside rather
// than past the edge, and the area never asks its parent for more room.
// Minimised windows stay where they are; maximised ones are restored first.
void TileInside(QMdiArea& area);
void CascadeInside(QMdiArea& area);

} // namespace vnt
