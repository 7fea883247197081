/*
 * Turns an open compound file into text, with names escaped so that each entry stays on its own
 * line. CompoundListing writes the comment, header and root lines and hands its string to
 * ListTree, which appends the entries and reads each stream whole to hash it. The first failed
 * read ends the listing: its error is returned and the text gathered so far is dropped.
 */
#include "CompoundListing.h"

#include <openssl/sha.h>

#include <cstdio>
#include <vector>

namespace vnt {
namespace {

std::string Hex(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : bytes) {
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 15]);
    }
    return text;
}

// The first three groups are stored low byte first, so their bytes are printed in reverse, while
// the last eight keep their order: an id starting 00 01 02 03 04 05 06 07 gives
// {03020100-0504-0706-...}. The text is 38 characters, which with the ending null fits the 40
// bytes.
std::string Clsid(const std::array<std::uint8_t, 16>& id) {
    char text[40];
    std::snprintf(text, sizeof text, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  id[3], id[2], id[1], id[0], id[5], id[4], id[7], id[6], id[8], id[9], id[10], id[11],
                  id[12], id[13], id[14], id[15]);
    return text;
}

std::string HeaderLine(const CompoundFile& file) {
    const CompoundHeader& h = file.Header();
    char minor[8], order[8];
    std::snprintf(minor, sizeof minor, "0x%04x", h.minorVersion);
    std::snprintf(order, sizeof order, "0x%04x", h.byteOrder);
    const auto field = [](const char* name, const std::string& value) {
        return std::string("\t") + name + "=" + value;
    };
    const auto n = [](std::uint64_t value) { return std::to_string(value); };
    // Sector sizes are held as powers of two: a shift of 9 is listed as 512, a shift of 6 as 64.
    return "header" + field("file_size", n(file.FileSize())) + field("magic", "ok") + field("minor", minor) +
           field("major", n(h.majorVersion)) + field("byte_order", order) +
           field("sector_size", n(1u << h.sectorShift)) +
           field("mini_sector_size", n(1u << h.miniSectorShift)) +
           field("dir_sectors", n(h.directorySectors)) + field("fat_sectors", n(h.fatSectors)) +
           field("dir_start", n(h.directoryStart)) + field("transaction", n(h.transaction)) +
           field("mini_cutoff", n(h.miniCutoff)) + field("minifat_start", n(h.miniFatStart)) +
           field("minifat_sectors", n(h.miniFatSectors)) + field("difat_start", n(h.difatStart)) +
           field("difat_sectors", n(h.difatSectors)) + "\n";
}

std::string StateText(std::uint32_t state) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", state);
    return text;
}

// size comes from the element's info and read from the bytes that arrived, so a difference shows
// in the line. Data of 64 bytes is written whole, as 128 digits under hex; 65 bytes give only the
// first 16, as 32 digits under head.
std::string StreamLine(const std::string& path, std::uint64_t size, const std::string& data) {
    return "stream\t" + path + "\tsize=" + std::to_string(size) + "\tread=" + std::to_string(data.size()) +
           "\tsha256=" + Sha256Text(data) +
           (data.size() <= 64 ? "\thex=" + Hex(data)
                              : "\thead=" + Hex(std::string_view(data).substr(0, 16))) +
           "\n";
}

// Parents before children, walked with a stack of its own: storages read
// from a file may nest thousands deep.
StorageStatus ListTree(const CompoundFile& file, std::string& out) {
    struct Level {
        std::vector<ElementInfo> children;
        std::size_t next = 0;
        std::string path;
    };
    std::vector<Level> levels;
    auto top = file.List(CompoundFile::Root);
    if (!top)
        return top.Error();
    levels.push_back({std::move(top.Value()), 0, ""});
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.children.size()) {
            levels.pop_back();
            continue;
        }
        // Copied, with next already moved on, because the push_back below may move the elements of
        // levels and leave the level reference dangling. The parent resumes at the following
        // sibling once the child's level is popped.
        const ElementInfo child = level.children[level.next++];
        const std::string path = level.path + "/" + ListingName(child.name);
        if (child.kind == ElementKind::Storage) {
            out += "storage\t" + path + "\tclsid=" + Clsid(child.clsid) +
                   "\tstate=" + StateText(child.state) + "\n";
            auto children = file.List(child.id);
            if (!children)
                return children.Error();
            levels.push_back({std::move(children.Value()), 0, path});
            continue;
        }
        auto bytes = file.Read(child.id, 0, static_cast<std::size_t>(child.size));
        if (!bytes)
            return bytes.Error();
        out += StreamLine(path, child.size, bytes.Value());
    }
    return StorageOk();
}

} // namespace

std::string ListingName(std::u16string_view name) {
    std::string text;
    char escape[8];
    for (char16_t unit : name) {
        if (unit >= 0x7F) {
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(unit));
            text += escape;
        } else if (unit < 0x20 || unit == u'/') {
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(unit));
            text += escape;
        } else if (unit == u'\\') {
            text += "\\\\";
        } else {
            text.push_back(static_cast<char>(unit));
        }
    }
    return text;
}

std::string Sha256Text(std::string_view bytes) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    return Hex(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
}

StorageResult<std::string> CompoundListing(const CompoundFile& file, std::string_view fileName) {
    std::string out = "# listing of " + std::string(fileName) + "\n" + HeaderLine(file);
    auto root = file.Info(CompoundFile::Root);
    if (!root)
        return root.Error();
    out += "root\tname=(full path)\tclsid=" + Clsid(root.Value().clsid) +
           "\tstate=" + StateText(root.Value().state) + "\n";
    if (auto listed = ListTree(file, out); !listed)
        return listed.Error();
    return out;
}

} // namespace vnt
