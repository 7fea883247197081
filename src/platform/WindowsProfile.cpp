/*
 * Answers the Windows profile calls from parsed files kept in a map, one ProfileFile per
 * normalised path. The private forms find their file through File, which resolves the caller's
 * path and remembers it; the reading ones do so by way of Read, which also sets the error code,
 * and then fill the caller's buffer. The settings-file forms go straight to FileAt with a fixed
 * path and return plain values. The last file and last error are shared without a lock, so calls
 * on one object must not overlap.
 */
#include "platform/WindowsProfile.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/ProfileDocument.h"
#include "platform/ProfileText.h"

namespace vnt {

namespace {

// Copies text as one NUL-terminated string, cut to fit; returns its length.
std::uint32_t CopyString(std::string_view text, char* buffer, std::uint32_t size) {
    // Without this test, size - 1 below would wrap to a huge length. With size 4, "hello" becomes
    // "hel" plus NUL and the result is 3.
    if (size == 0)
        return 0;
    const std::size_t length = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<std::uint32_t>(length);
}

// Copies NUL-terminated items and one final NUL. A list is complete only when
// it leaves a byte to spare; otherwise (filling the buffer exactly included)
// it is cut at size-2 and ends with two NULs, and the result is size-2.
std::uint32_t CopyList(const std::vector<std::string>& items, char* buffer, std::uint32_t size,
                       bool& truncated) {
    truncated = false;
    if (size == 0)
        return 0;
    std::string joined;
    for (const std::string& item : items) {
        joined += item;
        joined += '\0';
    }
    // The items "a" and "bc" join to 5 bytes, or 6 with the final NUL. Size 7 takes them whole and
    // returns 5; size 6 would just hold them but counts as cut, so it keeps 4 bytes, ends with two
    // NULs and returns 4.
    if (joined.size() + 2 <= size) {
        std::memcpy(buffer, joined.data(), joined.size());
        buffer[joined.size()] = '\0';
        return static_cast<std::uint32_t>(joined.size());
    }
    truncated = true;
    if (size == 1) {
        buffer[0] = '\0';
        return 0;
    }
    // The test above failed, so size - 2 is less than the joined length and the copy stays inside
    // joined.
    std::memcpy(buffer, joined.data(), size - 2);
    buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return size - 2;
}

std::string DefaultText(const char* defaultValue) {
    if (!defaultValue)
        return {};
    // Blanks go first, so that a closing quote followed by blanks is the last character when the
    // quotes are looked at.
    return std::string(StripProfileQuotes(TrimProfileBlanksRight(defaultValue)));
}

} // namespace

WindowsProfile::WindowsProfile(std::filesystem::path windowsDirectory, std::filesystem::path settingsFile)
    : m_windowsDirectory(std::move(windowsDirectory)), m_settingsFile(std::move(settingsFile)) {}

std::filesystem::path WindowsProfile::Resolve(const char* path) const {
    std::string name = path ? path : "";
    for (char& c : name) {
        if (c == '\\')
            c = '/';
    }
    // Backslashes are slashes by now, so one search finds either kind: "app.ini" lands in the
    // Windows directory, while "data\app.ini" becomes "data/app.ini" and is used as given.
    if (name.find('/') == std::string::npos)
        return m_windowsDirectory / name;
    return std::filesystem::path(name);
}

// A map never moves its elements and none is erased here, so the returned reference, and
// m_lastFile with it, stays valid as long as this object.
ProfileFile& WindowsProfile::FileAt(const std::filesystem::path& path) {
    // Normalising is purely lexical: "a/./b.ini" and "a/b.ini" share one parsed file, but symbolic
    // links are not followed.
    const std::string key = path.lexically_normal().string();
    auto found = m_files.find(key);
    if (found == m_files.end())
        found = m_files.emplace(key, ProfileFile(path)).first;
    return found->second;
}

ProfileFile& WindowsProfile::File(const char* path) {
    // A store reads its file key by key: the path of the last call needs no resolving.
    const std::string_view given = path ? path : "";
    // The null check matters before the first call, when an empty path would already equal the
    // empty m_lastPath.
    if (m_lastFile && given == m_lastPath)
        return *m_lastFile;
    ProfileFile& file = FileAt(Resolve(path));
    m_lastPath = given;
    m_lastFile = &file;
    return file;
}

const ProfileDocument& WindowsProfile::Read(const char* path) {
    const ProfileFile& file = File(path);
    const ProfileDocument& document = file.Document();
    // A missing file still yields a document, so callers go on to their defaults and only the
    // error code tells the difference.
    m_lastError = file.Found() ? 0 : ErrorFileNotFound;
    return document;
}

std::uint32_t WindowsProfile::GetPrivateProfileString(const char* section, const char* key,
                                                      const char* defaultValue, char* buffer,
                                                      std::uint32_t size, const char* path) {
    const ProfileDocument& document = Read(path);
    // Tested after Read, so the error code is set even when there is nowhere to write.
    if (size == 0 || !buffer)
        return 0;
    bool truncated = false;
    if (!section)
        return CopyList(document.SectionNames(), buffer, size, truncated);
    if (!key) {
        const ProfileSection* found = document.FindSection(section);
        if (!found)
            return CopyString(DefaultText(defaultValue), buffer, size);
        return CopyList(document.KeyNames(*found), buffer, size, truncated);
    }
    // A key that is present with an empty value gives an empty string, not the default.
    if (const std::string* value = document.FindValue(section, key))
        return CopyString(StripProfileQuotes(*value), buffer, size);
    return CopyString(DefaultText(defaultValue), buffer, size);
}

std::uint32_t WindowsProfile::GetPrivateProfileInt(const char* section, const char* key, int defaultValue,
                                                   const char* path) {
    const ProfileDocument& document = Read(path);
    const std::optional<std::uint32_t> number =
        section && key ? document.FindNumber(section, key) : std::nullopt;
    // The result is unsigned, so a default of -1 comes back as 4294967295.
    return number ? *number : static_cast<std::uint32_t>(defaultValue);
}

bool WindowsProfile::WritePrivateProfileString(const char* section, const char* key, const char* value,
                                               const char* path) {
    ProfileFile& file = File(path);
    m_lastError = 0;
    if (!section) {
        if (key || value) {
            m_lastError = ErrorInvalidParameter;
            return false;
        }
        // The flush: nothing is cached that is not on disk, so it only
        // forgets the parsed file; it reports FALSE, as on Windows.
        file.Forget();
        return false;
    }
    bool ok = false;
    // The key is tested before the value: a null key deletes the whole section even when a value
    // is given.
    if (!key)
        ok = file.DeleteSection(section);
    else if (!value)
        ok = file.DeleteKey(section, key);
    else
        ok = file.WriteString(section, key, value);
    // Whatever made the write or deletion fail, the caller sees this one code.
    if (!ok)
        m_lastError = ErrorAccessDenied;
    return ok;
}

std::uint32_t WindowsProfile::GetPrivateProfileSection(const char* section, char* buffer, std::uint32_t size,
                                                       const char* path) {
    const ProfileDocument& document = Read(path);
    if (size == 0 || !buffer)
        return 0;
    const ProfileSection* found = section ? document.FindSection(section) : nullptr;
    bool truncated = false;
    const std::uint32_t length = found ? CopyList(document.SectionLines(*found), buffer, size, truncated) : 0;
    // Replaces the code set by Read, so it must come after the copy.
    if (truncated)
        m_lastError = ErrorInsufficientBuffer;
    // An empty or missing section is two NULs.
    if (length == 0) {
        // CopyList ends an empty list with a single NUL, hence the second one here, written only
        // if the buffer has room.
        buffer[0] = '\0';
        if (size > 1)
            buffer[1] = '\0';
    }
    return length;
}

std::uint32_t WindowsProfile::GetPrivateProfileSectionNames(char* buffer, std::uint32_t size,
                                                            const char* path) {
    // The null section is what selects the list of section names.
    return GetPrivateProfileString(nullptr, nullptr, nullptr, buffer, size, path);
}

int WindowsProfile::GetProfileInt(const char* section, const char* key, int defaultValue) {
    // Using FileAt rather than File leaves the remembered path of the private forms untouched.
    return FileAt(m_settingsFile).GetInt(section ? section : "", key ? key : "", defaultValue);
}

std::string WindowsProfile::GetProfileString(const char* section, const char* key, const char* defaultValue) {
    return FileAt(m_settingsFile)
        .GetString(section ? section : "", key ? key : "", defaultValue ? defaultValue : "");
}

bool WindowsProfile::WriteProfileInt(const char* section, const char* key, int value) {
    return FileAt(m_settingsFile).WriteInt(section ? section : "", key ? key : "", value);
}

bool WindowsProfile::WriteProfileString(const char* section, const char* key, const char* value) {
    ProfileFile& file = FileAt(m_settingsFile);
    // Null names are refused, so this form cannot delete a whole section; only a null value
    // deletes, and just its key.
    if (!section || !key)
        return false;
    return value ? file.WriteString(section, key, value) : file.DeleteKey(section, key);
}

} // namespace vnt
