#pragma once

#include <span>
#include <string_view>

namespace vntd {

// A file of server/content compiled into the emulator: its path below that
// folder ("screens/CINEMA.vnt", "items/2007.gif") and its bytes.
struct EmbeddedFile {
    std::string_view path;
    std::string_view bytes;
};

// Every embedded file, in path order. Constant data, generated at build time.
std::span<const EmbeddedFile> EmbeddedContentFiles();

} // namespace vntd
