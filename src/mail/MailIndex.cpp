/*
 * Builds the keys, file names and values under which messages are listed in a folder index, and
 * reads the rows back. One formatting function feeds both key and file name, so the two carry the
 * same digits. Reading goes by fixed positions in the line rather than by searching for the equals
 * sign, so the key width and the start of the value must stay as they are.
 */
#include "mail/MailIndex.h"

#include <cstdio>

#include "platform/FileBytes.h"
#include "platform/ProfileText.h"

namespace vnt {

namespace {

constexpr std::size_t MaximumLine = 255;
// In "MSG00000012=N§anna" the digits fill positions 3 to 10, the equals sign is at 11, the kind at
// 12, a separator at 13 and the columns start at 14.
constexpr std::size_t KindPosition = 12;
constexpr std::size_t ColumnsPosition = 14;

std::string WithoutSeparator(std::string_view field) {
    std::string out(field);
    for (char& c : out)
        if (c == IndexSeparator)
            c = ' ';
    return out;
}

std::uint32_t LeadingNumber(std::string_view text) {
    std::uint32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
        // Stopping once the value passes eight digits keeps it at 999999999 or less, which still
        // fits 32 bits.
        if (value > 99999999)
            break;
    }
    return value;
}

bool IsSectionHeader(std::string_view line) {
    line = TrimProfileBlanks(line);
    return line.size() >= 2 && line.front() == '[' && line.back() == ']' &&
           LowerAscii(line.substr(1, line.size() - 2)) == LowerAscii(MailIndexSection);
}

} // namespace

std::string MailNumberDigits(std::uint32_t number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%8.8lu", static_cast<unsigned long>(number));
    return digits;
}

std::string MailIndexKey(std::uint32_t number) {
    return "MSG" + MailNumberDigits(number);
}

std::string MailFileName(std::uint32_t number) {
    return MailNumberDigits(number) + ".MAI";
}

std::string MailIndexValue(char kind, std::string_view who, std::string_view date, std::string_view subject) {
    std::string value(1, kind);
    for (const std::string_view field : {who, date, subject}) {
        value.push_back(IndexSeparator);
        value += WithoutSeparator(field);
    }
    return value;
}

std::vector<MailIndexRow> ParseMailIndexRows(std::string_view bytes) {
    std::vector<MailIndexRow> rows;
    bool inSection = false;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = bytes.substr(at, end - at);
        // After a last line without a newline this lies past the end, which ends the loop.
        at = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        line = line.substr(0, MaximumLine);
        if (!inSection) {
            inSection = IsSectionHeader(line);
            continue;
        }
        // The CR is already gone here, so a blank line ending in CR LF closes the section too.
        if (line.empty())
            break;
        if (line.size() <= KindPosition)
            continue;
        MailIndexRow row;
        row.number = LeadingNumber(line.substr(3));
        row.kind = line[KindPosition];
        // A line of 13 or 14 characters has a kind but no columns; it still gives a row.
        if (line.size() > ColumnsPosition)
            row.columns = line.substr(ColumnsPosition);
        for (char& c : row.columns)
            if (c == IndexSeparator)
                c = '\t';
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<MailIndexRow> ReadMailIndexRows(const std::filesystem::path& file) {
    const std::optional<std::string> bytes = ReadFileBytes(file);
    return bytes ? ParseMailIndexRows(*bytes) : std::vector<MailIndexRow>{};
}

std::optional<std::uint32_t> MailNumberOfKey(std::string_view key) {
    // Three letters and eight digits make eleven: "msg00000012" gives 12, while "MSG12" gives
    // nothing.
    if (key.size() != 11 || LowerAscii(key.substr(0, 3)) != "msg")
        return std::nullopt;
    for (const char c : key.substr(3))
        if (c < '0' || c > '9')
            return std::nullopt;
    return LeadingNumber(key.substr(3));
}

} // namespace vnt
