#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vnt {

// Folder index files ("inbox.ini", "outbox.ini"): the section "Messaggi" with
// one key "MSG%8.8ld" per message and the value kind § who § date § subject
// (0xA7 separates the fields).
inline constexpr const char* MailIndexSection = "Messaggi";
inline constexpr char IndexSeparator = '\xA7';

// "%8.8ld" of the number: 12 gives "00000012".
std::string MailNumberDigits(std::uint32_t number);
// "MSG00000012".
std::string MailIndexKey(std::uint32_t number);
// "00000012.MAI".
std::string MailFileName(std::uint32_t number);

// A "§" inside a field becomes a blank, so it cannot add a column; the mail
// file keeps the text as it is.
std::string MailIndexValue(char kind, std::string_view who, std::string_view date, std::string_view subject);

// One list row read from an index file.
struct MailIndexRow {
    std::uint32_t number = 0;
    char kind = 'N';
    std::string columns; // who TAB date TAB subject
};

// The rows of the section "Messaggi", read as the mailbox reads the file:
// line by line (each cut at 255 characters), from the line after the section
// header (case ignored) to the first empty line or the end. Lines too short
// to hold a key and a kind are skipped.
std::vector<MailIndexRow> ParseMailIndexRows(std::string_view bytes);
std::vector<MailIndexRow> ReadMailIndexRows(const std::filesystem::path& file);

// The number of a key "MSG" digits, or nothing when it is not one.
std::optional<std::uint32_t> MailNumberOfKey(std::string_view key);

} // namespace vnt
