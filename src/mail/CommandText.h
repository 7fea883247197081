#pragma once

#include <string>
#include <string_view>

namespace vnt {

// A text argument of a command text: between double quotes, inner double
// quotes doubled.
std::string QuotedCommandText(std::string_view text);

} // namespace vnt
