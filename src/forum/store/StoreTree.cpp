/*
 * Reads name lists and finds the storages they name in the downloaded-message file. A name from
 * ReadNameIndex() goes to OpenListedStorage(), and the id that gives serves ReadNameIndex() for
 * the next level down.
 */
#include "forum/store/StoreTree.h"

#include "forum/store/StoreLayout.h"

namespace vnt {

StorageResult<std::vector<std::string>> ReadNameIndex(const CompoundFile& file, ElementId storage) {
    auto index = file.OpenStream(storage, IndexStreamName);
    if (!index) {
        if (index.Error().kind == StorageError::Kind::NotFound)
            return std::vector<std::string>{};
        return index.Error();
    }
    auto bytes = ReadWholeStream(file, index.Value());
    if (!bytes)
        return bytes.Error();
    return DecodeNameEntries(bytes.Value());
}

StorageResult<ElementId> OpenListedStorage(const CompoundFile& file, ElementId parent,
                                           std::string_view name) {
    auto exact = file.OpenStorage(parent, name);
    // Only a full 30-byte name that was not found can be a cut one; any other result is final.
    if (exact || exact.Error().kind != StorageError::Kind::NotFound || name.size() != NameEntrySize)
        return exact;
    auto children = file.List(parent);
    if (!children)
        return children.Error();
    // Windows-1252 gives one UTF-16 unit per byte, so the prefix has 30 units and is compared with
    // the first 30 of a longer name. The first match wins.
    const std::u16string prefix = Cp1252ToUtf16(name);
    for (const ElementInfo& child : children.Value()) {
        if (child.kind == ElementKind::Storage && child.name.size() == MaxElementNameLength &&
            CompareElementNames(std::u16string_view(child.name).substr(0, NameEntrySize), prefix) == 0)
            return child.id;
    }
    return exact;
}

StorageResult<std::string> ReadWholeStream(const CompoundFile& file, ElementId stream) {
    auto size = file.Size(stream);
    if (!size)
        return size.Error();
    return file.Read(stream, 0, static_cast<std::size_t>(size.Value()));
}

} // namespace vnt
