/*
 * Translates between a RasEntry and one section of the profile file, with one key per field. Read
 * and Write share the same key constants, so what one stores the other finds, and a field added to
 * RasEntry has to be handled in both. The entry name is used unchanged as the section name.
 */
#include "dialup/Phonebook.h"

namespace vnt {

namespace {

// These are the key names on disk. Renaming one means values already stored under the old name are
// no longer found.
constexpr std::string_view Options = "Options";
constexpr std::string_view CountryId = "CountryId";
constexpr std::string_view CountryCode = "CountryCode";
constexpr std::string_view AreaCode = "AreaCode";
constexpr std::string_view PhoneNumber = "PhoneNumber";
constexpr std::string_view NetProtocols = "NetProtocols";
constexpr std::string_view Framing = "Framing";
constexpr std::string_view Script = "Script";
constexpr std::string_view DeviceType = "DeviceType";
constexpr std::string_view DeviceName = "DeviceName";

} // namespace

std::optional<ras::RasEntry> Phonebook::Read(std::string_view entry) const {
    // A missing section gives nothing, which lets the caller tell it from an entry whose fields
    // are merely empty or 0.
    if (!Contains(entry))
        return std::nullopt;
    ras::RasEntry properties;
    // The flags pass through int in both directions: 0x318 goes out as 792 and comes back as
    // 0x318. The fallback of 0 means no flag set.
    properties.options = static_cast<std::uint32_t>(m_file.GetInt(entry, Options, 0));
    properties.countryId = m_file.GetString(entry, CountryId);
    properties.countryCode = m_file.GetString(entry, CountryCode);
    properties.areaCode = m_file.GetString(entry, AreaCode);
    properties.localPhoneNumber = m_file.GetString(entry, PhoneNumber);
    properties.netProtocols = static_cast<std::uint32_t>(m_file.GetInt(entry, NetProtocols, 0));
    properties.framingProtocol = static_cast<std::uint32_t>(m_file.GetInt(entry, Framing, 0));
    properties.script = m_file.GetString(entry, Script);
    properties.deviceType = m_file.GetString(entry, DeviceType);
    properties.deviceName = m_file.GetString(entry, DeviceName);
    return properties;
}

bool Phonebook::Write(std::string_view entry, const ras::RasEntry& properties) {
    bool ok = m_file.WriteInt(entry, Options, static_cast<int>(properties.options));
    // The write stands to the left of && so that it runs even after an earlier failure; with ok
    // first, the remaining keys would be skipped. One failure keeps the result false, though other
    // keys may have been written.
    ok = m_file.WriteString(entry, CountryId, properties.countryId) && ok;
    ok = m_file.WriteString(entry, CountryCode, properties.countryCode) && ok;
    ok = m_file.WriteString(entry, AreaCode, properties.areaCode) && ok;
    ok = m_file.WriteString(entry, PhoneNumber, properties.localPhoneNumber) && ok;
    ok = m_file.WriteInt(entry, NetProtocols, static_cast<int>(properties.netProtocols)) && ok;
    ok = m_file.WriteInt(entry, Framing, static_cast<int>(properties.framingProtocol)) && ok;
    ok = m_file.WriteString(entry, Script, properties.script) && ok;
    ok = m_file.WriteString(entry, DeviceType, properties.deviceType) && ok;
    ok = m_file.WriteString(entry, DeviceName, properties.deviceName) && ok;
    return ok;
}

} // namespace vnt
