// The directory's trees: each storage's children form a red-black tree of
// directory entries ordered by name. A storage whose children changed gets a
// freshly balanced tree before it is written or walked; one left alone keeps
// the tree it was read with.

#include "storage/CompoundFile.h"
#include "storage/CompoundFormat.h"

namespace vnt {

using namespace compound;

namespace {

int TreeHeight(std::size_t nodes) {
    int height = 0;
    while (nodes > 0) {
        ++height;
        nodes /= 2;
    }
    return height;
}

} // namespace

// A tree split at the middle keeps every empty link at one of two adjacent
// depths, so black nodes above the deepest level and red ones on it give
// every path the same number of black nodes with no red node under a red one.
ElementId CompoundFile::BuildSubtree(const std::vector<ElementId>& sorted, std::size_t begin, std::size_t end,
                                     int depth, int redDepth) {
    if (begin >= end)
        return NoStream;
    const std::size_t middle = begin + (end - begin) / 2;
    const ElementId id = sorted[middle];
    const ElementId left = BuildSubtree(sorted, begin, middle, depth + 1, redDepth);
    const ElementId right = BuildSubtree(sorted, middle + 1, end, depth + 1, redDepth);
    Entry& entry = m_entries[id];
    entry.left = left;
    entry.right = right;
    entry.color = depth == redDepth ? Red : Black;
    return id;
}

void CompoundFile::RebuildTree(Entry& storage) {
    std::vector<ElementId> sorted;
    sorted.reserve(storage.children.size());
    for (const auto& [name, id] : storage.children)
        sorted.push_back(id);
    const int height = TreeHeight(sorted.size());
    const int redDepth = height > 1 ? height - 1 : -1;
    storage.child = BuildSubtree(sorted, 0, sorted.size(), 0, redDepth);
    storage.treeChanged = false;
    storage.treeChecked = true;
}

std::vector<ElementId> CompoundFile::ChildrenInTreeOrder(ElementId storage) const {
    const Entry& parent = m_entries[storage];
    std::vector<ElementId> order;
    order.reserve(parent.children.size());
    if (parent.treeChanged) {
        for (const auto& [name, id] : parent.children)
            order.push_back(id);
        return order;
    }
    // The tree was checked for loops when it was read, or built here.
    std::vector<ElementId> path;
    ElementId node = parent.child;
    while (node != NoStream || !path.empty()) {
        while (node != NoStream) {
            path.push_back(node);
            node = m_entries[node].left;
        }
        node = path.back();
        path.pop_back();
        order.push_back(node);
        node = m_entries[node].right;
    }
    return order;
}

ElementInfo CompoundFile::InfoOf(ElementId id) const {
    const Entry& entry = m_entries[id];
    ElementInfo info;
    info.id = id;
    info.kind = entry.type == RootEntry      ? ElementKind::Root
                : entry.type == StorageEntry ? ElementKind::Storage
                                             : ElementKind::Stream;
    info.name = entry.name;
    info.size = entry.type == StreamEntry ? entry.size : 0;
    info.clsid = entry.clsid;
    info.state = entry.state;
    return info;
}

StorageResult<ElementId> CompoundFile::FindElement(ElementId parent, std::u16string_view name) const {
    if (parent >= m_entries.size() ||
        (m_entries[parent].type != StorageEntry && m_entries[parent].type != RootEntry))
        return StorageError{StorageError::Kind::NotFound, 0,
                            "\"" + Utf16ToCp1252(name) + "\" (its parent is not a storage)"};
    const auto& children = m_entries[parent].children;
    const auto found = children.find(name);
    if (found == children.end())
        return StorageError{StorageError::Kind::NotFound, 0,
                            "\"" + Utf16ToCp1252(name) + "\" is not in the storage"};
    return found->second;
}

StorageResult<ElementId> CompoundFile::Find(ElementId parent, std::u16string_view name,
                                            ElementKind kind) const {
    auto found = FindElement(parent, name);
    if (!found)
        return found;
    const bool storage = m_entries[found.Value()].type == StorageEntry;
    if (storage != (kind == ElementKind::Storage))
        return StorageError{
            StorageError::Kind::NotFound, 0,
            "\"" + Utf16ToCp1252(name) +
                (storage ? "\" is a storage, not a stream" : "\" is a stream, not a storage")};
    return found;
}

StorageResult<ElementId> CompoundFile::AddEntry(ElementId parent, std::u16string_view name,
                                                std::uint8_t type) {
    if (auto writable = CheckWritable(); !writable)
        return writable.Error();
    if (auto valid = CheckElementName(name); !valid)
        return valid.Error();
    if (parent >= m_entries.size() ||
        (m_entries[parent].type != StorageEntry && m_entries[parent].type != RootEntry))
        return StorageError{StorageError::Kind::NotFound, 0, "the parent of \"" + Utf16ToCp1252(name) + "\""};
    if (m_entries[parent].children.count(name) != 0)
        return StorageError{StorageError::Kind::AlreadyExists, 0, "\"" + Utf16ToCp1252(name) + "\""};
    ElementId id;
    if (!m_freeEntries.empty()) {
        id = m_freeEntries.back();
        m_freeEntries.pop_back();
    } else {
        if (m_entries.size() >= MaxRegularSector)
            return StorageError{StorageError::Kind::TooLarge, 0, "no directory entry left"};
        id = static_cast<ElementId>(m_entries.size());
        m_entries.emplace_back();
    }
    Entry& entry = m_entries[id];
    entry = Entry();
    entry.name = std::u16string(name);
    entry.type = type;
    entry.parent = parent;
    // Into the tree before the map: checking a tree read from a file compares the two.
    if (!m_entries[parent].treeChanged)
        InsertIntoTree(parent, id);
    m_entries[parent].children.emplace(entry.name, id);
    return id;
}

// Frees the entry and everything below it (a loop, not recursion: storages
// read from a file may nest thousands deep).
void CompoundFile::ReleaseEntry(ElementId id) {
    std::vector<ElementId> pending{id};
    while (!pending.empty()) {
        const ElementId next = pending.back();
        pending.pop_back();
        Entry& entry = m_entries[next];
        for (const auto& [name, child] : entry.children)
            pending.push_back(child);
        ReleaseChain(entry);
        entry = Entry();
        m_freeEntries.push_back(next);
    }
}

} // namespace vnt
