#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace vnt {

// One script to run and where it came from: the data packets of the answer
// that carried it (by tag) and what completes that answer's request. A
// client script has neither.
struct ScriptRun {
    std::string script;
    std::map<std::uint8_t, std::string> dataBlocks;
    std::function<void()> complete;

    // Data block tag, or null when the answer had none (or there is no answer).
    const std::string* DataBlock(std::uint8_t tag) const {
        const auto found = dataBlocks.find(tag);
        return found == dataBlocks.end() ? nullptr : &found->second;
    }
};

} // namespace vnt
