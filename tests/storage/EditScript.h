#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "storage/CompoundFile.h"

namespace vnt::test {

// Replays the edit scripts of the reference compound files (one operation a
// line, TAB-separated: storage, stream, streamgen, append, appendgen,
// setsize, delete, rename) on an open file, then commits.
StorageStatus ReplayEditScript(CompoundFile& file, std::string_view script);
// A script path: names split at '/', with \\, \xNN and \uXXXX escapes, other bytes UTF-8.
std::vector<std::u16string> ScriptPath(std::string_view path);
// The reference generator: x = seed; per byte x = x*1103515245 + 12345, byte = (x >> 16) & 0xFF.
std::string GeneratedBytes(std::size_t size, std::uint32_t seed);
std::string ReadText(const std::string& path);

} // namespace vnt::test
