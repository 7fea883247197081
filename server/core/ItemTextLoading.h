#pragma once

#include <string>
#include <string_view>

namespace vntd {

// A form's edit fields take their item number on creation but load the
// item's text only when the number is set again with a redraw. For each edit
// field of the form script that names an item, the lines that do so after the
// form: the room selected, then CTLNUMBER per field. Empty when there is none.
std::string ItemTextLoadingLines(std::string_view formScript);

} // namespace vntd
