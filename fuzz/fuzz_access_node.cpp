// Hands the fuzz bytes, cut into lines, to the access-node reader as the
// nodes of vnt.phn, then to the connection preferences' rules: the first line
// as the stored number, the others as nodes, each also typed and chosen.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dialup/AccessNumbers.h"
#include "dialup/ConnectionPrefsForm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(text.substr(start));
    for (const std::string& line : lines)
        vnt::ParseAccessNode(line);
    const std::string stored = lines.front();
    lines.erase(lines.begin());
    vnt::ConnectionPrefsForm form(lines, stored, !stored.empty());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        form.SelectNode(static_cast<int>(i));
        form.SetNumber(lines[i]);
    }
    form.Confirmed();
    return 0;
}
