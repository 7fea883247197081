#pragma once

#include <filesystem>
#include <string>

namespace vnt::test {

// The reference directory of compound files and what other readers make of a file.
std::string ReferenceCfb(const std::string& name);

// The storage and stream lines of a listing, in its order.
std::string ElementLines(const std::string& listing);
// The same lines cut to kind, path, size and SHA-256 and sorted: the form
// both outside readers below print, so their output compares with ours.
std::string ComparableLines(const std::string& listing);

struct CommandOutput {
    int status = -1;
    std::string text;
};
CommandOutput RunCommand(const std::string& command);

// Debian's python3-olefile, refusing what it counts as incorrect.
CommandOutput OlefileLines(const std::filesystem::path& file);
// libgsf's gsf list for the tree and gsf cat for every stream's bytes.
CommandOutput GsfLines(const std::filesystem::path& file);

} // namespace vnt::test
