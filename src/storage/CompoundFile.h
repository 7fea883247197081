#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Cp1252.h"
#include "storage/CompoundName.h"
#include "storage/SectorDevice.h"
#include "storage/StorageError.h"

namespace vnt {

using ElementId = std::uint32_t;
enum class ElementKind { Root, Storage, Stream };

struct ElementInfo {
    ElementId id = 0;
    ElementKind kind = ElementKind::Stream;
    std::u16string name;
    std::uint64_t size = 0;
    std::array<std::uint8_t, 16> clsid{};
    std::uint32_t state = 0;
};

// The header fields as the file holds them after opening or the last commit.
struct CompoundHeader {
    std::uint16_t minorVersion = 0, majorVersion = 0, byteOrder = 0, sectorShift = 0, miniSectorShift = 0;
    std::uint32_t directorySectors = 0, fatSectors = 0, directoryStart = 0, transaction = 0, miniCutoff = 0;
    std::uint32_t miniFatStart = 0, miniFatSectors = 0, difatStart = 0, difatSectors = 0;
};

// A compound file (version 3) opened for reading or for exclusive writing.
// Elements are named by ids; storage and stream names are UTF-16, with
// CP1252 overloads for the client's text. Every count and chain read from the
// file is checked while it opens, so a damaged file fails with the offset and
// what was expected there instead of being trusted.
//
// Changes reach the file only at Commit, and never over anything the last
// commit left: new data goes to sectors the committed state does not use
// (sectors are copied on first write), then the FAT, and the header last,
// with a sync before and after it. The header names the whole tree, so an
// interruption at any write leaves the previous commit readable. Dropping
// the object without a commit forgets the changes.
class CompoundFile {
public:
    static constexpr ElementId Root = 0;

    static StorageResult<std::unique_ptr<CompoundFile>> Open(const std::filesystem::path& path,
                                                             FileAccess access);
    // Makes an empty file, replacing one of that name unless another opener holds it.
    static StorageResult<std::unique_ptr<CompoundFile>> Create(const std::filesystem::path& path);
    static StorageResult<std::unique_ptr<CompoundFile>> Load(std::unique_ptr<SectorDevice> device);
    static StorageResult<std::unique_ptr<CompoundFile>> CreateOn(std::unique_ptr<SectorDevice> device);
    ~CompoundFile();

    const CompoundHeader& Header() const { return m_header; }
    std::uint64_t FileSize() const;
    const SectorDevice& Device() const { return *m_device; }

    StorageResult<ElementInfo> Info(ElementId element) const;
    // The children of a storage in the order of its directory tree.
    StorageResult<std::vector<ElementInfo>> List(ElementId storage) const;

    StorageResult<ElementId> OpenStorage(ElementId parent, std::u16string_view name) const;
    StorageResult<ElementId> OpenStream(ElementId parent, std::u16string_view name) const;
    // Both fail with AlreadyExists when the parent holds an element of that name.
    StorageResult<ElementId> CreateStorage(ElementId parent, std::u16string_view name);
    StorageResult<ElementId> CreateStream(ElementId parent, std::u16string_view name);
    // Removes the element, a storage with everything in it, and frees its sectors.
    StorageStatus Destroy(ElementId parent, std::u16string_view name);
    StorageStatus Rename(ElementId parent, std::u16string_view name, std::u16string_view newName);

    StorageResult<std::uint64_t> Size(ElementId stream) const;
    // Up to count bytes from offset; fewer at the end of the stream.
    StorageResult<std::string> Read(ElementId stream, std::uint64_t offset, std::size_t count) const;
    // Writing past the end fills the gap with zero bytes.
    StorageStatus Write(ElementId stream, std::uint64_t offset, std::string_view bytes);
    StorageStatus Append(ElementId stream, std::string_view bytes);
    // Cuts the stream or lengthens it with zero bytes.
    StorageStatus SetSize(ElementId stream, std::uint64_t size);

    StorageStatus Commit();

    // The same with CP1252 names.
    StorageResult<ElementId> OpenStorage(ElementId parent, std::string_view name) const {
        return OpenStorage(parent, std::u16string_view(Cp1252ToUtf16(name)));
    }
    StorageResult<ElementId> OpenStream(ElementId parent, std::string_view name) const {
        return OpenStream(parent, std::u16string_view(Cp1252ToUtf16(name)));
    }
    StorageResult<ElementId> CreateStorage(ElementId parent, std::string_view name) {
        return CreateStorage(parent, std::u16string_view(Cp1252ToUtf16(name)));
    }
    StorageResult<ElementId> CreateStream(ElementId parent, std::string_view name) {
        return CreateStream(parent, std::u16string_view(Cp1252ToUtf16(name)));
    }
    StorageStatus Destroy(ElementId parent, std::string_view name) {
        return Destroy(parent, std::u16string_view(Cp1252ToUtf16(name)));
    }
    StorageStatus Rename(ElementId parent, std::string_view name, std::string_view newName) {
        return Rename(parent, std::u16string_view(Cp1252ToUtf16(name)),
                      std::u16string_view(Cp1252ToUtf16(newName)));
    }

private:
    struct Entry {
        std::u16string name;
        std::uint8_t type = 0;
        std::uint8_t color = 1;
        std::uint32_t left = 0xFFFFFFFF, right = 0xFFFFFFFF, child = 0xFFFFFFFF;
        std::array<std::uint8_t, 16> clsid{};
        std::uint32_t state = 0;
        std::array<std::uint8_t, 16> times{};
        std::uint64_t size = 0;
        bool mini = false;                // chain counts mini sectors
        std::vector<std::uint32_t> chain; // sectors (or mini sectors) in stream order
        ElementId parent = 0xFFFFFFFF;
        std::map<std::u16string, ElementId, ElementNameLess> children;
        bool treeChanged = false; // the child tree must be rebuilt before it is written or walked
        bool treeChecked = false; // the child tree is known to be a red-black tree
    };
    using Chain = std::vector<std::uint32_t>;

    explicit CompoundFile(std::unique_ptr<SectorDevice> device);

    // Opening (CompoundLoad.cpp).
    StorageStatus LoadStructure();
    StorageResult<Chain> WalkChain(const std::vector<std::uint32_t>& table, std::uint32_t start,
                                   std::uint64_t startField, std::vector<bool>& owned, std::uint32_t limit,
                                   const char* what) const;
    std::uint64_t FatEntryOffset(std::uint32_t sector) const;
    std::uint64_t MiniFatEntryOffset(std::uint32_t sector) const;
    StorageStatus LoadDirectory(const std::string& image);
    StorageStatus LoadStreamChains(Chain& spare);

    // Sectors (CompoundSectors.cpp).
    StorageResult<std::uint32_t> AllocateSector();
    std::uint32_t AllocateMiniSector();
    void ReleaseChain(Entry& entry);
    static std::size_t ContiguousRun(const Chain& chain, std::size_t index, std::uint32_t within,
                                     std::size_t size, std::uint32_t unit);
    StorageStatus ReadChain(const Chain& chain, std::uint64_t offset, char* data, std::size_t size) const;
    StorageStatus WriteChain(Chain& chain, std::uint64_t offset, std::string_view bytes);
    StorageStatus WriteMini(Entry& entry, std::uint64_t offset, std::string_view bytes);
    StorageStatus ReadStream(const Entry& entry, std::uint64_t offset, char* data, std::size_t size) const;
    StorageStatus WriteStream(Entry& entry, std::uint64_t offset, std::string_view bytes);
    StorageStatus Reshape(Entry& entry, bool mini);

    // Directory trees (CompoundTree.cpp).
    void RebuildTree(Entry& storage);
    ElementId BuildSubtree(const std::vector<ElementId>& sorted, std::size_t begin, std::size_t end,
                           int depth, int redDepth);
    std::vector<ElementId> ChildrenInTreeOrder(ElementId storage) const;
    bool TreeIsRedBlack(ElementId storage) const;
    void InsertIntoTree(ElementId storage, ElementId id);
    ElementInfo InfoOf(ElementId id) const;
    StorageResult<ElementId> FindElement(ElementId parent, std::u16string_view name) const;
    StorageResult<ElementId> Find(ElementId parent, std::u16string_view name, ElementKind kind) const;
    StorageResult<ElementId> AddEntry(ElementId parent, std::u16string_view name, std::uint8_t type);
    void ReleaseEntry(ElementId id);

    // Committing (CompoundCommit.cpp).
    std::string DirectoryImage();
    std::string MiniFatImage() const;
    StorageStatus WriteChangedSectors(Chain& chain, const std::string& image, const std::string& before);
    StorageStatus PlaceFat(std::vector<std::uint32_t>& fat, std::string& difat);
    std::vector<std::uint32_t> FatImage() const;
    std::string DifatImage() const;
    std::string HeaderImage() const;

    StorageResult<Entry*> StreamAt(ElementId id);
    StorageResult<const Entry*> StreamAt(ElementId id) const;
    StorageStatus CheckWritable() const;

    std::unique_ptr<SectorDevice> m_device;
    CompoundHeader m_header;
    std::vector<Entry> m_entries;
    std::vector<ElementId> m_freeEntries;
    Chain m_directoryChain, m_miniFatChain, m_fatSectors, m_difatSectors;
    std::vector<bool> m_used;      // sectors the working state uses
    std::vector<bool> m_committed; // sectors the header on disk reaches: never written over
    std::vector<bool> m_miniUsed;
    std::uint32_t m_allocateFrom = 0, m_allocateMiniFrom = 0;
    // What the header on disk reaches, to write only what changed.
    std::string m_committedDirectory, m_committedMiniFat, m_committedDifat;
    std::vector<std::uint32_t> m_committedFat;
};

} // namespace vnt
