// The downloaded-message store: 10,000 messages written as downloads write
// them (twenty areas of 500, a commit every few dozen messages and at the end
// of each area), and the same store, a quarter of it deleted, compressed
// (copied, read back, checked and renamed). libgsf's writer writes the same
// trees in the same run, in one go: the ratios are what matter.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

#include "forum/store/CompressMessageFile.h"
#include "forum/store/OFileMessageStore.h"
#include "forum/store/StoreLayout.h"

namespace {

// Four forums of five areas with 500 messages each make the 10,000 messages of one pass.
constexpr int Forums = 4;
constexpr int AreasPerForum = 5;
constexpr std::uint32_t MessagesPerArea = 500;

// Owns a randomly named folder for one benchmark run. The destructor removes it through an
// error_code, so a failed removal cannot throw.
class TempFolder {
public:
    TempFolder() {
        std::random_device random;
        m_path = std::filesystem::temp_directory_path() / ("vnt-bench-store-" + std::to_string(random()));
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    std::filesystem::path File(const char* name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// One message as both writers take it. A parent of 0 marks the root of a thread; otherwise it is
// the number of that root in the same area.
struct Message {
    std::uint32_t number, parent;
    std::string line;
    vnt::StoredMessageRecord record;
    std::string text;
};
struct Area {
    std::string forum, name;
    std::vector<Message> messages;
};

// Threads of a root and two replies; texts of 40 to 1,000 bytes, a few past the cutoff.
std::vector<Area> Download(bool quarterDeleted = false) {
    std::vector<Area> areas;
    // A fixed start value makes every call with the same argument produce the same texts. The
    // state runs on from message to message, so leaving messages out changes the letters of those
    // that follow, though not their lengths.
    std::uint32_t x = 7;
    for (int f = 0; f < Forums; ++f) {
        for (int a = 0; a < AreasPerForum; ++a) {
            Area area{"Forum " + std::to_string(f), "Area " + std::to_string(a), {}};
            for (std::uint32_t n = 1; n <= MessagesPerArea; ++n) {
                // Drops whole threads, one in four: 1 to 3 go, 4 to 12 stay, 13 to 15 go. That is
                // 126 of the 500 in an area, and no kept reply loses its root.
                if (quarterDeleted && ((n - 1) / 3) % 4 == 0)
                    continue;
                Message message;
                message.number = n;
                // Numbers 1, 2 and 3 get the parents 0, 1 and 1; number 4 starts the next thread
                // with 0 again.
                message.parent = (n - 1) % 3 == 0 ? 0 : n - (n - 1) % 3;
                message.line = (message.parent == 0 ? " 2 utente: oggetto " : "   utente: RE: oggetto ") +
                               std::to_string(n);
                message.record.sender = "utente";
                message.record.recipient = "tutti";
                message.record.subject = "oggetto " + std::to_string(n);
                message.record.date = "18/12/26 21:30";
                message.record.forum = area.forum;
                message.record.area = area.name;
                // Message 1 gets 77 bytes and message 26 gets 42. Multiples of 97, five in each
                // area, get 6,000, which is above the 4,096 bytes where compound files stop using
                // the mini stream.
                const std::size_t length = n % 97 == 0 ? 6000 : 40 + (n * 37) % 960;
                for (std::size_t i = 0; i < length; ++i) {
                    x = x * 1103515245u + 12345u;
                    // The upper bits are used because the low bits of such a generator repeat
                    // after a short cycle.
                    message.text.push_back(static_cast<char>('a' + ((x >> 16) % 26)));
                }
                message.record.length = static_cast<std::uint32_t>(length);
                area.messages.push_back(std::move(message));
            }
            areas.push_back(std::move(area));
        }
    }
    return areas;
}

// Writes the areas one after another through a single store and stops at the first refusal.
// LastError is read after the last Close, so it also covers an error recorded there.
bool StoreAll(const std::filesystem::path& file, const std::vector<Area>& areas) {
    vnt::OFileMessageStore store(file);
    for (const Area& area : areas) {
        if (!store.Open(area.forum, area.name))
            return false;
        for (const Message& m : area.messages)
            if (!store.Add(m.number, m.line, m.parent, m.record, m.text))
                return false;
        store.Close();
    }
    return !store.LastError();
}

// Creates a stream, not a storage (FALSE), and finishes it before returning. The close ends the
// stream; the unref then gives up the caller's reference.
void WriteGsfChild(GsfOutfile* parent, const char* name, const std::string& bytes) {
    GsfOutput* stream = gsf_outfile_new_child(parent, name, FALSE);
    gsf_output_write(stream, bytes.size(), reinterpret_cast<const guint8*>(bytes.data()));
    gsf_output_close(stream);
    g_object_unref(stream);
}

// The tree the store holds after the download, written by libgsf.
bool GsfWriteTree(const std::string& path, const std::vector<Area>& areas) {
    GError* error = nullptr;
    GsfOutput* sink = gsf_output_stdio_new(path.c_str(), &error);
    if (sink == nullptr)
        return false;
    GsfOutfile* root = gsf_outfile_msole_new(sink);
    std::string forumIndex;
    // These names are built again here and must match those Download gives its areas, or the index
    // would list storages that do not exist.
    for (int f = 0; f < Forums; ++f)
        forumIndex += vnt::EncodeNameEntry("Forum " + std::to_string(f));
    WriteGsfChild(root, "Index", forumIndex);
    for (int f = 0; f < Forums; ++f) {
        GsfOutput* forum = gsf_outfile_new_child(root, ("Forum " + std::to_string(f)).c_str(), TRUE);
        std::string areaIndex;
        for (int a = 0; a < AreasPerForum; ++a)
            areaIndex += vnt::EncodeNameEntry("Area " + std::to_string(a));
        WriteGsfChild(GSF_OUTFILE(forum), "Index", areaIndex);
        for (int a = 0; a < AreasPerForum; ++a) {
            // Relies on the order in which Download fills the vector: forum 2, area 3 is element
            // 13.
            const Area& area = areas[static_cast<std::size_t>(f * AreasPerForum + a)];
            GsfOutput* storage = gsf_outfile_new_child(GSF_OUTFILE(forum), area.name.c_str(), TRUE);
            std::string index;
            // The index text grows while the message streams are written, so it can be stored
            // once, after the last of them. Each stream is named by the message number and holds
            // the record followed by the text.
            for (const Message& m : area.messages) {
                index += vnt::EncodeIndexEntry({m.number, m.parent, m.line});
                WriteGsfChild(GSF_OUTFILE(storage), std::to_string(m.number).c_str(),
                              vnt::EncodeMessageRecord(m.record) + m.text);
            }
            WriteGsfChild(GSF_OUTFILE(storage), "Index", index);
            // Storages are closed from the inside out: streams, area, forum, then root.
            gsf_output_close(storage);
            g_object_unref(storage);
        }
        gsf_output_close(forum);
        g_object_unref(forum);
    }
    // Closing the root completes the compound file through the sink, so the sink is released only
    // afterwards.
    gsf_output_close(GSF_OUTPUT(root));
    g_object_unref(root);
    g_object_unref(sink);
    return true;
}

void StoreDownload(benchmark::State& state) {
    TempFolder folder;
    const std::vector<Area> areas = Download();
    for (auto _ : state) {
        // Each pass must start without a store; otherwise it would add the same numbers to the one
        // left by the pass before. The removal is inside the timed loop.
        std::filesystem::remove(folder.File("FORUMMSG.STG"));
        if (!StoreAll(folder.File("FORUMMSG.STG"), areas)) {
            state.SkipWithError("the store refused a message");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * Forums * AreasPerForum * MessagesPerArea);
}

void GsfDownloadTree(benchmark::State& state) {
    TempFolder folder;
    const std::vector<Area> areas = Download();
    // Needed once before other libgsf calls, and kept outside the loop so that it is not timed.
    gsf_init();
    for (auto _ : state) {
        if (!GsfWriteTree(folder.File("gsf.stg").string(), areas)) {
            state.SkipWithError("gsf could not create the file");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * Forums * AreasPerForum * MessagesPerArea);
}

// The deleted quarter is marked in the indexes and its streams destroyed,
// as the reader leaves it; compression keeps the rest.
void StoreCompress(benchmark::State& state) {
    TempFolder folder;
    // Built once, with its deletions, and then only copied, so every pass compresses the same
    // input.
    const std::filesystem::path prepared = folder.File("prepared.stg");
    const std::vector<Area> all = Download();
    if (!StoreAll(prepared, all)) {
        state.SkipWithError("the store refused a message");
        return;
    }
    {
        // The enclosing block destroys this handle before the timed loop starts copying the file.
        auto file = vnt::CompoundFile::Open(prepared, vnt::FileAccess::ReadWrite);
        for (const Area& area : all) {
            const vnt::ElementId forum =
                file.Value()->OpenStorage(vnt::CompoundFile::Root, area.forum).Value();
            const vnt::ElementId storage = file.Value()->OpenStorage(forum, area.name).Value();
            const vnt::ElementId index = file.Value()->OpenStream(storage, "Index").Value();
            for (std::size_t i = 0; i < area.messages.size(); ++i) {
                // The same choice as in Download(true), with i standing for n - 1, so
                // GsfCompressedTree writes the same message numbers as compression keeps.
                if ((i / 3) % 4 != 0)
                    continue;
                // The entry is overwritten in place at its position, message 13 at 12 times the
                // entry size. Nothing moves up, so the offsets of later entries stay valid.
                if (!file.Value()->Write(index, i * vnt::IndexEntrySize, vnt::DeletedIndexEntry()) ||
                    !file.Value()->Destroy(storage, std::to_string(area.messages[i].number))) {
                    state.SkipWithError("could not delete");
                    return;
                }
            }
        }
        // One commit covers the deletions in all twenty areas and must succeed before the file is
        // copied.
        if (!file.Value()->Commit()) {
            state.SkipWithError("could not commit the deletions");
            return;
        }
    }
    const vnt::MessageFilePaths paths{folder.File("FORUMMSG.STG"), folder.File("FORUMMSG.TMP"),
                                      folder.File("FORUMMSG.BAK")};
    for (auto _ : state) {
        state.PauseTiming();
        // Compression leaves its result under paths.file, so an uncompressed copy is put back each
        // time. The copying is paused out of the timing.
        std::filesystem::copy_file(prepared, paths.file, std::filesystem::copy_options::overwrite_existing);
        state.ResumeTiming();
        const vnt::CompressionResult result = vnt::CompressMessageFile(paths);
        // Any other outcome ends the benchmark, so a pass that did not compress is never counted
        // as a fast one.
        if (result.outcome != vnt::CompressionResult::Outcome::Compressed) {
            state.SkipWithError(vnt::CompressionFailureText(result).c_str());
            return;
        }
    }
    // A nominal 7,500 messages per pass. GsfCompressedTree uses the same figure, which keeps the
    // two rates comparable.
    state.SetItemsProcessed(state.iterations() * Forums * AreasPerForum * MessagesPerArea * 3 / 4);
}

// The tree compression makes, written by libgsf.
void GsfCompressedTree(benchmark::State& state) {
    TempFolder folder;
    // Left out while generating, not deleted afterwards, so libgsf writes only the kept messages
    // and their index entries.
    const std::vector<Area> kept = Download(true);
    gsf_init();
    for (auto _ : state) {
        if (!GsfWriteTree(folder.File("gsf.stg").string(), kept)) {
            state.SkipWithError("gsf could not create the file");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * Forums * AreasPerForum * MessagesPerArea * 3 / 4);
}

} // namespace

// Five repetitions add mean, median and deviation to the report. Each store benchmark is
// registered next to its libgsf counterpart, to be read in pairs.
BENCHMARK(StoreDownload)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(GsfDownloadTree)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(StoreCompress)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(GsfCompressedTree)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK_MAIN();
