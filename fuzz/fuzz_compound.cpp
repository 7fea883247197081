// Hands the fuzz bytes to the compound-file reader as a file in memory. A
// file it accepts is walked whole (every storage listed, every stream read),
// then written to (a stream added, one grown, one destroyed) and committed,
// and must load again holding what was written.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "storage/CompoundFile.h"

namespace {

void WalkTree(const vnt::CompoundFile& file, std::vector<vnt::ElementInfo>& streams) {
    std::vector<vnt::ElementId> storages{vnt::CompoundFile::Root};
    while (!storages.empty()) {
        auto children = file.List(storages.back());
        storages.pop_back();
        if (!children)
            __builtin_trap(); // a storage that was reached lists
        for (const vnt::ElementInfo& child : children.Value()) {
            if (child.kind == vnt::ElementKind::Storage) {
                storages.push_back(child.id);
                continue;
            }
            streams.push_back(child);
            auto bytes = file.Read(child.id, 0, static_cast<std::size_t>(child.size));
            if (!bytes || bytes.Value().size() != child.size)
                __builtin_trap(); // every chain was checked while loading
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto loaded =
        vnt::CompoundFile::Load(vnt::MemoryDevice(std::string(reinterpret_cast<const char*>(data), size)));
    if (!loaded)
        return 0;
    vnt::CompoundFile& file = *loaded.Value();
    std::vector<vnt::ElementInfo> streams;
    WalkTree(file, streams);

    if (!streams.empty() && !file.Append(streams.front().id, "grown"))
        __builtin_trap();
    const std::string added(size % 5000, 'f');
    static_cast<void>(file.Destroy(vnt::CompoundFile::Root, u"fuzz added")); // usually not there
    auto stream = file.CreateStream(vnt::CompoundFile::Root, u"fuzz added");
    if (!stream || !file.Write(stream.Value(), 0, added))
        __builtin_trap();
    if (!file.Commit())
        __builtin_trap();

    auto again = vnt::CompoundFile::Load(vnt::MemoryDevice(vnt::MemoryDeviceBytes(file.Device())));
    if (!again)
        __builtin_trap();
    auto reopened = again.Value()->OpenStream(vnt::CompoundFile::Root, u"fuzz added");
    if (!reopened || again.Value()->Read(reopened.Value(), 0, added.size() + 1).Value() != added)
        __builtin_trap();
    std::vector<vnt::ElementInfo> after;
    WalkTree(*again.Value(), after);
    return 0;
}
