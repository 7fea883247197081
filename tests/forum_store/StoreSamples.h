#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "forum/OMessageStore.h"

namespace vnt::test {

// A message as a download hands it to the store.
struct SampleMessage {
    std::string forum, area;
    std::uint32_t number = 0;
    std::uint32_t parent = 0;
    std::string line;
    StoredMessageRecord record;
    std::string text;
};

// Message number of an area: every third one starts a thread announcing two
// replies, the next two answer it; texts vary in length (some empty, a few
// past the mini-stream cutoff).
SampleMessage ThreadedMessage(const std::string& forum, const std::string& area, std::uint32_t number,
                              std::uint32_t first);
bool AddSample(OMessageStore& store, const SampleMessage& message);

// forum/area/number -> record bytes and text, for every live message the
// offline reader finds in a file (which it opens exclusively).
std::vector<std::string> LiveMessages(const std::filesystem::path& file);

} // namespace vnt::test
