/*
 * Copies a storage tree by working through a list of storage pairs: each child storage is created
 * in the target and queued, each stream is created and filled piece by piece. The first error ends
 * the copy and leaves in the target what was already made. Nothing is committed here, so the
 * caller must call Commit on the target.
 */
#include "storage/CompoundCopy.h"

#include <utility>
#include <vector>

namespace vnt {

StorageStatus CopyStorageContents(const CompoundFile& from, ElementId source, CompoundFile& to,
                                  ElementId target) {
    constexpr std::size_t Chunk = 1 << 20;
    // Storages waiting to be copied, as (source, target) pairs: a loop, so depth costs no stack.
    std::vector<std::pair<ElementId, ElementId>> pending{{source, target}};
    while (!pending.empty()) {
        // Copied by value, because pop_back destroys the element.
        const auto [fromStorage, toStorage] = pending.back();
        pending.pop_back();
        auto children = from.List(fromStorage);
        if (!children)
            return children.Error();
        for (const ElementInfo& child : children.Value()) {
            if (child.kind == ElementKind::Storage) {
                auto made = to.CreateStorage(toStorage, std::u16string_view(child.name));
                if (!made)
                    return made.Error();
                pending.emplace_back(child.id, made.Value());
                continue;
            }
            auto made = to.CreateStream(toStorage, std::u16string_view(child.name));
            if (!made)
                return made.Error();
            // An empty stream skips the loop and is just created. One of 2.5 MiB takes three
            // rounds, the last returning 512 KiB because Read stops at the end.
            for (std::uint64_t offset = 0; offset < child.size; offset += Chunk) {
                auto bytes = from.Read(child.id, offset, Chunk);
                if (!bytes)
                    return bytes.Error();
                if (auto written = to.Append(made.Value(), bytes.Value()); !written)
                    return written;
            }
        }
    }
    return StorageOk();
}

} // namespace vnt
