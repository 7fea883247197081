/*
 * Brings the views that several readers have of one compound file to the same text, so that
 * comparing two strings decides whether they agree. Our own listing is reduced to its element
 * lines and then to sorted lines of selected fields. The outside readers run as shell commands:
 * olefile's output is returned as it comes, while for libgsf the lines are put together here from
 * its list and one further command for each stream.
 */
#include "ExternalReaders.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <regex>
#include <sstream>
#include <sys/wait.h>
#include <vector>

#include "CompoundListing.h"
#include "EditScript.h"

namespace vnt::test {
namespace {

// Inside single quotes the shell expands nothing. A quote in the text closes the string, adds an
// escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted.push_back(c);
    }
    return quoted + "'";
}

std::string SortedLines(std::vector<std::string> lines) {
    // Readers may walk siblings in different orders; sorting leaves only the content to differ.
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

} // namespace

std::string ListingOf(const std::filesystem::path& path) {
    auto file = CompoundFile::Open(path, FileAccess::ReadOnly);
    if (!file)
        return "open failed: " + file.Error().Describe();
    // Passes the file's name without its folder, which for a temporary copy would change from run
    // to run.
    auto listing = CompoundListing(*file.Value(), path.filename().string());
    return listing ? listing.Value() : "listing failed: " + listing.Error().Describe();
}

std::string ListingOf(const CompoundFile& file) {
    auto listing = CompoundListing(file, "file");
    return listing ? listing.Value() : "listing failed: " + listing.Error().Describe();
}

std::string ReferenceCfb(const std::string& name) {
    return std::string(VNT_REFERENCE_DIR) + "/cfb/" + name;
}

std::string ElementLines(const std::string& listing) {
    std::istringstream in(listing);
    std::string line, lines;
    while (std::getline(in, line)) {
        if (line.rfind("storage\t", 0) == 0 || line.rfind("stream\t", 0) == 0)
            lines += line + "\n";
    }
    return lines;
}

std::string ComparableLines(const std::string& listing) {
    std::istringstream in(ElementLines(listing));
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::istringstream split(line);
        std::string field;
        while (std::getline(split, field, '\t'))
            fields.push_back(field);
        // Storage lines keep only their path. Stream lines need at least five fields, of which the
        // fourth is left out because the outside readers don't give it.
        if (fields[0] == "storage")
            lines.push_back("storage\t" + fields[1]);
        else
            lines.push_back("stream\t" + fields[1] + "\t" + fields[2] + "\t" + fields[4]);
    }
    return SortedLines(lines);
}

CommandOutput RunCommand(const std::string& command) {
    CommandOutput output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return output;
    std::array<char, 65536> buffer;
    std::size_t got;
    // Appended by length, not as a C string, because the output of gsf cat is raw stream data and
    // may hold zeros.
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.text.append(buffer.data(), got);
    const int status = ::pclose(pipe);
    // A command ended by a signal has no exit code and counts as -1, the same value as when the
    // pipe couldn't be opened.
    output.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

CommandOutput OlefileLines(const std::filesystem::path& file, bool checkTrees) {
    return RunCommand("/usr/bin/python3 " +
                      Quoted(std::string(VNT_SOURCE_DIR) + "/tests/storage/olefile_listing.py") +
                      (checkTrees ? " --check-trees " : " ") + Quoted(file.string()) + " 2>&1");
}

CommandOutput GsfLines(const std::filesystem::path& file) {
    CommandOutput list = RunCommand("gsf list " + Quoted(file.string()) + " 2>&1");
    if (list.status != 0)
        return list;
    // Matches a kind of d or f, a date that may be absent, the size and the rest of the line as
    // the path, spaces included. Rows of another form and the root's own row are skipped.
    static const std::regex row(R"(^([df])\s+(?:\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\s+)?(\d+) (.*)$)");
    std::istringstream in(list.text);
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line)) {
        std::smatch match;
        if (!std::regex_match(line, match, row) || match[3] == "*root*")
            continue;
        std::string shown;
        // The path is taken apart into plain names and written again with our listing's own
        // spelling, so that differing escapes don't count as a difference.
        for (const std::u16string& name : ScriptPath(match[3].str()))
            shown += "/" + ListingName(name);
        if (match[1] == "d") {
            lines.push_back("storage\t" + shown);
            continue;
        }
        // Errors are thrown away here, unlike above: mixed into the output they would be hashed as
        // stream bytes. A failure still shows in the status, which ends the listing.
        CommandOutput bytes =
            RunCommand("gsf cat " + Quoted(file.string()) + " " + Quoted(match[3].str()) + " 2>/dev/null");
        if (bytes.status != 0)
            return bytes;
        lines.push_back("stream\t" + shown + "\tsize=" + match[2].str() +
                        "\tsha256=" + Sha256Text(bytes.text));
    }
    return {0, SortedLines(lines)};
}

} // namespace vnt::test
