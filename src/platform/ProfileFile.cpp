#include "platform/ProfileFile.h"

#include "platform/FileBytes.h"
#include "platform/ProfileDocument.h"
#include "platform/ProfileEdits.h"
#include "platform/ProfileNumber.h"
#include "platform/ProfileText.h"

#include <system_error>

namespace vnt {

ProfileFile::ProfileFile(std::filesystem::path path) : m_path(std::move(path)) {}
ProfileFile::~ProfileFile() = default;
ProfileFile::ProfileFile(ProfileFile&&) noexcept = default;
ProfileFile& ProfileFile::operator=(ProfileFile&&) noexcept = default;

ProfileFile::Stamp ProfileFile::ReadStamp() const {
    std::error_code error;
    const auto status = std::filesystem::status(m_path, error);
    if (error || !std::filesystem::is_regular_file(status))
        return {};
    Stamp stamp;
    stamp.exists = true;
    stamp.size = std::filesystem::file_size(m_path, error);
    const auto modified = std::filesystem::last_write_time(m_path, error);
    stamp.modified =
        std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch()).count();
    return stamp;
}

const ProfileDocument& ProfileFile::Current() const {
    const Stamp stamp = ReadStamp();
    if (m_document && stamp == m_stamp)
        return *m_document;
    std::optional<std::string> bytes = stamp.exists ? ReadFileBytes(m_path) : std::nullopt;
    m_document =
        std::make_unique<ProfileDocument>(ProfileDocument::Parse(bytes ? std::move(*bytes) : std::string()));
    m_stamp = bytes ? stamp : Stamp{};
    return *m_document;
}

void ProfileFile::Forget() const {
    m_document.reset();
}

bool ProfileFile::Exists() const {
    Current();
    return m_stamp.exists;
}

std::optional<std::string> ProfileFile::FindString(std::string_view section, std::string_view key) const {
    const std::string* value = Current().FindValue(section, key);
    if (!value)
        return std::nullopt;
    return std::string(StripProfileQuotes(*value));
}

std::string ProfileFile::GetString(std::string_view section, std::string_view key,
                                   std::string_view fallback) const {
    std::optional<std::string> value = FindString(section, key);
    return value ? std::move(*value) : std::string(fallback);
}

int ProfileFile::GetInt(std::string_view section, std::string_view key, int fallback) const {
    const std::optional<std::string> value = FindString(section, key);
    const std::optional<std::uint32_t> number = value ? ParseProfileNumber(*value) : std::nullopt;
    return number ? static_cast<int>(*number) : fallback;
}

bool ProfileFile::HasKey(std::string_view section, std::string_view key) const {
    return Current().FindValue(section, key) != nullptr;
}

bool ProfileFile::HasSection(std::string_view section) const {
    return Current().FindSection(section) != nullptr;
}

bool ProfileFile::Store(const std::optional<std::string>& bytes) {
    m_error.clear();
    if (!bytes)
        return true;
    // A read-only file stays as it is, as the profile functions leave it.
    std::error_code error;
    const auto status = std::filesystem::status(m_path, error);
    if (!error && std::filesystem::exists(status) &&
        (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none) {
        m_error = m_path.string() + " is read-only";
        return false;
    }
    const FileWriteResult result = ReplaceFileBytes(m_path, *bytes);
    if (!result.ok) {
        m_error = result.reason;
        m_document.reset();
        return false;
    }
    m_document = std::make_unique<ProfileDocument>(ProfileDocument::Parse(*bytes));
    m_stamp = ReadStamp();
    return true;
}

bool ProfileFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    const std::string sectionName = ToSingleLine(section);
    const std::string keyName = ToSingleLine(key);
    const std::string text = ToSingleLine(value);
    if (TrimProfileBlanks(keyName).empty()) {
        m_error = "empty key name";
        return false;
    }
    return Store(EditSetValue(Current(), TrimProfileBlanks(sectionName), TrimProfileBlanks(keyName),
                              TrimProfileBlanks(text)));
}

bool ProfileFile::WriteInt(std::string_view section, std::string_view key, int value) {
    return WriteString(section, key, std::to_string(value));
}

bool ProfileFile::DeleteKey(std::string_view section, std::string_view key) {
    return Store(EditDeleteKey(Current(), ToSingleLine(section), ToSingleLine(key)));
}

bool ProfileFile::DeleteSection(std::string_view section) {
    return Store(EditDeleteSection(Current(), ToSingleLine(section)));
}

std::vector<std::string> ProfileFile::SectionNames() const {
    std::vector<std::string> names;
    for (const ProfileSection& section : Current().Sections())
        names.push_back(section.name);
    return names;
}

std::vector<std::string> ProfileFile::KeyNames(std::string_view section) const {
    const ProfileDocument& document = Current();
    std::vector<std::string> names;
    if (const ProfileSection* found = document.FindSection(section)) {
        for (std::size_t line : found->entries) {
            if (document.Lines()[line].hasValue)
                names.push_back(document.Lines()[line].name);
        }
    }
    return names;
}

std::vector<std::string> ProfileFile::SectionLines(std::string_view section) const {
    const ProfileDocument& document = Current();
    std::vector<std::string> entries;
    if (const ProfileSection* found = document.FindSection(section)) {
        for (std::size_t index : found->entries) {
            const ProfileLine& line = document.Lines()[index];
            entries.push_back(line.hasValue ? line.name + "=" + line.value : line.name);
        }
    }
    return entries;
}

} // namespace vnt
