#include "core/ScriptTemplate.h"

#include "core/ScriptLine.h"

namespace vntd {

namespace {

// A value of one token of the client's parser, leaving room for the text the
// template itself puts around it.
constexpr std::size_t MaxValueLength = 400;

} // namespace

std::string FillScriptTemplate(std::string_view script, const std::map<std::string, std::string>& values) {
    std::string filled;
    std::size_t position = 0;
    while (position < script.size()) {
        const std::size_t open = script.find('{', position);
        const std::size_t close = open == std::string_view::npos ? open : script.find('}', open);
        if (close == std::string_view::npos) {
            filled.append(script.substr(position));
            break;
        }
        filled.append(script.substr(position, open - position));
        const auto value = values.find(std::string(script.substr(open + 1, close - open - 1)));
        if (value == values.end()) {
            filled.append(script.substr(open, close + 1 - open));
        } else {
            // An empty text would read as the one-character token of two quotes.
            const std::string clean = ScriptLine::Clean(value->second, MaxValueLength);
            // Tabs lay out list lines; in a form's text they would show as boxes.
            for (char c : clean.empty() ? std::string(" ") : clean) {
                if (c == '"')
                    filled.push_back('"');
                filled.push_back(c == '\t' ? ' ' : c);
            }
        }
        position = close + 1;
    }
    return filled;
}

} // namespace vntd
