#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/PictureCodecAbi.h"

namespace vnt {

struct PictureCodecLoad {
    VntDecodePicture decode = nullptr;
    // Why no candidate could be loaded: each path with the loader's reason.
    std::string problem;
};

// The first of candidates that loads and carries the codec's entry point.
PictureCodecLoad LoadPictureCodec(const std::vector<std::filesystem::path>& candidates);

// Where the codec module is looked for: next to the executable, in the
// installed library folder, then in the build tree.
std::vector<std::filesystem::path> PictureCodecCandidates();

// The codec, loaded on the first call and kept for the rest of the run.
// When it cannot be loaded, says why on stderr once and returns null ever
// after: pictures are then not shown, and everything else works.
VntDecodePicture PictureCodec();

} // namespace vnt
