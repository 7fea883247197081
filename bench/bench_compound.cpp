// Writing 10,000 small streams (ten storages of a thousand 446-byte streams,
// the size of a stored forum message) into a new compound file and
// committing it, with our writer and with libgsf's writer in the same run.
// Each benchmark writes a fresh file in a temporary folder; the ratio of the
// two times is what matters, the machine's speed is not.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

#include "storage/CompoundFile.h"

namespace {

// Ten storages of a thousand streams give 10,000 streams, or 4,460,000 content bytes, per pass.
// Both writers loop over these constants, so changing one keeps them comparable.
constexpr int Storages = 10;
constexpr int StreamsPerStorage = 1000;
// This is under the compound file format's 4,096-byte cutoff, so such a stream belongs in the mini
// stream with its 64-byte sectors: 446 bytes take 7 of them, with 2 bytes to spare.
constexpr std::size_t StreamSize = 446;

class TempFolder {
public:
    TempFolder() {
        std::random_device random;
        m_path = std::filesystem::temp_directory_path() / ("vnt-bench-cfb-" + std::to_string(random()));
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        // With an error_code a failed removal is ignored; the throwing overload could end the
        // program from inside a destructor.
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    std::filesystem::path File(const char* name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// Steps a linear congruential generator modulo 2^32 and keeps bits 16 to 23 of each state. The
// same number gives the same bytes, so both writers store identical content: for 7 the first state
// is 3429651764 and the first byte 0x6C.
std::string StreamBytes(int number) {
    std::string bytes(StreamSize, '\0');
    std::uint32_t x = static_cast<std::uint32_t>(number);
    for (char& byte : bytes) {
        x = x * 1103515245u + 12345u;
        byte = static_cast<char>((x >> 16) & 0xFF);
    }
    return bytes;
}

void OurWriter(benchmark::State& state) {
    TempFolder folder;
    const std::string content = StreamBytes(7);
    for (auto _ : state) {
        auto file = vnt::CompoundFile::Create(folder.File("ours.cfb"));
        if (!file) {
            // SkipWithError only marks the run as failed, so the return is needed to keep
            // file.Value() from being reached without a file.
            state.SkipWithError(file.Error().Describe().c_str());
            return;
        }
        vnt::CompoundFile& cfb = *file.Value();
        for (int s = 0; s < Storages; ++s) {
            const vnt::ElementId storage =
                cfb.CreateStorage(vnt::CompoundFile::Root, "Forum " + std::to_string(s)).Value();
            for (int i = 0; i < StreamsPerStorage; ++i) {
                const vnt::ElementId stream = cfb.CreateStream(storage, std::to_string(i)).Value();
                if (!cfb.Write(stream, 0, content)) {
                    state.SkipWithError("write failed");
                    return;
                }
            }
        }
        if (!cfb.Commit())
            state.SkipWithError("commit failed");
    }
    state.SetItemsProcessed(state.iterations() * Storages * StreamsPerStorage);
}

void GsfWriter(benchmark::State& state) {
    TempFolder folder;
    const std::string content = StreamBytes(7);
    const std::string path = folder.File("gsf.cfb").string();
    // The library is set up before the loop, which keeps its start-up cost out of the timing.
    gsf_init();
    for (auto _ : state) {
        GError* error = nullptr;
        GsfOutput* sink = gsf_output_stdio_new(path.c_str(), &error);
        if (sink == nullptr) {
            state.SkipWithError("gsf could not create the file");
            return;
        }
        GsfOutfile* root = gsf_outfile_msole_new(sink);
        for (int s = 0; s < Storages; ++s) {
            const std::string name = "Forum " + std::to_string(s);
            // TRUE makes the child a directory, here a storage; the FALSE below makes a stream.
            GsfOutput* storage = gsf_outfile_new_child(root, name.c_str(), TRUE);
            for (int i = 0; i < StreamsPerStorage; ++i) {
                GsfOutput* stream =
                    gsf_outfile_new_child(GSF_OUTFILE(storage), std::to_string(i).c_str(), FALSE);
                gsf_output_write(stream, content.size(), reinterpret_cast<const guint8*>(content.data()));
                gsf_output_close(stream);
                g_object_unref(stream);
            }
            gsf_output_close(storage);
            g_object_unref(storage);
        }
        // Closing goes from the inside out: streams, then their storage, then the root. The root
        // writes through sink, so sink is released last.
        gsf_output_close(GSF_OUTPUT(root));
        g_object_unref(root);
        g_object_unref(sink);
    }
    state.SetItemsProcessed(state.iterations() * Storages * StreamsPerStorage);
}

} // namespace

BENCHMARK(OurWriter)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(GsfWriter)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK_MAIN();
