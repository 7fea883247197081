/*
 * Keeps a list of addresses in memory in step with one section of a profile file. Load reads the
 * section once, and each later change is written to the file at once under the entry's own number.
 * Addresses in the service's domain are stored without it, which is how Load tells them from
 * Internet ones. Indexes refer to the loaded, filtered list and not to the numbers in the keys.
 */
#include "mail/AddressBook.h"

#include <algorithm>

#include "mail/MailIndex.h"
#include "platform/BitmapIds.h"
#include "platform/ProfileNumber.h"

namespace vnt {

namespace {

constexpr std::size_t MaximumValue = 255;

std::string Key(std::uint32_t number) {
    return "ADR" + std::to_string(number);
}

} // namespace

AddressBook::AddressBook(std::filesystem::path file, std::string serviceDomain, unsigned filter)
    : m_file(std::move(file)), m_domain(std::move(serviceDomain)) {
    Load(filter);
}

void AddressBook::Load(unsigned filter) {
    for (const std::string& key : m_file.KeyNames(Section)) {
        const std::string value = m_file.GetString(Section, key).substr(0, MaximumValue);
        // "ADR12" gives 12; a key without a readable number gives 0 and its entry is still loaded.
        const std::uint32_t number = key.size() > 3 ? ParseProfileNumber(key.substr(3)).value_or(0) : 0;
        // Taken before the line is checked or filtered, so a skipped entry still reserves its
        // number. With ADR2 and ADR7 in the file, the next new entry becomes ADR8 and overwrites
        // neither.
        m_highest = std::max(m_highest, number);
        const std::size_t separator = value.find(IndexSeparator);
        if (separator == std::string::npos)
            continue;
        Entry entry{number, value.substr(0, separator), value.substr(separator + 1), 0};
        const bool internet = entry.address.find('@') != std::string::npos;
        entry.icon = internet ? bitmaps::InternetAddress : bitmaps::ServiceAddress;
        if (!(filter & (internet ? HideInternet : HideService)))
            m_entries.push_back(std::move(entry));
        // Entries hidden by the filter count too, so the limit applies to what the file holds and
        // not to what is shown.
        if (++m_count >= MaximumEntries)
            break;
    }
}

bool AddressBook::IsServiceAddress(std::string_view address) const {
    const std::size_t at = address.find('@');
    return at == std::string_view::npos || address.substr(at + 1) == m_domain;
}

std::string AddressBook::StoredAddress(std::string_view address) const {
    const std::size_t at = address.find('@');
    if (at != std::string_view::npos && address.substr(at + 1) == m_domain)
        return std::string(address.substr(0, at));
    return std::string(address);
}

std::uint32_t AddressBook::IconOf(std::string_view storedAddress) const {
    return IsServiceAddress(storedAddress) ? bitmaps::ServiceAddress : bitmaps::InternetAddress;
}

void AddressBook::Write(const Entry& entry) {
    m_file.WriteString(Section, Key(entry.number), entry.name + IndexSeparator + entry.address);
}

// Returns null when the book is full or a field is empty, and nothing is written then. The pointer
// refers into m_entries, so use it before the list changes again.
const AddressBook::Entry* AddressBook::Add(const std::string& name, const std::string& address) {
    if (Full() || name.empty() || address.empty())
        return nullptr;
    ++m_count;
    Entry entry{++m_highest, name, StoredAddress(address), 0};
    entry.icon = IconOf(entry.address);
    // Written before the move into the list, which empties the local entry's strings.
    Write(entry);
    m_entries.push_back(std::move(entry));
    return &m_entries.back();
}

bool AddressBook::Modify(std::size_t index, const std::string& name, const std::string& address) {
    if (index >= m_entries.size())
        return false;
    Entry& entry = m_entries[index];
    entry.name = name;
    entry.address = StoredAddress(address);
    entry.icon = IconOf(entry.address);
    Write(entry);
    return true;
}

bool AddressBook::Remove(std::size_t index) {
    if (index >= m_entries.size())
        return false;
    // The key comes from the entry's number, so it has to be read before the erase. Later entries
    // move down one index but keep their numbers and keys.
    m_file.DeleteKey(Section, Key(m_entries[index].number));
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

} // namespace vnt
