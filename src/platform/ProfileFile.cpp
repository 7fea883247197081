/*
 * Serves reads and edits of one INI file from a cached parse. Each lookup goes through Document(),
 * which compares the file's current stamp with the one kept beside the parse and loads the file
 * again when they differ. A write hands that document to an edit function and passes the resulting
 * bytes, or nothing when there is no change to make, to Store(), which replaces the file and
 * renews the cache. The parse and its stamp are mutable, so even const reads can replace them.
 */
#include "platform/ProfileFile.h"

#include "platform/FileBytes.h"
#include "platform/ProfileDocument.h"
#include "platform/ProfileEdits.h"
#include "platform/ProfileText.h"

#include <sys/stat.h>

#include <system_error>

namespace vnt {

ProfileFile::ProfileFile(std::filesystem::path path) : m_path(std::move(path)) {}
// The destructor and the moves are defaulted here because the header only forward-declares
// ProfileDocument, and unique_ptr needs the complete type to delete it.
ProfileFile::~ProfileFile() = default;
ProfileFile::ProfileFile(ProfileFile&&) noexcept = default;
ProfileFile& ProfileFile::operator=(ProfileFile&&) noexcept = default;

// A failed stat and anything other than a regular file, such as a directory, give the default
// stamp, so both count as "does not exist".
ProfileFile::Stamp ProfileFile::ReadStamp() const {
    struct stat status {};
    if (::stat(m_path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    Stamp stamp;
    stamp.exists = true;
    stamp.size = static_cast<std::uintmax_t>(status.st_size);
    // The seconds are widened to 64 bits before the multiplication: 2 s and 5 ns become
    // 2000000005.
    stamp.modified = std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec;
    stamp.device = status.st_dev;
    stamp.inode = status.st_ino;
    return stamp;
}

// The reference stays valid only until the cache is next replaced, so a caller must not hold it
// across a write, Forget(), or another read that may reload.
const ProfileDocument& ProfileFile::Document() const {
    // The stamp is taken before the bytes are read. If the file changes in between, the older
    // stamp is kept with the newer bytes, and the next call sees a difference and reloads; the
    // other order could pair old bytes with a new stamp and never notice.
    const Stamp stamp = ReadStamp();
    // A missing file is cached too: its default stamp equals the stored one, so repeated lookups
    // do not parse again.
    if (m_document && stamp == m_stamp)
        return *m_document;
    std::optional<std::string> bytes = stamp.exists ? ReadFileBytes(m_path) : std::nullopt;
    // A missing or unreadable file is parsed as empty text, so lookups need no separate case for
    // it.
    m_document =
        std::make_unique<ProfileDocument>(ProfileDocument::Parse(bytes ? std::move(*bytes) : std::string()));
    // A file that exists but could not be read gets the default stamp. It then counts as not
    // found, and the next call tries to read it again.
    m_stamp = bytes ? stamp : Stamp{};
    return *m_document;
}

void ProfileFile::Forget() const {
    // The null pointer alone forces the reload. The stamp is left as it was, so Found() keeps its
    // last answer.
    m_document.reset();
}

bool ProfileFile::Exists() const {
    // Called for its side effect of bringing m_stamp up to date.
    Document();
    return m_stamp.exists;
}

std::optional<std::string> ProfileFile::FindString(std::string_view section, std::string_view key) const {
    const std::string* value = Document().FindValue(section, key);
    if (!value)
        return std::nullopt;
    // The result is a copy, since a view into the document would dangle after a reload.
    return std::string(StripProfileQuotes(*value));
}

std::string ProfileFile::GetString(std::string_view section, std::string_view key,
                                   std::string_view fallback) const {
    std::optional<std::string> value = FindString(section, key);
    return value ? std::move(*value) : std::string(fallback);
}

int ProfileFile::GetInt(std::string_view section, std::string_view key, int fallback) const {
    const std::optional<std::uint32_t> number = Document().FindNumber(section, key);
    // Numbers above 2147483647 wrap to negative ones: 4294967295 is returned as -1.
    return number ? static_cast<int>(*number) : fallback;
}

bool ProfileFile::HasKey(std::string_view section, std::string_view key) const {
    return Document().FindValue(section, key) != nullptr;
}

bool ProfileFile::HasSection(std::string_view section) const {
    return Document().FindSection(section) != nullptr;
}

// Common end of every edit. Absent bytes mean that the edit changes nothing, which is a success
// without a write once the read-only test has passed.
bool ProfileFile::Store(const std::optional<std::string>& bytes) {
    m_error.clear();
    // A read-only file refuses every write, one that would change nothing
    // included, as the profile functions cannot open it for writing.
    std::error_code error;
    // A missing file passes this test, so a first write can create it. Only the owner's write bit
    // is looked at.
    const auto status = std::filesystem::status(m_path, error);
    if (!error && std::filesystem::exists(status) &&
        (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none) {
        m_error = m_path.string() + " is read-only";
        return false;
    }
    if (!bytes)
        return true;
    const FileWriteResult result = ReplaceFileBytes(m_path, *bytes);
    if (!result.ok) {
        m_error = result.reason;
        // After a failed replacement the next read takes its content from the disk again.
        m_document.reset();
        return false;
    }
    // The bytes just written are parsed directly, which saves reading them back. The stamp is
    // taken after the write so that the next Document() call matches it and keeps this parse.
    m_document = std::make_unique<ProfileDocument>(ProfileDocument::Parse(*bytes));
    m_stamp = ReadStamp();
    return true;
}

bool ProfileFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    // Line breaks become blanks before the trimming below, so a key given as "Name\r\n" is stored
    // as "Name".
    const std::string sectionName = ToSingleLine(section);
    const std::string keyName = ToSingleLine(key);
    const std::string text = ToSingleLine(value);
    // Refused before Store() is reached, so m_error is set here. A key of blanks or line breaks
    // alone counts as empty.
    if (TrimProfileBlanks(keyName).empty()) {
        m_error = "empty key name";
        return false;
    }
    return Store(EditSetValue(Document(), TrimProfileBlanksLeft(sectionName), TrimProfileBlanks(keyName),
                              TrimProfileBlanks(text)));
}

bool ProfileFile::WriteInt(std::string_view section, std::string_view key, int value) {
    return WriteString(section, key, std::to_string(value));
}

bool ProfileFile::DeleteKey(std::string_view section, std::string_view key) {
    return Store(EditDeleteKey(Document(), ToSingleLine(section), ToSingleLine(key)));
}

bool ProfileFile::DeleteSection(std::string_view section) {
    return Store(EditDeleteSection(Document(), ToSingleLine(section)));
}

std::vector<std::string> ProfileFile::SectionNames() const {
    return Document().SectionNames();
}

std::vector<std::string> ProfileFile::KeyNames(std::string_view section) const {
    // One document serves both steps: found points into it, and a second Document() call could
    // reload and leave that pointer dangling.
    const ProfileDocument& document = Document();
    const ProfileSection* found = document.FindSection(section);
    return found ? document.KeyNames(*found) : std::vector<std::string>();
}

std::vector<std::string> ProfileFile::SectionLines(std::string_view section) const {
    const ProfileDocument& document = Document();
    const ProfileSection* found = document.FindSection(section);
    return found ? document.SectionLines(*found) : std::vector<std::string>();
}

} // namespace vnt
