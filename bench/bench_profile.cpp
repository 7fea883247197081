// Listing a 10,000-key index file key by key, as the mail and address-book
// stores do: the key names of the section, then the value of every key. The
// baseline is Python's configparser doing the same listing of the same file
// (configparser_baseline.py beside this file). By default every benchmark
// runs five times, the repetitions of all of them interleaved, so ours and
// the baseline see the same machine load.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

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
std::size_t ListIndexWindowsApi(vnt::WindowsProfile& profile, const std::string& path) {
    static std::string keys(1 << 20, '\0');
    char value[512];
    std::size_t bytes = 0;
    const std::uint32_t length =
        profile.GetPrivateProfileString("Index", nullptr, "", keys.data(), keys.size(), path.c_str());
    for (std::size_t at = 0; at < length; at += std::char_traits<char>::length(keys.data() + at) + 1)
        bytes +=
            profile.GetPrivateProfileString("Index", keys.data() + at, "", value, sizeof value, path.c_str());
    return bytes;
}

// A fresh profile object each time: the file is read and parsed too, as
// configparser does in the baseline.
void BM_ListIndexWindowsApiCold(benchmark::State& state) {
    const IndexFile index;
    const std::string path = index.Path().string();
    for (auto _ : state) {
        vnt::WindowsProfile profile(index.Path().parent_path(), index.Path());
        benchmark::DoNotOptimize(ListIndexWindowsApi(profile, path));
    }
}
BENCHMARK(BM_ListIndexWindowsApiCold)->Unit(benchmark::kMillisecond);

void BM_ListIndexWindowsApiWarm(benchmark::State& state) {
    const IndexFile index;
    const std::string path = index.Path().string();
    vnt::WindowsProfile profile(index.Path().parent_path(), index.Path());
    ListIndexWindowsApi(profile, path);
    for (auto _ : state)
        benchmark::DoNotOptimize(ListIndexWindowsApi(profile, path));
}
BENCHMARK(BM_ListIndexWindowsApiWarm)->Unit(benchmark::kMillisecond);

// The baseline: one configparser listing per iteration, timed inside Python
// so the interpreter's start is not counted.
void BM_ConfigParserBaseline(benchmark::State& state) {
    const IndexFile index;
    const std::string command =
        "python3 '" VNT_BENCH_SOURCE_DIR "/configparser_baseline.py' '" + index.Path().string() + "' Index";
    for (auto _ : state) {
        std::string output;
        if (std::FILE* pipe = popen(command.c_str(), "r")) {
            char chunk[256];
            while (std::fgets(chunk, sizeof chunk, pipe))
                output += chunk;
            pclose(pipe);
        }
        double seconds = -1;
        if (std::sscanf(output.c_str(), "%lf", &seconds) != 1)
            seconds = -1;
        if (seconds < 0) {
            state.SkipWithError("python3 with configparser_baseline.py did not run");
            break;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_ConfigParserBaseline)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> arguments(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    bool repetitionsGiven = false;
    for (int i = 1; i < argc; ++i)
        repetitionsGiven = repetitionsGiven || std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0;
    if (!repetitionsGiven) {
        arguments.push_back(repetitions.data());
        arguments.push_back(interleaving.data());
    }
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
