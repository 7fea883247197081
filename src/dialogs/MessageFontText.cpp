#include "dialogs/MessageFontText.h"

#include <charconv>
#include <vector>

namespace vnt {

namespace {

std::optional<int> Number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::vector<std::string_view> Fields(std::string_view text) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t comma = text.find(',');
        fields.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos)
            return fields;
        text.remove_prefix(comma + 1);
    }
}

} // namespace

std::optional<MessageFont> ParseMessageFont(std::string_view text) {
    const std::vector<std::string_view> fields = Fields(text);
    if (fields.size() != 4 || fields[0].empty())
        return std::nullopt;
    const std::optional<int> points = Number(fields[1]);
    const std::optional<int> weight = Number(fields[2]);
    const std::optional<int> italic = Number(fields[3]);
    if (!points || !weight || !italic || *points <= 0 || *weight < 0)
        return std::nullopt;
    return MessageFont{std::string(fields[0]), *points, *weight, *italic != 0};
}

MessageFont InitialMessageFont(std::string_view text) {
    return ParseMessageFont(text).value_or(MessageFont{});
}

std::string MessageFontText(std::string_view faceName, int sizeTenths, int weight, bool italic) {
    return std::string(faceName) + ',' + std::to_string(sizeTenths / 10) + ',' + std::to_string(weight) +
           ',' + (italic ? '1' : '0');
}

} // namespace vnt
