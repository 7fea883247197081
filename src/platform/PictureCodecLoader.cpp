/*
 * Applies the generic module loader to the picture codec, casting its untyped entry pointer to the
 * codec's function type.
 */
#include "platform/PictureCodecLoader.h"

#include "platform/ModuleLoader.h"

namespace vnt {

PictureCodecLoad LoadPictureCodec(const std::vector<std::filesystem::path>& candidates) {
    ModuleLoad load = LoadModuleEntry(candidates, PictureCodecEntryName);
    return {reinterpret_cast<VntDecodePicture>(load.entry), std::move(load.problem)};
}

std::vector<std::filesystem::path> PictureCodecCandidates() {
    return ModuleCandidates(PictureCodecFileName);
}

VntDecodePicture PictureCodec() {
    // The static is initialised once, even under concurrent first calls, so a failed load is not
    // retried.
    static const auto codec = reinterpret_cast<VntDecodePicture>(
        LoadModuleEntryOrExplain(PictureCodecFileName, PictureCodecEntryName, "pictures cannot be shown"));
    return codec;
}

} // namespace vnt
