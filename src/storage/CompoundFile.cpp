/*
 * Opens and creates compound files and carries out the operations on their elements. An ElementId
 * is an index into m_entries, checked for range and type before use. Creating, renaming and
 * destroying work on the entries in memory, and stream writes go to sectors through WriteStream;
 * the caller must call Commit to make the header reach the result. Write and SetSize call each
 * other: Write fills a gap through SetSize, which lengthens a stream through Write.
 */
#include "storage/CompoundFile.h"

#include "storage/CompoundFormat.h"

namespace vnt {

using namespace compound;

CompoundFile::CompoundFile(std::unique_ptr<SectorDevice> device) : m_device(std::move(device)) {}
// Does not commit: changes made since the last Commit are not reached by the header on disk.
CompoundFile::~CompoundFile() = default;

StorageResult<std::unique_ptr<CompoundFile>> CompoundFile::Open(const std::filesystem::path& path,
                                                                FileAccess access) {
    auto device = OpenFileDevice(path, access, false);
    if (!device)
        return device.Error();
    return Load(std::move(device.Value()));
}

StorageResult<std::unique_ptr<CompoundFile>> CompoundFile::Create(const std::filesystem::path& path) {
    auto device = OpenFileDevice(path, FileAccess::ReadWrite, true);
    if (!device)
        return device.Error();
    return CreateOn(std::move(device.Value()));
}

// The object is handed out after its structure has loaded. On failure it is destroyed here
// together with the device it took over.
StorageResult<std::unique_ptr<CompoundFile>> CompoundFile::Load(std::unique_ptr<SectorDevice> device) {
    std::unique_ptr<CompoundFile> file(new CompoundFile(std::move(device)));
    if (auto loaded = file->LoadStructure(); !loaded)
        return loaded.Error();
    return file;
}

// Empties the device, whatever it held, and commits at once, so the file is a complete store with
// no elements when the caller gets it. The root must be the first entry, as its id is 0 and Commit
// needs a directory that is not empty.
StorageResult<std::unique_ptr<CompoundFile>> CompoundFile::CreateOn(std::unique_ptr<SectorDevice> device) {
    std::unique_ptr<CompoundFile> file(new CompoundFile(std::move(device)));
    if (auto emptied = file->m_device->Resize(0); !emptied)
        return emptied.Error();
    Entry root;
    root.name = u"Root Entry";
    root.type = RootEntry;
    root.color = Black;
    file->m_entries.push_back(root);
    if (auto committed = file->Commit(); !committed)
        return committed.Error();
    return file;
}

std::uint64_t CompoundFile::FileSize() const {
    return m_device->Size();
}

StorageStatus CompoundFile::CheckWritable() const {
    if (!m_device->Writable())
        return StorageError{StorageError::Kind::ReadOnly, 0, "a change"};
    return StorageOk();
}

StorageResult<ElementInfo> CompoundFile::Info(ElementId element) const {
    // An id within range can still belong to a free slot, so both are tested.
    if (element >= m_entries.size() || m_entries[element].type == FreeEntry)
        return StorageError{StorageError::Kind::NotFound, 0, "element " + std::to_string(element)};
    return InfoOf(element);
}

// Accepts the root as well as ordinary storages. The result is a copy, so elements may be added or
// removed while the caller walks through it.
StorageResult<std::vector<ElementInfo>> CompoundFile::List(ElementId storage) const {
    if (storage >= m_entries.size() ||
        (m_entries[storage].type != StorageEntry && m_entries[storage].type != RootEntry))
        return StorageError{StorageError::Kind::NotFound, 0, "storage " + std::to_string(storage)};
    std::vector<ElementInfo> children;
    for (ElementId id : ChildrenInTreeOrder(storage))
        children.push_back(InfoOf(id));
    return children;
}

StorageResult<ElementId> CompoundFile::OpenStorage(ElementId parent, std::u16string_view name) const {
    return Find(parent, name, ElementKind::Storage);
}

StorageResult<ElementId> CompoundFile::OpenStream(ElementId parent, std::u16string_view name) const {
    return Find(parent, name, ElementKind::Stream);
}

StorageResult<ElementId> CompoundFile::CreateStorage(ElementId parent, std::u16string_view name) {
    return AddEntry(parent, name, StorageEntry);
}

StorageResult<ElementId> CompoundFile::CreateStream(ElementId parent, std::u16string_view name) {
    return AddEntry(parent, name, StreamEntry);
}

StorageStatus CompoundFile::Destroy(ElementId parent, std::u16string_view name) {
    if (auto writable = CheckWritable(); !writable)
        return writable;
    auto found = FindElement(parent, name);
    if (!found)
        return found.Error();
    // FindElement succeeded, so parent is a valid index and name is in its children; erasing
    // without that check would be undefined behavior.
    Entry& owner = m_entries[parent];
    owner.children.erase(owner.children.find(name));
    // Makes the next Commit rebuild the links. Otherwise the directory would still lead to the
    // released entry.
    owner.treeChanged = true;
    ReleaseEntry(found.Value());
    return StorageOk();
}

// All checks come before the first change, so a refused rename leaves the entry and its parent as
// they were. The element keeps its id.
StorageStatus CompoundFile::Rename(ElementId parent, std::u16string_view name, std::u16string_view newName) {
    if (auto writable = CheckWritable(); !writable)
        return writable;
    if (auto valid = CheckElementName(newName); !valid)
        return valid;
    auto found = FindElement(parent, name);
    if (!found)
        return found.Error();
    Entry& owner = m_entries[parent];
    const auto clash = owner.children.find(newName);
    // Finding the element itself under the new name is no clash, so renaming it to the name it
    // already has succeeds.
    if (clash != owner.children.end() && clash->second != found.Value())
        return StorageError{StorageError::Kind::AlreadyExists, 0, "\"" + Utf16ToCp1252(newName) + "\""};
    // The name is the key in children, so the element is taken out and put back under the new one.
    // The sibling tree is ordered by name and must be rebuilt too.
    owner.children.erase(owner.children.find(name));
    m_entries[found.Value()].name = std::u16string(newName);
    owner.children.emplace(std::u16string(newName), found.Value());
    owner.treeChanged = true;
    return StorageOk();
}

StorageResult<const CompoundFile::Entry*> CompoundFile::StreamAt(ElementId id) const {
    if (id >= m_entries.size() || m_entries[id].type != compound::StreamEntry)
        return StorageError{StorageError::Kind::NotFound, 0, "stream " + std::to_string(id)};
    return &m_entries[id];
}

// The overload for changes also refuses a read-only device, which covers Write and SetSize. The
// pointer leads into m_entries, so it should not be kept while entries are added.
StorageResult<CompoundFile::Entry*> CompoundFile::StreamAt(ElementId id) {
    if (auto writable = CheckWritable(); !writable)
        return writable.Error();
    if (id >= m_entries.size() || m_entries[id].type != compound::StreamEntry)
        return StorageError{StorageError::Kind::NotFound, 0, "stream " + std::to_string(id)};
    return &m_entries[id];
}

StorageResult<std::uint64_t> CompoundFile::Size(ElementId stream) const {
    auto entry = StreamAt(stream);
    if (!entry)
        return entry.Error();
    return entry.Value()->size;
}

StorageResult<std::string> CompoundFile::Read(ElementId stream, std::uint64_t offset,
                                              std::size_t count) const {
    auto entry = StreamAt(stream);
    if (!entry)
        return entry.Error();
    const Entry& e = *entry.Value();
    // Reading at or past the end gives an empty string, not an error.
    if (offset >= e.size)
        return std::string();
    // Cut to what is left: with size 100, offset 90 and count 50 the result has 10 bytes.
    std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(count, e.size - offset)), '\0');
    if (auto read = ReadStream(e, offset, bytes.data(), bytes.size()); !read)
        return read.Error();
    return bytes;
}

StorageStatus CompoundFile::Write(ElementId stream, std::uint64_t offset, std::string_view bytes) {
    auto entry = StreamAt(stream);
    if (!entry)
        return entry.Error();
    Entry& e = *entry.Value();
    // The second test catches offsets so large that the sum wraps around: 2^64 - 1 plus 2 bytes
    // gives 1, which would pass the first.
    if (offset + bytes.size() > MaxStreamSize || offset > MaxStreamSize)
        return StorageError{StorageError::Kind::TooLarge, 0, "a stream past 4 GB"};
    // A write past the end first fills the gap with zeros. SetSize calls back with an offset equal
    // to the size, so this branch is not entered again.
    if (offset > e.size) {
        if (auto filled = SetSize(stream, offset); !filled)
            return filled;
    }
    // Overwriting inside the stream keeps its size; 20 bytes at offset 90 of a 100-byte stream
    // make it 110.
    const std::uint64_t newSize = std::max<std::uint64_t>(e.size, offset + bytes.size());
    // An empty stream has no data to move, so it just takes the kind that fits. Otherwise Reshape
    // moves the data across before the write, for instance when 200 bytes are added to 4000 and
    // the total passes the cutoff of 4096.
    if (e.size == 0 && e.chain.empty())
        e.mini = newSize < MiniStreamCutoff;
    else if (auto moved = Reshape(e, newSize < MiniStreamCutoff); !moved)
        return moved;
    if (auto written = WriteStream(e, offset, bytes); !written)
        return written;
    // Set after the write has succeeded, so a failed one leaves the old size.
    e.size = newSize;
    return StorageOk();
}

StorageStatus CompoundFile::Append(ElementId stream, std::string_view bytes) {
    auto size = Size(stream);
    if (!size)
        return size.Error();
    return Write(stream, size.Value(), bytes);
}

StorageStatus CompoundFile::SetSize(ElementId stream, std::uint64_t size) {
    auto entry = StreamAt(stream);
    if (!entry)
        return entry.Error();
    Entry& e = *entry.Value();
    if (size > MaxStreamSize)
        return StorageError{StorageError::Kind::TooLarge, 0, "a stream past 4 GB"};
    // Lengthening writes the zero bytes, so nothing left in a reused sector shows.
    constexpr std::size_t Chunk = 64 * 1024;
    const std::string zeros(Chunk, '\0');
    // Write raises e.size, which moves the loop on. Growing from 0 to 150000 takes pieces of
    // 65536, 65536 and 18928 bytes.
    while (e.size < size) {
        const auto piece = static_cast<std::size_t>(std::min<std::uint64_t>(Chunk, size - e.size));
        if (auto written = Write(stream, e.size, std::string_view(zeros).substr(0, piece)); !written)
            return written;
    }
    if (size == e.size)
        return StorageOk();
    // With no bytes to keep there is nothing to move or cut, so the whole chain is released.
    if (size == 0) {
        ReleaseChain(e);
        e.size = 0;
        return StorageOk();
    }
    // Shrinking: keep the first bytes, in the mini stream when they fit there.
    const bool mini = size < MiniStreamCutoff;
    // The size is lowered first because Reshape takes it from the entry and should deal with the
    // kept bytes alone.
    if (mini != e.mini) {
        e.size = size;
        return Reshape(e, mini);
    }
    // A partly used last sector is kept: cutting 5000 bytes to 4500 keeps 9 of 10 regular sectors.
    const std::uint32_t unit = e.mini ? MiniSectorSize : SectorSize;
    const auto keep = static_cast<std::size_t>((size + unit - 1) / unit);
    // A temporary entry carries the surplus sectors to ReleaseChain. It needs the same mini flag,
    // since that tells which kind of sector the numbers mean.
    Entry tail;
    tail.mini = e.mini;
    tail.chain.assign(e.chain.begin() + static_cast<std::ptrdiff_t>(keep), e.chain.end());
    ReleaseChain(tail);
    e.chain.resize(keep);
    e.size = size;
    return StorageOk();
}

} // namespace vnt
