#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/Resources.h"

// Both are set by the build: where `install` puts data/, and data/ itself so
// that a build run from its tree finds the files without installing.
#ifndef VNT_INSTALLED_DATA_DIR
#define VNT_INSTALLED_DATA_DIR ""
#endif
#ifndef VNT_SOURCE_DATA_DIR
#define VNT_SOURCE_DATA_DIR ""
#endif

namespace vnt {
namespace fs = std::filesystem;

std::filesystem::path DataDirectory() {
    const char* overridden = std::getenv("VNT_DATA_DIR");
    if (overridden && *overridden)
        return overridden;
    std::error_code error;
    // Beside the program first (bin/../share/varneta): a package installs
    // under its own prefix, whatever prefix the build was configured with.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        fs::path beside = program.parent_path().parent_path() / "share" / "varneta";
        if (fs::is_directory(beside, error))
            return beside;
    }
    fs::path installed = VNT_INSTALLED_DATA_DIR;
    if (!installed.empty() && fs::is_directory(installed, error))
        return installed;
    return VNT_SOURCE_DATA_DIR;
}

std::filesystem::path BitmapPath(unsigned id) {
    fs::path path = DataDirectory() / "bitmaps" / (std::to_string(id) + ".png");
    std::error_code error;
    return fs::is_regular_file(path, error) ? path : fs::path();
}

} // namespace vnt
