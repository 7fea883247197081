#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace vnt {

// The data packets of an answer, by tag: what the actions of its script
// read besides the command text. A tag met twice keeps its first packet.
using AnswerDataBlocks = std::map<std::uint8_t, std::string>;

} // namespace vnt
