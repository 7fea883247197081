// Hands the fuzz bytes to the profile parser as a file's content, reads every
// section and key, then writes one key into a section and one before the
// first header and checks they read back.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/ProfileFile.h"

namespace {

std::filesystem::path FuzzFile() {
    std::random_device random;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vnt-fuzz-profile-" + std::to_string(random()));
    std::filesystem::create_directories(folder);
    return folder / "fuzz.ini";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path path = FuzzFile();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    vnt::ProfileFile file(path);
    const std::vector<std::string> sections = file.SectionNames();
    for (const std::string& section : sections) {
        for (const std::string& key : file.KeyNames(section))
            file.GetString(section, key);
        file.SectionLines(section);
    }
    const std::string section = sections.empty() ? "Fuzz" : sections.front();
    const std::string value = "v\xA7\r\n" + std::to_string(size);
    if (file.WriteString(section, "FuzzKey", value)) {
        const std::string expected = "v\xA7  " + std::to_string(size);
        if (vnt::ProfileFile(path).GetString(section, "FuzzKey") != expected)
            __builtin_trap();
    }
    // The lines before the first header are the section "".
    if (file.WriteString("", "FuzzTop", "1") && vnt::ProfileFile(path).GetString("", "FuzzTop") != "1")
        __builtin_trap();
    return 0;
}
