/*
 * Finds the picture codec module, loads it on first need and hands out its decoding function.
 * Candidate paths are tried in order until one loads and has the entry point, while the reasons
 * for the failures are gathered into one text. The outcome, good or bad, is then kept for the rest
 * of the run.
 */
#include "platform/PictureCodecLoader.h"

#include <dlfcn.h>

#include <cstdio>
#include <system_error>

namespace vnt {

PictureCodecLoad LoadPictureCodec(const std::vector<std::filesystem::path>& candidates) {
    PictureCodecLoad result;
    for (const auto& path : candidates) {
        std::error_code error;
        if (!std::filesystem::exists(path, error)) {
            result.problem += path.string() + ": not found; ";
            continue;
        }
        // Kept open for the rest of the run: the library has static state
        // and exit-time handlers of its own.
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            result.problem += path.string() + ": " + dlerror() + "; ";
            continue;
        }
        if (void* entry = dlsym(module, PictureCodecEntryName)) {
            result.decode = reinterpret_cast<VntDecodePicture>(entry);
            // Earlier candidates may have left their reasons here; they no longer matter once one
            // has worked.
            result.problem.clear();
            return result;
        }
        result.problem += path.string() + ": no " + PictureCodecEntryName + "; ";
        // A module without the entry point is of no use, so it is released before the next path is
        // tried.
        dlclose(module);
    }
    // Each reason ends in "; ", so the last two characters are cut from the finished text.
    if (result.problem.size() >= 2)
        result.problem.resize(result.problem.size() - 2);
    return result;
}

std::vector<std::filesystem::path> PictureCodecCandidates() {
    std::vector<std::filesystem::path> candidates;
    std::error_code error;
    // The link names the running program's own file, so a module lying beside it is preferred over
    // the installed and the build directory. When the link cannot be read, only those two remain.
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        candidates.push_back(executable.parent_path() / PictureCodecFileName);
    candidates.push_back(std::filesystem::path(VNT_INSTALLED_LIB_DIR) / PictureCodecFileName);
    candidates.push_back(std::filesystem::path(VNT_BUILD_LIB_DIR) / PictureCodecFileName);
    return candidates;
}

VntDecodePicture PictureCodec() {
    // The initialiser of a local static runs once, even with several threads calling. A failed
    // load is therefore reported a single time and not retried, and later callers get null again.
    static const VntDecodePicture codec = [] {
        const PictureCodecLoad load = LoadPictureCodec(PictureCodecCandidates());
        if (load.decode == nullptr)
            std::fprintf(stderr, "vnt: pictures cannot be shown, the picture codec %s is missing (%s)\n",
                         PictureCodecFileName, load.problem.c_str());
        return load.decode;
    }();
    return codec;
}

} // namespace vnt
