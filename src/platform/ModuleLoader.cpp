/*
 * Tries shared libraries in the order given and fetches one symbol from the first that has it.
 * Failures add up in one text, path by path, which the explaining wrapper prints to stderr when no
 * candidate served.
 */
#include "platform/ModuleLoader.h"

#include <dlfcn.h>

#include <cstdio>
#include <system_error>

namespace vnt {

ModuleLoad LoadModuleEntry(const std::vector<std::filesystem::path>& candidates, const char* entryName) {
    ModuleLoad result;
    for (const auto& path : candidates) {
        std::error_code error;
        if (!std::filesystem::exists(path, error)) {
            result.problem += path.string() + ": not found; ";
            continue;
        }
        // RTLD_NOW makes an unresolved symbol fail here, where the next candidate can still be
        // tried, not at a later call.
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            result.problem += path.string() + ": " + dlerror() + "; ";
            continue;
        }
        if (void* entry = dlsym(module, entryName)) {
            // The handle stays open because entry points into the module; dlclose could unmap that
            // code.
            result.entry = entry;
            result.problem.clear();
            return result;
        }
        result.problem += path.string() + ": no " + entryName + "; ";
        dlclose(module);
    }
    // Each reason ends in "; ", cut here from the last one; with no candidates the text is empty
    // and the subtraction would wrap.
    if (result.problem.size() >= 2)
        result.problem.resize(result.problem.size() - 2);
    return result;
}

std::vector<std::filesystem::path> ModuleCandidates(const char* fileName) {
    std::vector<std::filesystem::path> candidates;
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        candidates.push_back(executable.parent_path() / fileName);
    candidates.push_back(std::filesystem::path(VNT_INSTALLED_LIB_DIR) / fileName);
    candidates.push_back(std::filesystem::path(VNT_BUILD_LIB_DIR) / fileName);
    return candidates;
}

void* LoadModuleEntryOrExplain(const char* fileName, const char* entryName, const char* consequence) {
    const ModuleLoad load = LoadModuleEntry(ModuleCandidates(fileName), entryName);
    if (load.entry == nullptr)
        std::fprintf(stderr, "vnt: %s, %s is missing (%s)\n", consequence, fileName, load.problem.c_str());
    return load.entry;
}

} // namespace vnt
