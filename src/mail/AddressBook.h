#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ProfileFile.h"

namespace vnt {

// The address book "RUBRICA.INI": the section "AddressBook", keys "ADR" and
// a number, values name "§" address. Read afresh at every opening and
// written key by key; at most 99 entries are read or added while it is open
// (a deletion does not give a place back until the next opening).
class AddressBook {
public:
    static constexpr const char* FileName = "\\RUBRICA.INI";
    static constexpr const char* Section = "AddressBook";
    static constexpr int MaximumEntries = 99;
    static constexpr const char* LimitText = "Raggiunto il limite massimo di indirizzi registrabili!";
    // Display filter bits.
    static constexpr unsigned HideInternet = 1;
    static constexpr unsigned HideService = 2;

    struct Entry {
        std::uint32_t number = 0;
        std::string name;
        std::string address;
        std::uint32_t icon = 0;
    };

    // serviceDomain: the service's own mail domain ("varneta.it").
    AddressBook(std::filesystem::path file, std::string serviceDomain, unsigned filter = 0);

    const std::vector<Entry>& Entries() const { return m_entries; }
    bool Full() const { return m_count >= MaximumEntries; }

    // The new entry, or nothing when the book is full or a field is empty.
    const Entry* Add(const std::string& name, const std::string& address);
    bool Modify(std::size_t index, const std::string& name, const std::string& address);
    bool Remove(std::size_t index);

    // A service address names a subscriber: no at sign, or the service's domain after it.
    bool IsServiceAddress(std::string_view address) const;
    // A service address with the domain loses it ("anna@varneta.it" -> "anna").
    std::string StoredAddress(std::string_view address) const;

private:
    void Load(unsigned filter);
    std::uint32_t IconOf(std::string_view storedAddress) const;
    void Write(const Entry& entry);

    ProfileFile m_file;
    std::string m_domain;
    std::vector<Entry> m_entries;
    int m_count = 0;
    std::uint32_t m_highest = 0;
};

} // namespace vnt
