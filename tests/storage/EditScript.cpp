/*
 * Turns each line of a script into calls on an open CompoundFile and commits once, after the last
 * line. A line is cut into fields and its second field into UTF-16 names; the storage above the
 * last name is looked up, and the operation acts on that name inside it. The first operation that
 * fails ends the replay with the script line in the error, and nothing is committed then, so
 * changes of earlier lines are left pending in the file object.
 */
#include "EditScript.h"

#include <fstream>
#include <sstream>

namespace vnt::test {
namespace {

// Starts with one empty field, so there is a first field even for an empty line, and a TAB at the
// end gives an empty last field.
std::vector<std::string> Fields(std::string_view line) {
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == '\t')
            fields.emplace_back();
        else
            fields.back().push_back(c);
    }
    return fields;
}

std::string FromHex(std::string_view hex) {
    std::string bytes;
    // Takes two digits at a time: "0aff" gives the bytes 0x0A and 0xFF. A single digit left at the
    // end is ignored, and text that isn't hexadecimal makes stoi throw.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

StorageError ScriptError(const std::string& line, const StorageError& error) {
    // Kind and offset are passed on unchanged, so a caller can still tell errors apart; only the
    // text gains the line.
    return {error.kind, error.offset, line + ": " + error.Describe()};
}

// The storage holding the path's last name, creating the storages on the way when asked.
StorageResult<ElementId> ParentOf(CompoundFile& file, const std::vector<std::u16string>& names, bool create) {
    ElementId storage = CompoundFile::Root;
    // Stops before the last name. For "Tree/Sub 1/big1" it goes through Tree and Sub 1 and returns
    // Sub 1; a path of one name gives the root without any lookup.
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        auto next = file.OpenStorage(storage, std::u16string_view(names[i]));
        if (!next && create)
            next = file.CreateStorage(storage, std::u16string_view(names[i]));
        if (!next)
            return next.Error();
        storage = next.Value();
    }
    return storage;
}

} // namespace

std::vector<std::u16string> ScriptPath(std::string_view path) {
    std::vector<std::u16string> names(1);
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto c = static_cast<unsigned char>(path[i]);
        if (c == '/') {
            names.emplace_back();
        } else if (c == '\\' && i + 1 < path.size() && path[i + 1] == '\\') {
            names.back().push_back(u'\\');
            // The conditions ask for all the digits of an escape to be there. A cut-off one falls
            // through to the last branch, where the backslash stands for itself. Each branch skips
            // one character less than the escape's length, as the loop steps over the last.
            ++i;
        } else if (c == '\\' && i + 3 < path.size() && path[i + 1] == 'x') {
            names.back().push_back(
                static_cast<char16_t>(std::stoi(std::string(path.substr(i + 2, 2)), nullptr, 16)));
            i += 3;
        } else if (c == '\\' && i + 5 < path.size() && path[i + 1] == 'u') {
            names.back().push_back(
                static_cast<char16_t>(std::stoi(std::string(path.substr(i + 2, 4)), nullptr, 16)));
            i += 5;
        } else if (c >= 0xC0) {
            // The lead byte tells how many bytes follow and how many of its own bits count. For C3
            // A8 one follows: 3 shifted by 6, plus 0x28, is U+00E8.
            const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
            std::uint32_t code = c & (0x3F >> extra);
            for (int k = 0; k < extra && i + 1 < path.size(); ++k)
                code = (code << 6) | (static_cast<unsigned char>(path[++i]) & 0x3F);
            names.back().push_back(static_cast<char16_t>(code));
        } else {
            names.back().push_back(static_cast<char16_t>(c));
        }
    }
    return names;
}

std::string GeneratedBytes(std::size_t size, std::uint32_t seed) {
    std::string bytes(size, '\0');
    std::uint32_t x = seed;
    for (char& byte : bytes) {
        // The 32-bit wraparound is part of the sequence, so x must stay unsigned and this wide.
        // Seed 1 gives x = 1103527590, which shifted by 16 is 0x41C6, so the first byte is 0xC6.
        x = x * 1103515245u + 12345u;
        byte = static_cast<char>((x >> 16) & 0xFF);
    }
    return bytes;
}

std::string ReadText(const std::string& path) {
    // Binary, so that line ends arrive as they are. A file that can't be opened gives an empty
    // string, not an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

StorageStatus ReplayEditScript(CompoundFile& file, std::string_view script) {
    std::istringstream lines{std::string(script)};
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> f = Fields(line);
        const std::string& op = f[0];
        // at() throws when a line has too few fields, instead of reading past them.
        const std::vector<std::u16string> names = ScriptPath(f.at(1));
        const std::u16string_view last = names.back();
        // Only operations that make something create the storages on the way. The others name what
        // must exist, so a wrong path fails.
        auto parent = ParentOf(file, names, op == "storage" || op == "stream" || op == "streamgen");
        if (!parent)
            return ScriptError(line, parent.Error());
        StorageStatus done = StorageOk();
        if (op == "storage") {
            // A storage that is already there is fine: an earlier line may have created it on the
            // way to something deeper.
            if (!file.OpenStorage(parent.Value(), last)) {
                auto made = file.CreateStorage(parent.Value(), last);
                if (!made)
                    return ScriptError(line, made.Error());
            }
        } else if (op == "stream" || op == "streamgen") {
            const std::string bytes =
                op == "stream"
                    ? FromHex(f.size() > 2 ? f[2] : "")
                    : GeneratedBytes(std::stoul(f.at(2)), static_cast<std::uint32_t>(std::stoul(f.at(3))));
            auto stream = file.OpenStream(parent.Value(), last);
            if (!stream)
                stream = file.CreateStream(parent.Value(), last);
            if (!stream)
                return ScriptError(line, stream.Error());
            // Emptied first, or shorter new content would keep the old tail: 20 bytes written over
            // 20000 must leave 20.
            done = file.SetSize(stream.Value(), 0);
            if (done)
                done = file.Write(stream.Value(), 0, bytes);
        } else if (op == "append" || op == "appendgen" || op == "setsize") {
            auto stream = file.OpenStream(parent.Value(), last);
            if (!stream)
                return ScriptError(line, stream.Error());
            if (op == "setsize")
                done = file.SetSize(stream.Value(), std::stoull(f.at(2)));
            else
                done = file.Append(stream.Value(),
                                   op == "append"
                                       ? FromHex(f.at(2))
                                       : GeneratedBytes(std::stoul(f.at(2)),
                                                        static_cast<std::uint32_t>(std::stoul(f.at(3)))));
        } else if (op == "delete") {
            done = file.Destroy(parent.Value(), last);
        } else if (op == "rename") {
            // The new name takes the same escapes as a path, but only its first name counts; the
            // element stays in its storage.
            done = file.Rename(parent.Value(), last, std::u16string_view(ScriptPath(f.at(2)).front()));
        } else {
            return StorageError{StorageError::Kind::Format, 0, line + ": an operation this replay knows"};
        }
        if (!done)
            return ScriptError(line, done.Error());
    }
    return file.Commit();
}

} // namespace vnt::test
