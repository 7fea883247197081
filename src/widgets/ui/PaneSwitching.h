#pragma once

class QSplitter;

namespace vnt {

// F6 moves the focus to the next pane of a split window and Shift+F6 to the
// previous one, wrapping round, as keyboard users expect of split windows.
// The keys work anywhere inside the splitter's window; a pane takes the
// focus where it last had it, or at its first control that accepts it.
void InstallPaneSwitching(QSplitter& splitter);

} // namespace vnt
