#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vnt {

// The access-number file "vnt.phn" of the client directory: section VNTPHONES
// with keys PHONE1, PHONE2, ... whose values are access nodes.
inline constexpr const char* AccessNumberFileName = "vnt.phn";
inline constexpr std::string_view AccessNumberSection = "VNTPHONES";
inline constexpr unsigned FirstAccessNumberId = 33000;

// The service's own access nodes (string ids 33000-33017), written to a
// missing file in this order.
const std::array<const char*, 18>& BuiltInAccessNumbers();
// The access number a key without a value stands for: the first node's.
std::string DefaultAccessNumber();

// The nodes of the file in its order; a missing or empty file is created
// from the built-in list first. The file is created only when it has no
// keys at all, so a user's own list is never overwritten.
std::vector<std::string> LoadAccessNumbers(const std::filesystem::path& file);

// An access node: "prefix,number (name)" with an optional " PAP" mark.
struct AccessNode {
    std::string text;   // without the mark
    std::string prefix; // before the first comma
    std::string number; // from the comma to the blank before "("
    bool pap = false;
};
AccessNode ParseAccessNode(std::string_view node);

} // namespace vnt
