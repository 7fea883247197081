/*
 * Names the sections and keys of the settings as compile-time string views, so code that reads or
 * writes a setting shares one spelling. The first constant of each group is a section and the ones
 * below it are its keys; a key means nothing without its section. SavedPassword, for instance,
 * passes User and Password together to ProfileFile.
 */
#pragma once

#include <string_view>

// Sections and keys of the settings file, for the store and for the few
// places that read or write a key directly.
namespace vnt::settings_keys {

inline constexpr std::string_view User = "User";
inline constexpr std::string_view Username = "Username";
// SavedPassword keeps this key in the file just while no secret store has taken the password. Its
// value is the scrambled hex text, so it must go through PasswordScrambler before use.
inline constexpr std::string_view Password = "Password";
inline constexpr std::string_view SavePassword = "SavePassword";
inline constexpr std::string_view AlreadyCertified = "AlreadyCertified";

inline constexpr std::string_view System = "System";
inline constexpr std::string_view Sound = "Sound";
inline constexpr std::string_view MessageFont = "MessageFont";
inline constexpr std::string_view UseRAS = "UseRAS";
inline constexpr std::string_view TimeoutFrame = "TimeoutFrame";
inline constexpr std::string_view TimeoutRequest = "TimeoutRequest";
inline constexpr std::string_view TcpipAddr = "TcpipAddr";
inline constexpr std::string_view AddressPort = "AddressPort";
inline constexpr std::string_view CertificationPort = "CertificationPort";

inline constexpr std::string_view Mail = "Mail";
inline constexpr std::string_view Urgent = "Urgent";
inline constexpr std::string_view Normal = "Normal";
inline constexpr std::string_view Advertising = "Advertising";
inline constexpr std::string_view Attach = "Attach";
inline constexpr std::string_view Outbox = "Outbox";
inline constexpr std::string_view DloadMail = "DloadMail";

inline constexpr std::string_view Download = "Download";
inline constexpr std::string_view AutoReload = "AutoReload";
inline constexpr std::string_view LastFilename = "LastFilename";

inline constexpr std::string_view Preferences = "Preferences";
// The access number is also held under SLIP/Number, so it concerns two files.
inline constexpr std::string_view TelPrimary = "TelPrimary";
inline constexpr std::string_view Prefisso = "Prefisso";
inline constexpr std::string_view UsePAP = "UsePAP";
inline constexpr std::string_view ConnectTime = "ConnectTime";

// The section stands alone here: its keys are descriptive texts, quoted beside the viewer fields
// of GeneralPreferences.
inline constexpr std::string_view Viewers = "Viewers";

// SOCKET.INI of the TCP/IP stack: the access number the dial-up stack uses.
inline constexpr std::string_view Slip = "SLIP";
inline constexpr std::string_view Number = "Number";

} // namespace vnt::settings_keys
