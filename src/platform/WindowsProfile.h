#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "platform/ProfileFile.h"

namespace vnt {

// The Windows profile functions over ProfileFile, with their return values,
// truncation and NUL terminators: lists are NUL-separated names ended by one
// more NUL, and a truncated list (one that fills the buffer exactly too) ends
// with NUL at [size-2] and [size-1] and returns size-2.
// A path without a folder names a file of the Windows directory; the
// Get/WriteProfile forms use the settings file. Files stay parsed between
// calls (ProfileFile notices changes on disk). Created by its user.
class WindowsProfile {
public:
    static constexpr std::uint32_t ErrorFileNotFound = 2;
    static constexpr std::uint32_t ErrorAccessDenied = 5;
    static constexpr std::uint32_t ErrorInvalidParameter = 87;
    static constexpr std::uint32_t ErrorInsufficientBuffer = 122;

    WindowsProfile(std::filesystem::path windowsDirectory, std::filesystem::path settingsFile);
    WindowsProfile(const WindowsProfile&) = delete;
    WindowsProfile& operator=(const WindowsProfile&) = delete;

    // section null: the section names; key null: the key names of the
    // section (the default when it is missing); otherwise the value with its
    // quotes stripped or the default (trailing blanks and quotes removed).
    std::uint32_t GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                          char* buffer, std::uint32_t size, const char* path);
    std::uint32_t GetPrivateProfileInt(const char* section, const char* key, int defaultValue,
                                       const char* path);
    // key null deletes the section, value null deletes the key; all three
    // null (the flush) only forgets the parsed file and returns false.
    bool WritePrivateProfileString(const char* section, const char* key, const char* value, const char* path);
    // "key=value" entries with raw values, each NUL-terminated, then one more NUL.
    std::uint32_t GetPrivateProfileSection(const char* section, char* buffer, std::uint32_t size,
                                           const char* path);
    std::uint32_t GetPrivateProfileSectionNames(char* buffer, std::uint32_t size, const char* path);

    // The settings file: a signed value or the default when absent or not a number.
    int GetProfileInt(const char* section, const char* key, int defaultValue);
    std::string GetProfileString(const char* section, const char* key, const char* defaultValue);
    bool WriteProfileInt(const char* section, const char* key, int value);
    // A null value deletes the key.
    bool WriteProfileString(const char* section, const char* key, const char* value);

    // The error code of the last call (0, or one of the constants above).
    std::uint32_t LastError() const { return m_lastError; }
    ProfileFile& File(const char* path);
    std::filesystem::path Resolve(const char* path) const;

private:
    ProfileFile& FileAt(const std::filesystem::path& path);
    // The parsed file, looked at once for this call; sets the error of a missing file.
    const ProfileDocument& Read(const char* path);

    std::filesystem::path m_windowsDirectory;
    std::filesystem::path m_settingsFile;
    std::map<std::string, ProfileFile> m_files;
    std::string m_lastPath; // as given to the last call
    ProfileFile* m_lastFile = nullptr;
    std::uint32_t m_lastError = 0;
};

} // namespace vnt
