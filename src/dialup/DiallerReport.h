#pragma once

#include <string_view>

namespace vnt {

// One output line of the user's dialler: "STATE n" reports a connection
// state, "ERROR n" a failure code (n decimal); anything else is commentary.
struct DiallerReport {
    enum class Kind { Other, State, Error };
    Kind kind = Kind::Other;
    unsigned value = 0;
};
DiallerReport ParseDiallerLine(std::string_view line);

} // namespace vnt
