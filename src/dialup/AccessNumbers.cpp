/*
 * Reads the list of access nodes from a profile file, filling the file from a built-in table when
 * the section has no keys, and splits a node's text into prefix, number and PAP mark.
 * LoadAccessNumbers returns unparsed node strings; ParseAccessNode takes such a string apart, and
 * DefaultAccessNumber applies it to the first table entry.
 */
#include "dialup/AccessNumbers.h"

#include "platform/ProfileFile.h"

namespace vnt {

namespace {

constexpr std::size_t ValueLimit = 256;
constexpr std::string_view PapMark = " PAP";

std::string KeyOf(std::size_t number) {
    return "PHONE" + std::to_string(number);
}

} // namespace

const std::array<const char*, 18>& BuiltInAccessNumbers() {
    static const std::array<const char*, 18> nodes{
        "02,40401000 (Milano)",  "06,50102000 (Roma)",        "011,5620300 (Torino) PAP",
        "010,2470400 (Genova)",  "041,5230500 (Venezia) PAP", "051,6390600 (Bologna)",
        "055,2870700 (Firenze)", "081,7640800 (Napoli) PAP",  "080,5210900 (Bari)",
        "091,6111000 (Palermo)", "095,3121100 (Catania) PAP", "070,4021200 (Cagliari)",
        "045,8031300 (Verona)",  "049,6561400 (Padova)",      "071,2091500 (Ancona) PAP",
        "0461,231600 (Trento)",  "040,3701700 (Trieste)",     "0961,701800 (Catanzaro) PAP",
    };
    return nodes;
}

// The first entry "02,40401000 (Milano)" parses to prefix 02 and number 40401000, giving
// "02,40401000" without the name.
std::string DefaultAccessNumber() {
    const AccessNode first = ParseAccessNode(BuiltInAccessNumbers().front());
    return first.prefix + "," + first.number;
}

std::vector<std::string> LoadAccessNumbers(const std::filesystem::path& path) {
    ProfileFile file(path);
    std::vector<std::string> nodes;
    const std::vector<std::string> keys = file.KeyNames(AccessNumberSection);
    if (keys.empty()) {
        for (std::size_t i = 0; i < BuiltInAccessNumbers().size(); ++i) {
            // Keys count from 1, so index 0 becomes PHONE1 and index 17 PHONE18.
            file.WriteString(AccessNumberSection, KeyOf(i + 1), BuiltInAccessNumbers()[i]);
            nodes.emplace_back(BuiltInAccessNumbers()[i]);
        }
        return nodes;
    }
    for (const std::string& key : keys) {
        std::string value = file.GetString(AccessNumberSection, key);
        if (value.empty())
            value = DefaultAccessNumber();
        if (value.size() > ValueLimit)
            value.resize(ValueLimit);
        nodes.push_back(std::move(value));
    }
    return nodes;
}

AccessNode ParseAccessNode(std::string_view node) {
    AccessNode parsed;
    if (node.size() >= 3 && node.substr(node.size() - 3) == "PAP") {
        parsed.pap = true;
        // Takes off four characters, the blank included; the min covers a node that is just "PAP",
        // where only three exist.
        node.remove_suffix(std::min(node.size(), PapMark.size()));
    }
    parsed.text = std::string(node);
    std::string_view dialled = node;
    const std::size_t open = node.find('(');
    // For "011,5620300 (Torino) PAP" the text is now "011,5620300 (Torino)"; cutting at the
    // bracket and dropping one blank leaves "011,5620300", which the comma splits into 011 and
    // 5620300.
    if (open != std::string_view::npos) {
        dialled = node.substr(0, open);
        if (!dialled.empty() && dialled.back() == ' ')
            dialled.remove_suffix(1);
    }
    const std::size_t comma = dialled.find(',');
    if (comma == std::string_view::npos) {
        // Without a comma the whole remainder is the number and the prefix stays empty.
        parsed.number = std::string(dialled);
    } else {
        parsed.prefix = std::string(dialled.substr(0, comma));
        parsed.number = std::string(dialled.substr(comma + 1));
    }
    return parsed;
}

} // namespace vnt
