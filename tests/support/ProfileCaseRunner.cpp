/*
 * Replays a text script of INI operations against one WindowsProfile and turns each result into an
 * escaped, tab-separated line. RunProfileCases splits the script, decodes the fields and hands
 * them to CaseRun::Run, which selects the operation by name. The file chosen by a "file" operation
 * stays in effect for those that follow, so a script names its file before using it. Read buffers
 * are filled with a marker byte beforehand and shown a little past the returned length, so the
 * output also reveals what a call left untouched.
 */
#include "support/ProfileCaseRunner.h"

#include <cstdlib>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/FileAttributes.h"
#include "platform/FileBytes.h"
#include "platform/ProfileText.h"
#include "platform/WindowsProfile.h"

namespace vnt {

namespace {

constexpr std::string_view NullField = "<NULL>";
// Fill byte for read buffers; where a call wrote nothing, the raw field shows \xcc.
constexpr unsigned char Unwritten = 0xCC;

// Keeps a null argument apart from an empty one, since the profile calls treat the two
// differently. The pointer is valid only while the Field lives and its text is unchanged.
struct Field {
    std::string text;
    bool null = false;
    const char* Pointer() const { return null ? nullptr : text.c_str(); }
};

// Returns one part more than there are tabs, so even an empty line gives one part and parts[0]
// exists. Empty fields are kept: "a", two tabs and "b" give "a", "" and "b". The views point into
// the caller's text.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        parts.push_back(
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos)
            return parts;
        start = tab + 1;
    }
}

// Accepts both letter cases and returns -1 for anything else, which DecodeCaseField uses to test
// for a valid \x escape.
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string EscapeListItem(std::string_view item) {
    std::string out;
    // The bar separates items in the output, so one inside an item is written as \x7c;
    // EscapeCaseBytes would leave it as it is.
    for (char c : item)
        out += c == '|' ? std::string("\\x7c") : EscapeCaseBytes(std::string_view(&c, 1));
    return out;
}

// The NUL-separated strings of buffer[0..length), joined by '|'.
std::string ListField(const std::vector<char>& buffer, std::uint32_t length) {
    std::vector<std::string> items;
    std::string current;
    for (std::uint32_t i = 0; i < length; ++i) {
        // Every NUL closes an item, even an empty one, so two NULs in a row show up as an empty
        // entry.
        if (buffer[i] == '\0') {
            items.push_back(current);
            current.clear();
        } else {
            current += buffer[i];
        }
    }
    // A list cut off before its last NUL still shows the partial item: the three bytes a, NUL, b
    // give "a|b".
    if (!current.empty())
        items.push_back(current);
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i ? "|" : "") + EscapeListItem(items[i]);
    return out;
}

std::string RawField(const std::vector<char>& buffer, std::uint32_t size, std::uint32_t length) {
    // Two bytes past the returned length make the terminators visible, but never beyond size. With
    // size 10 and length 3 five bytes are shown; with size 4 only four. The sum is made in size_t
    // so that a large length does not wrap at 32 bits.
    const std::size_t shown = std::min<std::size_t>(size, std::size_t{length} + 2);
    return EscapeCaseBytes(std::string_view(buffer.data(), shown));
}

std::string StringField(const std::vector<char>& buffer, std::uint32_t size) {
    std::size_t length = 0;
    // Ignores the returned length and stops at the first NUL or at size, so a result without a
    // terminator is still bounded.
    while (length < size && buffer[length] != '\0')
        ++length;
    return EscapeCaseBytes(std::string_view(buffer.data(), length));
}

class CaseRun {
public:
    explicit CaseRun(const ProfileCaseOptions& options)
        : m_options(options), m_profile(options.windowsDirectory, options.windowsDirectory / "VNT.INI") {}

    std::string Run(const std::string& op, const std::vector<Field>& args);

private:
    std::filesystem::path CasePath(const std::string& path) const;
    std::string Error() const { return "err=" + std::to_string(m_profile.LastError()); }
    template <typename Call> std::string Read(std::uint32_t size, bool list, Call call);

    // A reference, not a copy: the options must outlive the run.
    const ProfileCaseOptions& m_options;
    WindowsProfile m_profile;
    std::string m_file; // as given to the API
};

// Maps a path written for Windows onto the test folders. "C:\WINDOWS\A.INI" becomes A.INI in
// windowsDirectory, while "C:\data\a.ini" becomes data/a.ini in caseFolder; the drive letter
// itself is dropped.
std::filesystem::path CaseRun::CasePath(const std::string& path) const {
    std::string name = path;
    for (char& c : name) {
        if (c == '\\')
            c = '/';
    }
    if (name.size() > 3 && name[1] == ':' && name[2] == '/') {
        std::string rest = name.substr(3);
        // Needs at least one character after "windows/", so the bare folder name is treated as an
        // ordinary path in caseFolder.
        if (rest.size() > 8 && LowerAscii(rest.substr(0, 8)) == "windows/")
            return m_options.windowsDirectory / rest.substr(8);
        return m_options.caseFolder / rest;
    }
    // A name without a folder is resolved by the profile itself, so operations that touch the file
    // directly work on the same one as the profile calls.
    if (name.find('/') == std::string::npos)
        return m_profile.Resolve(name.c_str());
    return std::filesystem::path(name).is_absolute() ? std::filesystem::path(name)
                                                     : m_options.caseFolder / name;
}

template <typename Call> std::string CaseRun::Read(std::uint32_t size, bool list, Call call) {
    // The call is told only size. The two extra bytes keep the vector from being empty when size
    // is 0, so data() still points to storage.
    std::vector<char> buffer(std::size_t{size} + 2, static_cast<char>(Unwritten));
    const std::uint32_t length = call(buffer.data(), size);
    std::string out = "ret=" + std::to_string(length) + "\t" + Error();
    out += list ? "\tlist=" + ListField(buffer, length) : "\tstr=" + StringField(buffer, size);
    return out + "\traw=" + RawField(buffer, size, length);
}

std::string CaseRun::Run(const std::string& op, const std::vector<Field>& args) {
    // A missing trailing argument reads as empty text, not as null, so a script has to spell out a
    // null. The fallback is static because a reference to it is returned.
    auto arg = [&](std::size_t i) -> const Field& {
        static const Field empty;
        return i < args.size() ? args[i] : empty;
    };
    auto size = [&](std::size_t i) {
        // Text that is not a number gives a size of 0.
        return static_cast<std::uint32_t>(std::strtoul(arg(i).text.c_str(), nullptr, 10));
    };
    // Worked out before the operation is examined, from the file in effect so far; a "file"
    // operation therefore changes the path only from the next line on.
    const std::string path = CasePath(m_file).string();
    std::error_code error;

    if (op == "file") {
        m_file = arg(0).text;
        return "ok";
    }
    // In the Windows API a write with three nulls flushes the cached profile. It comes before the
    // file is replaced or removed behind the profile's back, so that old cached content is not
    // used afterwards.
    if (op == "seed" || op == "rm")
        m_profile.WritePrivateProfileString(nullptr, nullptr, nullptr, path.c_str());
    if (op == "seed") {
        const std::optional<std::string> bytes = ReadFileBytes(CasePath(arg(0).text));
        const bool ok = bytes && ReplaceFileBytes(path, *bytes).ok;
        // The size is that of the source, even when the replacement failed; a source that cannot
        // be read gives ok=0 and size=0.
        return "ok=" + std::to_string(ok ? 1 : 0) + "\tsize=" + std::to_string(bytes ? bytes->size() : 0);
    }
    if (op == "rm") {
        // Deleting a read-only file is refused, as on Windows.
        const bool deleted = !IsReadOnly(path) && std::filesystem::remove(path, error);
        return "deleted=" + std::to_string(deleted ? 1 : 0);
    }
    if (op == "flush") {
        const bool ok = m_profile.WritePrivateProfileString(nullptr, nullptr, nullptr, path.c_str());
        return "ret=" + std::to_string(ok ? 1 : 0) + "\t" + Error();
    }
    if (op == "readonly") {
        // Anything other than "1", including no argument, clears the attribute.
        const bool ok = arg(0).text == "1" ? SetReadOnlyArchive(path) : ClearReadOnly(path);
        return "ok=" + std::to_string(ok ? 1 : 0);
    }
    if (op == "get") {
        // With a null section or key the Windows call returns a list of names separated by NULs,
        // so the result is shown as a list instead of cut at the first NUL.
        const bool list = arg(0).null || arg(1).null;
        return Read(size(3), list, [&](char* buffer, std::uint32_t length) {
            return m_profile.GetPrivateProfileString(arg(0).Pointer(), arg(1).Pointer(), arg(2).Pointer(),
                                                     buffer, length, path.c_str());
        });
    }
    if (op == "section") {
        return Read(size(1), true, [&](char* buffer, std::uint32_t length) {
            return m_profile.GetPrivateProfileSection(arg(0).Pointer(), buffer, length, path.c_str());
        });
    }
    if (op == "names") {
        return Read(size(0), true, [&](char* buffer, std::uint32_t length) {
            return m_profile.GetPrivateProfileSectionNames(buffer, length, path.c_str());
        });
    }
    if (op == "int") {
        // Base 0 accepts prefixes: "0x10" is 16 and "010" is 8.
        const int fallback = static_cast<int>(std::strtol(arg(2).text.c_str(), nullptr, 0));
        const std::uint32_t value =
            m_profile.GetPrivateProfileInt(arg(0).Pointer(), arg(1).Pointer(), fallback, path.c_str());
        // The same 32 bits are shown twice: 4294967295 appears as -1 in the signed field.
        return "ret=" + std::to_string(value) +
               "\tsigned=" + std::to_string(static_cast<std::int32_t>(value)) + "\t" + Error();
    }
    if (op == "write") {
        const bool ok = m_profile.WritePrivateProfileString(arg(0).Pointer(), arg(1).Pointer(),
                                                            arg(2).Pointer(), path.c_str());
        return "ret=" + std::to_string(ok ? 1 : 0) + "\t" + Error();
    }
    if (op == "dump") {
        // Reads the bytes on disk, not the profile's view of them. An empty file gives size=0,
        // which stays distinct from "missing".
        const std::optional<std::string> bytes = ReadFileBytes(path);
        if (!bytes)
            return "missing";
        return "size=" + std::to_string(bytes->size()) + "\tbytes=" + EscapeCaseBytes(*bytes);
    }
    if (op == "save") {
        const std::optional<std::string> bytes = ReadFileBytes(path);
        const bool ok = bytes && ReplaceFileBytes(CasePath(arg(0).text), *bytes).ok;
        return "ok=" + std::to_string(ok ? 1 : 0) + "\tsize=" + std::to_string(bytes ? bytes->size() : 0);
    }
    return "unknown-op";
}

} // namespace

std::string DecodeCaseField(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (field[i] != '\\' || i + 1 >= field.size()) {
            out += field[i];
            continue;
        }
        const char escape = field[++i];
        if (escape == 't') {
            out += '\t';
        } else if (escape == 'n') {
            out += '\n';
        } else if (escape == 'r') {
            // Both digits must be present and valid: \x41 gives "A", while \xZZ falls through to
            // the last branch, loses its backslash and gives "xZZ".
            out += '\r';
        } else if (escape == 'x' && i + 2 < field.size() && HexValue(field[i + 1]) >= 0 &&
                   HexValue(field[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(field[i + 1]) * 16 + HexValue(field[i + 2]));
            i += 2;
        } else {
            out += escape;
        }
    }
    return out;
}

std::string EscapeCaseBytes(std::string_view bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        // char may be signed; without the conversion a byte such as 0xE8 would be negative, pass
        // for a control and index Digits out of range.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (byte < 0x20 || byte >= 0x7F) {
            out += "\\x";
            out += Digits[byte >> 4];
            out += Digits[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

std::string RunProfileCases(std::string_view cases, const ProfileCaseOptions& options) {
    std::error_code error;
    std::filesystem::create_directories(options.windowsDirectory, error);
    CaseRun run(options);
    std::string out = "# profile_probe 1 acp=1252 oemcp=437\n";
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < cases.size()) {
        std::size_t stop = cases.find('\n', start);
        if (stop == std::string_view::npos)
            stop = cases.size();
        std::string_view line = cases.substr(start, stop - start);
        start = stop + 1;
        // Blank and comment lines are counted too, so the number printed is the line's position in
        // the script.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        // Comments are copied unchanged, which keeps them as landmarks in a diff.
        if (line.front() == '#') {
            out.append(line);
            out += '\n';
            continue;
        }
        const std::vector<std::string_view> parts = SplitTabs(line);
        const std::string op(parts[0]);
        std::vector<Field> args;
        std::string shown = std::to_string(lineNumber) + "\t" + op;
        for (std::size_t i = 1; i < parts.size(); ++i) {
            Field field;
            // Compared before decoding, so \<NULL> in a script yields the literal text and not a
            // null.
            field.null = parts[i] == NullField;
            field.text = field.null ? std::string() : DecodeCaseField(parts[i]);
            // The echo is escaped anew from the decoded text, so \x41 in the script is printed as
            // "A".
            shown += "\t" + (field.null ? std::string(NullField) : EscapeCaseBytes(field.text));
            args.push_back(std::move(field));
        }
        out += shown + "\t=>\t" + run.Run(op, args) + "\n";
    }
    return out;
}

} // namespace vnt
