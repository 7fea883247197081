// Listing a 10,000-key index file key by key, as the mail and address-book
// stores do: KeyNames of the section, then GetString for every key.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/ProfileFile.h"
#include "platform/WindowsProfile.h"

namespace {

constexpr int KeyCount = 10000;

// A 10,000-key index file in a fresh temporary folder, removed afterwards.
class IndexFile {
public:
    IndexFile() {
        std::random_device random;
        m_folder = std::filesystem::temp_directory_path() / ("vnt-bench-" + std::to_string(random()));
        std::filesystem::create_directories(m_folder);
        std::ofstream out(Path(), std::ios::binary);
        out << "[Index]\r\nCount=" << KeyCount << "\r\n";
        for (int i = 1; i <= KeyCount; ++i)
            out << i << "=" << 1000 + i << "\xA7Oggetto del messaggio " << i << "\xA7mittente@varneta.it\xA7"
                << "12/03/99 10:2" << i % 10 << "\r\n";
    }
    ~IndexFile() {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }
    std::filesystem::path Path() const { return m_folder / "inbox.ini"; }

private:
    std::filesystem::path m_folder;
};

std::size_t ListIndex(const vnt::ProfileFile& file) {
    std::size_t bytes = 0;
    for (const std::string& key : file.KeyNames("Index"))
        bytes += file.GetString("Index", key).size();
    return bytes;
}

void BM_ListIndexCold(benchmark::State& state) {
    const IndexFile index;
    for (auto _ : state) {
        const vnt::ProfileFile file(index.Path());
        benchmark::DoNotOptimize(ListIndex(file));
    }
}
BENCHMARK(BM_ListIndexCold)->Unit(benchmark::kMillisecond);

void BM_ListIndexWarm(benchmark::State& state) {
    const IndexFile index;
    const vnt::ProfileFile file(index.Path());
    ListIndex(file);
    for (auto _ : state)
        benchmark::DoNotOptimize(ListIndex(file));
}
BENCHMARK(BM_ListIndexWarm)->Unit(benchmark::kMillisecond);

// The same through the Windows-style functions with fixed buffers.
void BM_ListIndexWindowsApi(benchmark::State& state) {
    const IndexFile index;
    const std::string path = index.Path().string();
    vnt::WindowsProfile profile(index.Path().parent_path(), index.Path());
    std::string keys(1 << 20, '\0');
    char value[512];
    for (auto _ : state) {
        const std::uint32_t length =
            profile.GetPrivateProfileString("Index", nullptr, "", keys.data(), keys.size(), path.c_str());
        for (std::size_t at = 0; at < length; at += std::char_traits<char>::length(keys.data() + at) + 1)
            profile.GetPrivateProfileString("Index", keys.data() + at, "", value, sizeof value, path.c_str());
    }
}
BENCHMARK(BM_ListIndexWindowsApi)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
