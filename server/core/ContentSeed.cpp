/*
 * Turns a set of embedded files into rows of the content database, picking the table by the start
 * of each path. Screens, templates and numbered items each have a helper that converts one file,
 * checks it where its format has rules, and inserts one row. The statements of seed.sql are held
 * back and run last. The first failure ends the work with a reason that names the file; no
 * transaction is opened here, so rows already inserted are left for the caller to keep or undo.
 */
#include "core/ContentSeed.h"

#include "core/CommandText.h"

#include "platform/Cp1252.h"

#include <charconv>

namespace vntd {

namespace {

// These codes are stored in items.format and handed back unchanged by ContentStore::FindItem, so a
// changed number would not match rows seeded earlier.
constexpr std::int64_t GifFormat = 7;
constexpr std::int64_t TextFormat = 10;
constexpr std::int64_t BmpFormat = 19;

// substr cuts its count to what is there, so a text shorter than the prefix compares unequal
// instead of throwing.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// "screens/CINEMA.vnt" -> "CINEMA"
std::string_view Stem(std::string_view path) {
    // With no slash rfind gives npos, and npos + 1 wraps to 0, so nothing is removed.
    path.remove_prefix(path.rfind('/') + 1);
    // Only the last dot counts: "a.b.vnt" gives "a.b", and a name without a dot is kept whole.
    return path.substr(0, path.rfind('.'));
}

std::string WithCrLf(std::string_view text) {
    std::string converted;
    for (char c : text) {
        // The last byte written tells whether this LF already has its CR, so "a\nb\r\n" becomes
        // "a\r\nb\r\n" and no CR is doubled. The empty() test keeps back() off an empty string
        // when the text begins with LF.
        if (c == '\n' && (converted.empty() || converted.back() != '\r'))
            converted.push_back('\r');
        converted.push_back(c);
    }
    return converted;
}

bool SeedScreen(SqliteDatabase& database, const EmbeddedFile& file, std::string& reason) {
    const std::string script = vnt::Utf8ToCp1252(file.bytes);
    // A script without a line break is parsed whole, since find then gives npos. The header line
    // is only read here; it stays part of the stored script.
    const CommandCall header = CommandCall::Parse(std::string_view(script).substr(0, script.find('\n')));
    const auto number = header.Number(2);
    // The name in the script must equal the file name exactly, case included, so a file copied and
    // renamed without editing its first line is refused.
    if (header.keyword != "BEGINFORM" || !number || header.Text(0) != Stem(file.path)) {
        reason = std::string(file.path) + ": the first line must be BEGINFORM \"" +
                 std::string(Stem(file.path)) + "\" \"title\" number";
        return false;
    }
    auto statement =
        database.Prepare("INSERT INTO screens (number, name, title, script) VALUES (?1, ?2, ?3, ?4)");
    statement.Bind(1, static_cast<std::int64_t>(*number));
    statement.Bind(2, header.Text(0));
    statement.Bind(3, header.Text(1));
    statement.Bind(4, script);
    // An INSERT yields no row, so the result of Step says nothing here; Done tells whether the
    // statement ran to its end.
    statement.Step();
    if (!statement.Done()) {
        reason = std::string(file.path) + ": " + database.LastError();
        return false;
    }
    return true;
}

bool SeedTemplate(SqliteDatabase& database, const EmbeddedFile& file, std::string& reason) {
    if (!database.Run("INSERT INTO form_templates (name, script) VALUES (?1, ?2)",
                      {Stem(file.path), vnt::Utf8ToCp1252(file.bytes)})) {
        reason = std::string(file.path) + ": " + database.LastError();
        return false;
    }
    return true;
}

bool SeedItem(SqliteDatabase& database, const EmbeddedFile& file, std::string& reason) {
    const std::string_view stem = Stem(file.path);
    std::int64_t number = 0;
    // from_chars stops at the first character that is not a digit, so "12a" leaves end short of
    // the stem's end, and a number too large for 64 bits sets error. Both are tested below
    // together with the extension.
    const auto [end, error] = std::from_chars(stem.data(), stem.data() + stem.size(), number);
    // A path without a dot gives the whole path as extension, which matches none of the three. The
    // comparison is exact, so "GIF" is refused too.
    const std::string_view extension = std::string_view(file.path).substr(file.path.rfind('.') + 1);
    std::int64_t format = 0;
    std::string content;
    if (extension == "gif") {
        format = GifFormat;
        content = std::string(file.bytes);
    } else if (extension == "bmp") {
        format = BmpFormat;
        content = std::string(file.bytes);
    } else if (extension == "txt") {
        format = TextFormat;
        // Only texts are converted; the images above are copied byte for byte, because a character
        // conversion or an added CR would damage them.
        content = WithCrLf(vnt::Utf8ToCp1252(file.bytes));
    }
    if (error != std::errc{} || end != stem.data() + stem.size() || number <= 0 || format == 0) {
        reason = std::string(file.path) + ": an item file is named NUMBER.gif, .bmp or .txt";
        return false;
    }
    // The cast stores the content as a blob even if it is bound as text, so SQLite handles it as
    // bytes rather than characters.
    auto statement = database.Prepare(
        "INSERT INTO items (number, format, name, content) VALUES (?1, ?2, ?3, CAST(?4 AS BLOB))");
    statement.Bind(1, number);
    statement.Bind(2, format);
    statement.Bind(3, std::string(stem) + "." + std::string(extension));
    statement.Bind(4, content);
    statement.Step();
    if (!statement.Done()) {
        reason = std::string(file.path) + ": " + database.LastError();
        return false;
    }
    return true;
}

} // namespace

bool SeedContent(SqliteDatabase& database, std::string& reason) {
    return SeedContent(database, EmbeddedContentFiles(), reason);
}

// A path that fits no case is skipped without an error, and a set without seed.sql still succeeds.
bool SeedContent(SqliteDatabase& database, std::span<const EmbeddedFile> files, std::string& reason) {
    // Screens, templates and items first: the rows of seed.sql refer to them.
    const EmbeddedFile* rows = nullptr;
    for (const EmbeddedFile& file : files) {
        bool ok = true;
        if (StartsWith(file.path, "screens/"))
            ok = SeedScreen(database, file, reason);
        else if (StartsWith(file.path, "templates/"))
            ok = SeedTemplate(database, file, reason);
        else if (StartsWith(file.path, "items/"))
            ok = SeedItem(database, file, reason);
        else if (file.path == "seed.sql")
            rows = &file;
        if (!ok)
            return false;
    }
    // The rows run as one script after the loop, so the place of seed.sql in the list does not
    // matter.
    if (rows && !database.Execute(vnt::Utf8ToCp1252(rows->bytes))) {
        reason = "seed.sql: " + database.LastError();
        return false;
    }
    return true;
}

} // namespace vntd
