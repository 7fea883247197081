#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vnt::testing {

// A client folder and settings file as the Windows client leaves them,
// written from their formats: upper-case folder names (INBOX, OUTBOX, DLOAD,
// ITEMS), CRLF line ends, CP1252 text with accented letters as single bytes.
// The texts below are CP1252 bytes.
namespace windows_folder {

struct Mail {
    std::string file; // "00000000.MAI" in INBOX or OUTBOX
    char kind;
    std::string sender;
    std::string recipient;
    std::string created;
    std::string subject;
    std::string text;
    std::string attachment; // a Windows path
};

// Two received messages (the second longer than a one-byte count) and two
// waiting to be sent, the second with DLOAD\RELAZIONE.DOC attached.
const std::vector<Mail>& InboxMail();
const std::vector<Mail>& OutboxMail();
inline constexpr const char* AttachedBytes = "Relazione trimestrale: c'\xE8 tutto.\r\n";

struct Entry {
    std::string key;
    std::string first;  // name (address book, favourites) or origin and size (downloads)
    std::string second; // address, description or file name
};
const std::vector<Entry>& Addresses();  // RUBRICA.INI
const std::vector<Entry>& Favourites(); // SERVIZI.INI
const std::vector<Entry>& Downloads();  // DLOAD\dload.ini, section Files

// Writes VNT.INI into windows and the client's files into client (the
// outbox counter spelt PROGN.DAT, the inbox one progn.dat).
void Build(const std::filesystem::path& windows, const std::filesystem::path& client);

// The Windows form of a mail file: seven fields, counted strings and the kind byte.
std::string MailFileBytes(const Mail& mail);

} // namespace windows_folder
} // namespace vnt::testing
