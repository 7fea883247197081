/*
 * Keeps the persistent download entries in a profile file and rebuilds the queue from it. Each
 * entry takes two keys, one holding its data in its kind's section and one holding its place in
 * the Order section; Write and Erase handle both. Load parses the data keys section by section,
 * then sorts the result by place. The key and value builders and their parsers must stay in step,
 * since they define the stored format.
 */
#include "download/DloadListFile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

#include "platform/Directories.h"
#include "platform/ProfileNumber.h"

namespace vnt {
namespace {

constexpr char Separator = '\xA7';
constexpr std::string_view DloadFolder = "\\dload\\";
constexpr std::string_view OrderSection = "Order";
constexpr std::string_view StateSection = "State";
constexpr std::string_view HeldKey = "Paused";

// The loading order of the sections.
constexpr std::array<DloadSection, 4> LoadOrder{DloadSection::Files, DloadSection::Mail, DloadSection::Items,
                                                DloadSection::Messages};

// The key of an entry in section Order: the section's number and the entry's key.
std::string OrderKey(DloadSection section, std::uint32_t id) {
    // The section number keeps equal ids of different kinds apart: id 42 is "1DL00000042" in Files
    // and "3DL00000042" in Mail.
    return std::to_string(static_cast<int>(section)) + DloadKey(id);
}

} // namespace

std::filesystem::path DloadListPath(const Directories& directories) {
    if (directories.ClientFolder(DloadFolder).empty())
        return {};
    return directories.ClientPath(std::string(DloadFolder) + std::string(DloadListFile::FileName));
}

std::string_view DloadSectionName(DloadSection section) {
    switch (section) {
    case DloadSection::Files:
        return "Files";
    case DloadSection::Items:
        return "Items";
    case DloadSection::Mail:
        return "Mail";
    case DloadSection::Messages:
        return "Messages";
    }
    return "Files";
}

std::string DloadKey(std::uint32_t id) {
    char key[16];
    // Pads to at least eight digits, so 42 gives "DL00000042"; the largest id has ten digits and
    // still fits the buffer with its terminator.
    std::snprintf(key, sizeof key, "DL%8.8u", static_cast<unsigned>(id));
    return key;
}

std::string DloadValue(const ODloadItem& item) {
    std::string value = std::to_string(item.origin);
    value += Separator;
    value += std::to_string(item.size);
    value += Separator;
    value += item.name;
    return value;
}

std::optional<std::uint32_t> ParseDloadKey(std::string_view key) {
    if (key.size() < 3 || (key[0] != 'D' && key[0] != 'd') || (key[1] != 'L' && key[1] != 'l'))
        return std::nullopt;
    return ParseProfileNumber(key.substr(2));
}

std::optional<ODloadItem> ParseDloadValue(std::string_view value) {
    const auto first = value.find(Separator);
    if (first == std::string_view::npos)
        return std::nullopt;
    // Only the first two separators split the value, so a 0xA7 byte inside the name stays part of
    // the name.
    const auto second = value.find(Separator, first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    ODloadItem item;
    // An unreadable number counts as 0 and does not reject the entry.
    item.origin = static_cast<std::int32_t>(ParseProfileNumber(value.substr(0, first)).value_or(0));
    item.size = static_cast<std::int32_t>(
        ParseProfileNumber(value.substr(first + 1, second - first - 1)).value_or(0));
    item.name = std::string(value.substr(second + 1));
    return item;
}

std::vector<ODloadItem> DloadListFile::Load() const {
    std::vector<ODloadItem> items;
    for (DloadSection section : LoadOrder) {
        const std::string_view sectionName = DloadSectionName(section);
        for (const std::string& key : m_file.KeyNames(sectionName)) {
            auto item = ParseDloadValue(m_file.GetString(sectionName, key));
            if (!item)
                break;
            item->id = ParseDloadKey(key).value_or(0);
            item->section = section;
            item->persistent = true;
            items.push_back(std::move(*item));
        }
    }
    // Unknown places sort after every known one, keeping their loading order.
    const auto place = [this](const ODloadItem& item) {
        // The default -1 becomes 4294967295 as an unsigned number, the highest place there is.
        return static_cast<std::uint32_t>(m_file.GetInt(OrderSection, OrderKey(item.section, item.id), -1));
    };
    std::stable_sort(items.begin(), items.end(),
                     [&place](const ODloadItem& a, const ODloadItem& b) { return place(a) < place(b); });
    return items;
}

// One past the highest stored place: places 0, 3 and 5 give 6, and an empty section gives 0. Gaps
// left by Erase are not filled, as that would put a new entry ahead of older ones.
std::uint32_t DloadListFile::NextOrder() const {
    std::uint32_t next = 0;
    for (const std::string& key : m_file.KeyNames(OrderSection)) {
        const auto place = ParseProfileNumber(m_file.GetString(OrderSection, key));
        if (place && *place >= next)
            next = *place + 1;
    }
    return next;
}

bool DloadListFile::Write(const ODloadItem& item) {
    const std::string orderKey = OrderKey(item.section, item.id);
    bool ok = m_file.WriteString(DloadSectionName(item.section), DloadKey(item.id), DloadValue(item));
    // An entry rewritten under the same key keeps its place. The write stands before "&& ok" so
    // that it is attempted even when the first one failed.
    if (!m_file.HasKey(OrderSection, orderKey))
        ok = m_file.WriteString(OrderSection, orderKey, std::to_string(NextOrder())) && ok;
    return ok;
}

bool DloadListFile::Erase(const ODloadItem& item) {
    const bool ok = m_file.DeleteKey(DloadSectionName(item.section), DloadKey(item.id));
    return m_file.DeleteKey(OrderSection, OrderKey(item.section, item.id)) && ok;
}

bool DloadListFile::HeldByUser() const {
    return m_file.GetInt(StateSection, HeldKey, 0) != 0;
}

bool DloadListFile::SetHeldByUser(bool held) {
    // A missing key reads as 0 in HeldByUser, so releasing needs no stored value.
    if (!held)
        return m_file.DeleteKey(StateSection, HeldKey);
    return m_file.WriteInt(StateSection, HeldKey, 1);
}

} // namespace vnt
