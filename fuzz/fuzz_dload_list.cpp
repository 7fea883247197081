// Hands the fuzz bytes to the download list as the content of dload.ini and
// loads it, then checks every loaded entry writes back and loads again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "download/DloadListFile.h"

namespace {

std::filesystem::path FuzzFile() {
    std::random_device random;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vnt-fuzz-dload-" + std::to_string(random()));
    std::filesystem::create_directories(folder);
    return folder / "dload.ini";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path path = FuzzFile();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    vnt::DloadListFile list(path);
    for (const vnt::ODloadItem& item : list.Load()) {
        const auto value = vnt::ParseDloadValue(vnt::DloadValue(item));
        if (!value || value->origin != item.origin || value->size != item.size)
            std::abort();
    }
    return 0;
}
