#pragma once

#include <ostream>
#include <string_view>

namespace vnt::log {

// Diagnostic categories, off by default. VNT_LOG holds a comma-separated list
// of category names or prefixes ending in '*' ("vnt.net.*,vnt.script").
// Never write a password to a category.
inline constexpr std::string_view Frames = "vnt.net.frames";
inline constexpr std::string_view Channel = "vnt.net.channel";
inline constexpr std::string_view Script = "vnt.script";
inline constexpr std::string_view Store = "vnt.store";
inline constexpr std::string_view DialUp = "vnt.dialup";
inline constexpr std::string_view Server = "vntd";

bool Enabled(std::string_view category);
// The stream to write to when Enabled(category); a sink that drops everything otherwise.
std::ostream& Stream(std::string_view category);
// Tests and tools turn categories on without the environment.
void Enable(std::string_view pattern);

} // namespace vnt::log
