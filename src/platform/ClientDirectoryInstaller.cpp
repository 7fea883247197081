/*
 * Walks the template folder and recreates in the target whatever the user lacks, resolving each
 * relative name through ResolveCaseInsensitive. The first failure that is detected ends the walk
 * with a reason, and what was copied up to then stays in place. A repeated run passes over
 * existing files.
 */
#include "platform/ClientDirectoryInstaller.h"

#include <cstdlib>
#include <system_error>

#include "platform/Directories.h"

namespace vnt {
namespace fs = std::filesystem;

namespace {

constexpr const char* kKeepFile = ".keep";

// The result is taken by value and handed back, so firstStart and the files counted before the
// failure are still reported.
InstallResult Failure(InstallResult result, const std::string& what, const fs::path& path,
                      const std::error_code& error) {
    result.ok = false;
    result.reason = what + " " + path.string() + (error ? ": " + error.message() : std::string());
    return result;
}

// A regular file at target is neither missing nor empty; EnsureClientDirectory then fails when it
// needs a folder there.
bool IsMissingOrEmpty(const fs::path& target) {
    std::error_code error;
    if (!fs::exists(target, error))
        return true;
    return fs::is_directory(target, error) && fs::is_empty(target, error);
}

} // namespace

InstallResult EnsureClientDirectory(const std::filesystem::path& templateDir,
                                    const std::filesystem::path& target) {
    InstallResult result;
    std::error_code error;
    if (!fs::is_directory(templateDir, error))
        return Failure(result, "template folder missing:", templateDir, error);
    // This has to be settled before the copying starts, because the target is no longer empty
    // afterwards.
    result.firstStart = IsMissingOrEmpty(target);
    fs::create_directories(target, error);
    if (error || !fs::is_directory(target, error))
        return Failure(result, "cannot create", target, error);

    fs::recursive_directory_iterator it(templateDir, fs::directory_options::none, error);
    if (error)
        return Failure(result, "cannot read", templateDir, error);
    for (; it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (error)
            return Failure(result, "cannot read", templateDir, error);
        const fs::directory_entry& entry = *it;
        if (entry.path().filename() == kKeepFile)
            continue;
        // For example, "<template>/outbox/a" becomes "outbox/a", which resolves to "OUTBOX/a" if
        // the user has that folder.
        fs::path relative = entry.path().lexically_relative(templateDir);
        // Template names use '/' only; the resolver matches each one against
        // what the user already has, whatever its case.
        fs::path destination = ResolveCaseInsensitive(target, relative.generic_string());
        if (destination.empty())
            return Failure(result, "refused template entry", entry.path(), {});
        // The iterator yields a folder before its contents, so the parent exists by the time its
        // files are copied.
        if (entry.is_directory(error)) {
            fs::create_directories(destination, error);
            if (error)
                return Failure(result, "cannot create", destination, error);
            continue;
        }
        if (fs::exists(destination, error))
            continue;
        bool copied = fs::copy_file(entry.path(), destination, fs::copy_options::skip_existing, error);
        if (error)
            return Failure(result, "cannot copy to", destination, error);
        // With skip_existing, copy_file returns false without an error if the file has appeared
        // since the check above, and it is not counted.
        if (copied)
            ++result.filesCopied;
    }
    result.ok = true;
    return result;
}

// A variable that is set but empty counts as unset. Without HOME the result is the relative path
// ".local/share/varneta".
std::filesystem::path DefaultClientDirectory() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data)
        return fs::path(data) / "varneta";
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : "") / ".local" / "share" / "varneta";
}

} // namespace vnt
