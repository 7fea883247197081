#pragma once

#include <filesystem>
#include <string>

#include "storage/CompoundFile.h"

namespace vnt::test {

// Our own listing of a file (opened for reading) or of an open file, or why it failed.
std::string ListingOf(const std::filesystem::path& path);
std::string ListingOf(const CompoundFile& file);

// A file of the reference directory of compound files.
std::string ReferenceCfb(const std::string& name);

// The storage and stream lines of a listing, in its order.
std::string ElementLines(const std::string& listing);
// The same lines cut to kind, path, size and SHA-256 and sorted: the form
// both outside readers below print, so their output compares with ours.
std::string ComparableLines(const std::string& listing);

// What the readers of other makers see in a file:
struct CommandOutput {
    int status = -1;
    std::string text;
};
CommandOutput RunCommand(const std::string& command);

// Debian's python3-olefile, refusing what it counts as incorrect; with
// checkTrees also every sibling tree that is not a red-black tree.
CommandOutput OlefileLines(const std::filesystem::path& file, bool checkTrees = true);
// libgsf's gsf list for the tree and gsf cat for every stream's bytes.
CommandOutput GsfLines(const std::filesystem::path& file);

} // namespace vnt::test
