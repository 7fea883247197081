/*
 * Works out where the settings and client files live and maps relative names, written with either
 * slash and in any ASCII letter case, onto what is on disk. SplitRelative first refuses names that
 * would leave the base, then ResolveCaseInsensitive matches the remaining components one folder at
 * a time. The path methods of Directories go through that resolver, and an empty path is its sign
 * of refusal, so callers must test for it.
 */
#include "platform/Directories.h"

#include <cstdlib>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace vnt {
namespace fs = std::filesystem;

namespace {

// Independent of the locale. Bytes outside a-z are returned unchanged, so accented letters match
// only in the same case.
char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiUpper(a[i]) != AsciiUpper(b[i]))
            return false;
    }
    return true;
}

bool IsDriveLetter(std::string_view component) {
    char letter = AsciiUpper(component.empty() ? '\0' : component[0]);
    return component.size() >= 2 && component[1] == ':' && letter >= 'A' && letter <= 'Z';
}

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Splits on both separators; nullopt when the path would leave its base.
std::optional<std::vector<std::string_view>> SplitRelative(std::string_view relative) {
    // A leading slash or double backslash is refused, while a single leading backslash only
    // produces an empty component that is dropped.
    if (!relative.empty() && relative.front() == '/')
        return std::nullopt;
    if (relative.size() >= 2 && relative[0] == '\\' && relative[1] == '\\')
        return std::nullopt;

    // The views point into the caller's text and are valid only as long as it is.
    std::vector<std::string_view> components;
    std::size_t start = 0;
    // The comparison lets start equal the size, where substr is still valid and gives an empty
    // component. "ITEMS\x/" splits into "ITEMS", "x" and an empty part that is dropped; an empty
    // name gives no components at all.
    while (start <= relative.size()) {
        std::size_t end = relative.find_first_of("\\/", start);
        if (end == std::string_view::npos)
            end = relative.size();
        std::string_view component = relative.substr(start, end - start);
        if (component == "..")
            return std::nullopt;
        // The system calls end a path at the first NUL, so the name opened would differ from the
        // one checked.
        if (component.find('\0') != std::string_view::npos)
            return std::nullopt;
        if (!component.empty() && component != ".")
            components.push_back(component);
        start = end + 1;
    }
    // A drive ("C:\x", "c:x", also after a leading backslash) names another root.
    if (!components.empty() && IsDriveLetter(components.front()))
        return std::nullopt;
    return components;
}

// The entry of directory whose name matches component: the exact spelling
// when it exists, else the smallest name equal without regard to case.
std::optional<std::string> FindEntry(const fs::path& directory, std::string_view component) {
    std::error_code error;
    if (fs::exists(directory / std::string(component), error)) {
        // exists() on a case-sensitive file system means the exact name is there.
        return std::string(component);
    }
    std::optional<std::string> best;
    fs::directory_iterator it(directory, error);
    // A folder that is absent or cannot be opened counts as having no match.
    if (error)
        return std::nullopt;
    for (const fs::directory_entry& entry : it) {
        std::string name = entry.path().filename().string();
        // Directory order is unspecified; taking the smallest name makes the choice the same each
        // time when "Inbox" and "INBOX" both exist.
        if (EqualsIgnoringAsciiCase(name, component) && (!best || name < *best))
            best = std::move(name);
    }
    return best;
}

} // namespace

// With a folder "OUTBOX" in base, "outbox/new/a" gives "OUTBOX/new/a" if "new" is missing. An
// empty relative name gives base itself.
std::filesystem::path ResolveCaseInsensitive(const std::filesystem::path& base, std::string_view relative) {
    std::optional<std::vector<std::string_view>> components = SplitRelative(relative);
    if (!components)
        return {};
    fs::path result = base;
    bool searching = true;
    for (std::string_view component : *components) {
        if (searching) {
            std::optional<std::string> found = FindEntry(result, component);
            if (found) {
                result /= *found;
                continue;
            }
            // Nothing below a missing folder can exist; keep the remaining spelling.
            searching = false;
        }
        result /= std::string(component);
    }
    return result;
}

// "client.bin" gives "CLIENT.INI". A dot in first place does not start an extension, so ".client"
// gives ".CLIENT.INI".
std::string SettingsFileName(std::string_view executableName) {
    std::string stem = fs::path(std::string(executableName)).filename().string();
    std::size_t dot = stem.rfind('.');
    if (dot != std::string::npos && dot > 0)
        stem.erase(dot);
    for (char& c : stem)
        c = AsciiUpper(c);
    return stem + ".INI";
}

// Variables set to an empty string are treated like unset ones. Without HOME the last path is
// relative.
std::filesystem::path DefaultWindowsDirectory() {
    std::string overridden = EnvironmentValue("VNT_WINDOWS_DIR");
    if (!overridden.empty())
        return overridden;
    std::string config = EnvironmentValue("XDG_CONFIG_HOME");
    if (!config.empty())
        return fs::path(config) / "varneta";
    return fs::path(EnvironmentValue("HOME")) / ".config" / "varneta";
}

Directories::Directories(std::filesystem::path windowsDirectory, std::filesystem::path clientDirectory,
                         std::string executableName)
    : m_windows(std::move(windowsDirectory)), m_client(std::move(clientDirectory)),
      m_executable(std::move(executableName)) {}

Directories Directories::FromEnvironment(std::string_view executableName) {
    fs::path windows = DefaultWindowsDirectory();
    std::error_code error;
    fs::create_directories(windows, error);
    // The working directory is captured once as an absolute path, so a later change of directory
    // does not move the client folder.
    fs::path client = fs::current_path(error);
    return Directories(std::move(windows), std::move(client), std::string(executableName));
}

// Resolved anew on each call, so a file that has since appeared in another letter case is found.
std::filesystem::path Directories::SettingsFile() const {
    return ResolveCaseInsensitive(m_windows, SettingsFileName(m_executable));
}

std::filesystem::path Directories::SocketIni() const {
    return ResolveCaseInsensitive(m_windows, "SOCKET.INI");
}

std::filesystem::path Directories::ClientPath(std::string_view relative) const {
    return ResolveCaseInsensitive(m_client, relative);
}

// Unlike ClientPath, this creates the folder when it is missing. A refused name and a folder that
// cannot be made both give an empty path.
std::filesystem::path Directories::ClientFolder(std::string_view folder) const {
    fs::path path = ClientPath(folder);
    if (path.empty())
        return {};
    std::error_code error;
    fs::create_directories(path, error);
    // Success is confirmed on disk, so a returned path named a folder at that moment.
    if (error || !fs::is_directory(path, error))
        return {};
    return path;
}

} // namespace vnt
