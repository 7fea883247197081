#pragma once

#include <string>
#include <vector>

#include "forms/model/ControlWindow.h"

namespace vnt {

// Where a sorted list box or combo box puts a new line: after every line
// that does not sort after it, comparing without regard to letter case as
// the system's sorted lists do. Unsorted lists append.
int SortedPosition(const std::vector<ListEntry>& entries, const std::string& text, bool sorted);

} // namespace vnt
