// Arbitrary bytes as a received picture file loaded by the picture viewer's
// picture object: no crash, no unbounded allocation, loaded or empty.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "viewers/ui/OPicture.h"

namespace {

std::filesystem::path FuzzFile() {
    std::random_device random;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vnt-fuzz-picture-" + std::to_string(random()));
    std::filesystem::create_directories(folder);
    return folder / "received.pic";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path path = FuzzFile();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    vnt::OPicture picture;
    if (picture.Load(path) && (picture.Width() <= 0 || picture.Height() <= 0))
        __builtin_trap();
    return 0;
}
