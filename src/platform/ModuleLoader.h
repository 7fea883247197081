#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vnt {

struct ModuleLoad {
    void* entry = nullptr;
    // Why no candidate could be loaded: each path with the loader's reason.
    std::string problem;
};

// The named entry point of the first of candidates that loads and carries
// it. A module found is kept loaded for the rest of the run: the libraries
// it brings may have static state and exit-time handlers of their own.
ModuleLoad LoadModuleEntry(const std::vector<std::filesystem::path>& candidates, const char* entryName);

// Where a module of ours is looked for: next to the executable, in the
// installed library folder, then in the build tree.
std::vector<std::filesystem::path> ModuleCandidates(const char* fileName);

// The entry point looked for in ModuleCandidates(fileName), or null after
// saying on stderr what cannot be done ("pictures cannot be shown") and why.
void* LoadModuleEntryOrExplain(const char* fileName, const char* entryName, const char* consequence);

} // namespace vnt
