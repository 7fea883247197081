// The emulator's matcher of FILLSQL/FILLFT texts against our own query
// templates. A text it accepts must be exactly the template with the values
// put back in (quotes doubled inside literals), so nothing of the client's
// text but the values, which are bound as parameters, can reach a statement.
#include "core/QueryTemplate.h"

#include <array>

namespace {

// The seeded queries' templates and the shapes the matcher must also handle.
constexpr std::array<std::string_view, 8> Templates = {
    "SELECT titolo, sala, orario FROM programmazione WHERE citta = '?'",
    "titolo LIKE '%?%'",
    "?",
    "a = '?' AND b = '?'",
    "n = ? LIMIT 5",
    "x = ? AND y = '?'",
    "tutti",
    "'?''?'",
};

std::string Refill(std::string_view templateText, const std::vector<std::string>& values) {
    std::string text;
    bool quoted = false;
    std::size_t next = 0;
    for (char c : templateText) {
        if (c != '?') {
            quoted = c == '\'' ? !quoted : quoted;
            text.push_back(c);
            continue;
        }
        for (char v : values[next]) {
            text.push_back(v);
            if (quoted && v == '\'')
                text.push_back(v);
        }
        ++next;
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view templateText = Templates[data[0] % Templates.size()];
    const std::string_view filled(reinterpret_cast<const char*>(data) + 1, size - 1);
    const vntd::QueryTemplate matcher(templateText);
    const auto values = matcher.Match(filled);
    if (values && (values->size() != matcher.PlaceholderCount() || Refill(templateText, *values) != filled))
        __builtin_trap();
    return 0;
}
