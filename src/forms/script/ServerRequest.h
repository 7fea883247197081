#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "wire/RequestNames.h"
#include "platform/MessageQueue.h"

namespace vnt {

// A data packet that travels with a command: its tag and bytes.
struct RequestData {
    std::uint8_t tag = 0;
    std::string bytes;
};

// A file packet that travels with a command: the local file and the name it is sent under.
struct RequestFile {
    std::string path;
    std::string name;
};

// One request the interpreter hands to the server: the name (code, priority,
// duplicate check), a local file sent ahead of the command (an upload), the
// command text, data packets in order, whether it waits for an answer, and
// where its notices go (the sender's default when unset).
struct ServerRequest {
    RequestName name{};
    std::optional<std::filesystem::path> file;
    std::string command;
    std::vector<RequestData> data;
    std::vector<RequestFile> files;
    bool waitsForAnswer = true;
    std::optional<std::uint32_t> notifyMessage;
    std::optional<WindowHandle> notifyWindow;
};

} // namespace vnt
