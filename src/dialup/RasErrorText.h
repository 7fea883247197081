#pragma once

#include <optional>
#include <string>

namespace vnt {

// The remote-access layer's text for an error code, nothing when the code is
// not one of its own.
std::optional<std::string> RasErrorText(int error);

} // namespace vnt
