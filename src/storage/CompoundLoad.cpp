// Opening a compound file: the header, the FAT through the DIFAT, the
// directory and every chain, each bounded by the file's size and checked for
// cycles and for sectors claimed twice before anything is trusted.

#include "storage/CompoundFile.h"
#include "storage/CompoundFormat.h"

namespace vnt {

using namespace compound;

namespace {

std::string Number(std::uint64_t value) {
    return std::to_string(value);
}

} // namespace

// File position of the FAT entry for a sector, so that an error can point at the link that was
// wrong. Sector 300 is described in FAT sector 300 / 128 = 2 at entry 44, 176 bytes in. Zero means
// the FAT has no entry for it. m_fatSectors must be filled first.
std::uint64_t CompoundFile::FatEntryOffset(std::uint32_t sector) const {
    const std::uint32_t fatSector = sector / IdsPerSector;
    if (fatSector >= m_fatSectors.size())
        return 0;
    return SectorOffset(m_fatSectors[fatSector]) + (sector % IdsPerSector) * 4;
}

// The same for a mini sector. m_miniFatChain holds ordinary sector numbers in chain order, so the
// mini FAT need not lie in one piece in the file.
std::uint64_t CompoundFile::MiniFatEntryOffset(std::uint32_t sector) const {
    const std::uint32_t fatSector = sector / IdsPerSector;
    if (fatSector >= m_miniFatChain.size())
        return 0;
    return SectorOffset(m_miniFatChain[fatSector]) + (sector % IdsPerSector) * 4;
}

// The chain from start through table; owned marks the sectors already in a
// chain, so a cycle or two chains sharing a sector is refused.
StorageResult<CompoundFile::Chain> CompoundFile::WalkChain(const std::vector<std::uint32_t>& table,
                                                           std::uint32_t start, std::uint64_t startField,
                                                           std::vector<bool>& owned, std::uint32_t limit,
                                                           const char* what) const {
    Chain chain;
    std::uint32_t sector = start;
    std::uint64_t field = startField;
    // The table is recognised by its address, so the regular FAT must be passed as m_committedFat
    // itself; with a copy, errors would point into the mini FAT.
    const bool mini = &table != &m_committedFat;
    // A start of EndOfChain gives an empty chain and no error; callers that need sectors check the
    // length themselves.
    while (sector != EndOfChain) {
        // Both bounds are needed: the FAT comes in whole sectors of 128 entries and may describe
        // more sectors than the file has, or fewer. The free, FAT and DIFAT marks are larger than
        // any limit and fail here too.
        if (sector >= limit || sector >= table.size())
            return FormatError(field,
                               std::string("a sector inside the file or end of chain in the chain of ") +
                                   what + " (got " + Number(sector) + ")");
        // Each pass claims a new sector, so the loop ends after at most limit passes. With links 5
        // to 9 to 5, the second visit to 5 fails while field points at the entry of sector 9,
        // which holds the bad link.
        if (owned[sector])
            return FormatError(field, std::string("a sector not yet in a chain in the chain of ") + what +
                                          " (sector " + Number(sector) +
                                          " again: a cycle or a shared sector)");
        owned[sector] = true;
        chain.push_back(sector);
        field = mini ? MiniFatEntryOffset(sector) : FatEntryOffset(sector);
        sector = table[sector];
    }
    return chain;
}

// Each step needs the one before: header, DIFAT, FAT, directory and mini FAT, entries, then the
// chains of the mini stream and the streams. Members are filled along the way, so after a failure
// the object is only partly loaded and must not be used.
StorageStatus CompoundFile::LoadStructure() {
    const std::uint64_t fileSize = m_device->Size();
    if (fileSize < SectorSize)
        return FormatError(fileSize, "a header of 512 bytes");
    std::string header(SectorSize, '\0');
    if (auto read = m_device->ReadAt(0, header.data(), header.size()); !read)
        return read;
    const char* h = header.data();
    if (header.compare(0, Signature.size(), Signature) != 0)
        return FormatError(0, "the compound file signature");
    m_header.minorVersion = ReadU16(h + MinorVersionAt);
    m_header.majorVersion = ReadU16(h + MajorVersionAt);
    m_header.byteOrder = ReadU16(h + ByteOrderAt);
    m_header.sectorShift = ReadU16(h + SectorShiftAt);
    m_header.miniSectorShift = ReadU16(h + MiniSectorShiftAt);
    m_header.directorySectors = ReadU32(h + DirectorySectorsAt);
    m_header.fatSectors = ReadU32(h + FatSectorsAt);
    m_header.directoryStart = ReadU32(h + DirectoryStartAt);
    m_header.transaction = ReadU32(h + TransactionAt);
    m_header.miniCutoff = ReadU32(h + MiniCutoffAt);
    m_header.miniFatStart = ReadU32(h + MiniFatStartAt);
    m_header.miniFatSectors = ReadU32(h + MiniFatSectorsAt);
    m_header.difatStart = ReadU32(h + DifatStartAt);
    m_header.difatSectors = ReadU32(h + DifatSectorsAt);
    // The code below computes with the fixed constants and not with these header fields, so
    // another shift or cutoff would lead it to wrong offsets: 1 << 9 is SectorSize and 1 << 6 is
    // MiniSectorSize.
    if (m_header.majorVersion != 3)
        return FormatError(MajorVersionAt, "major version 3 (got " + Number(m_header.majorVersion) + ")");
    if (m_header.byteOrder != 0xFFFE)
        return FormatError(ByteOrderAt, "byte order mark 0xFFFE");
    if (m_header.sectorShift != 9)
        return FormatError(SectorShiftAt, "sector shift 9 (512-byte sectors)");
    if (m_header.miniSectorShift != 6)
        return FormatError(MiniSectorShiftAt, "mini sector shift 6 (64-byte mini sectors)");
    if (m_header.miniCutoff != MiniStreamCutoff)
        return FormatError(MiniCutoffAt, "mini stream cutoff 4096");

    // A last sector cut short by its writer still counts; what is missing reads as zero.
    const std::uint64_t fileSectors64 = (fileSize - SectorSize + SectorSize - 1) / SectorSize;
    // Keeps every real sector number below marks such as EndOfChain.
    if (fileSectors64 > MaxRegularSector)
        return FormatError(0, "a file of at most 2^32 sectors");
    const auto fileSectors = static_cast<std::uint32_t>(fileSectors64);
    if (m_header.fatSectors > fileSectors)
        return FormatError(FatSectorsAt,
                           "at most " + Number(fileSectors) + " FAT sectors (the file's sectors)");
    if (m_header.difatSectors > fileSectors)
        return FormatError(DifatSectorsAt, "at most " + Number(fileSectors) + " DIFAT sectors");

    // One map serves the DIFAT, the FAT, the directory, the mini FAT and the mini stream, and then
    // the streams through m_used, so no sector can belong to two of them.
    std::vector<bool> owned(fileSectors, false);
    const auto claim = [&](std::uint32_t sector, std::uint64_t field, const char* what) -> StorageStatus {
        if (sector >= fileSectors)
            return FormatError(field, std::string("a ") + what + " sector inside the file (got " +
                                          Number(sector) + ")");
        if (owned[sector])
            return FormatError(field, std::string("a ") + what + " sector used once (sector " +
                                          Number(sector) + " again)");
        owned[sector] = true;
        return StorageOk();
    };
    for (std::uint32_t i = 0; i < std::min(m_header.fatSectors, HeaderDifatEntries); ++i) {
        const std::uint32_t sector = ReadU32(h + HeaderDifatAt + 4 * i);
        if (auto claimed = claim(sector, HeaderDifatAt + 4 * i, "FAT"); !claimed)
            return claimed;
        m_fatSectors.push_back(sector);
    }
    std::uint32_t difat = m_header.difatStart;
    std::uint64_t difatField = DifatStartAt;
    std::string block(SectorSize, '\0');
    // The number of FAT sectors ends this loop, not a mark in the chain. For 300 of them the
    // header gives 109, the first DIFAT sector 127, which makes 236, and the second the last 64. A
    // chain that loops is stopped by claim or by the header's count.
    while (m_fatSectors.size() < m_header.fatSectors) {
        if (m_difatSectors.size() >= m_header.difatSectors)
            return FormatError(DifatSectorsAt,
                               "enough DIFAT sectors for " + Number(m_header.fatSectors) + " FAT sectors");
        if (auto claimed = claim(difat, difatField, "DIFAT"); !claimed)
            return claimed;
        m_difatSectors.push_back(difat);
        if (auto read = m_device->ReadAt(SectorOffset(difat), block.data(), block.size()); !read)
            return read;
        m_committedDifat += block;
        for (std::uint32_t i = 0; i < DifatEntriesPerSector && m_fatSectors.size() < m_header.fatSectors;
             ++i) {
            const std::uint32_t sector = ReadU32(block.data() + 4 * i);
            if (auto claimed = claim(sector, SectorOffset(difat) + 4 * i, "FAT"); !claimed)
                return claimed;
            m_fatSectors.push_back(sector);
        }
        difatField = SectorOffset(difat) + 4 * DifatEntriesPerSector;
        difat = ReadU32(block.data() + 4 * DifatEntriesPerSector);
    }

    // Indexed by sector number: entry j of the i-th FAT sector describes sector i * 128 + j,
    // wherever that FAT sector itself lies in the file.
    m_committedFat.assign(static_cast<std::size_t>(m_fatSectors.size()) * IdsPerSector, FreeSector);
    for (std::size_t i = 0; i < m_fatSectors.size(); ++i) {
        if (auto read = m_device->ReadAt(SectorOffset(m_fatSectors[i]), block.data(), block.size()); !read)
            return read;
        for (std::uint32_t j = 0; j < IdsPerSector; ++j)
            m_committedFat[i * IdsPerSector + j] = ReadU32(block.data() + 4 * j);
    }

    auto directory = WalkChain(m_committedFat, m_header.directoryStart, DirectoryStartAt, owned, fileSectors,
                               "the directory");
    if (!directory)
        return directory.Error();
    // m_directoryChain[0] and m_entries[Root] are used further on without another check.
    if (directory.Value().empty())
        return FormatError(DirectoryStartAt, "a directory of at least one sector");
    m_directoryChain = directory.Value();
    m_committedDirectory.assign(m_directoryChain.size() * SectorSize, '\0');
    if (auto read = ReadChain(m_directoryChain, 0, m_committedDirectory.data(), m_committedDirectory.size());
        !read)
        return read;

    // Either field is enough to look for a mini FAT. Without one m_committedMiniFat stays empty,
    // which leaves no mini sectors, and a stream of 1 to 4095 bytes is then refused.
    if (m_header.miniFatSectors > 0 || m_header.miniFatStart != EndOfChain) {
        auto miniFat = WalkChain(m_committedFat, m_header.miniFatStart, MiniFatStartAt, owned, fileSectors,
                                 "the mini FAT");
        if (!miniFat)
            return miniFat.Error();
        m_miniFatChain = miniFat.Value();
        m_committedMiniFat.assign(m_miniFatChain.size() * SectorSize, '\0');
        if (auto read = ReadChain(m_miniFatChain, 0, m_committedMiniFat.data(), m_committedMiniFat.size());
            !read)
            return read;
    }

    if (auto loaded = LoadDirectory(m_committedDirectory); !loaded)
        return loaded;

    // The root's mini stream and every stream's chain.
    Entry& root = m_entries[Root];
    const std::uint64_t rootField = SectorOffset(m_directoryChain[0]);
    // Entry has no start field, so the start comes from the raw image, where the root is entry 0.
    // A size of zero leaves the chain empty and the start unread.
    if (root.size > 0) {
        auto chain = WalkChain(m_committedFat, ReadU32(m_committedDirectory.data() + StartAt),
                               rootField + StartAt, owned, fileSectors, "the mini stream");
        if (!chain)
            return chain.Error();
        if (chain.Value().size() * std::uint64_t{SectorSize} < root.size)
            return FormatError(rootField + SizeAt, "a mini stream size within its " +
                                                       Number(chain.Value().size()) + " sectors (got " +
                                                       Number(root.size) + ")");
        root.chain = chain.Value();
    }
    m_used = owned;
    Chain spare;
    if (auto streams = LoadStreamChains(spare); !streams)
        return streams;
    // The FAT may have entries past the end of the file; the maps cover those too, as unused.
    m_used.resize(std::max<std::size_t>(m_used.size(), m_committedFat.size()), false);
    // The copy must come before the clearing. The last commit's FAT still links the spare sectors,
    // so they count as committed and are not written over, while clearing them in m_used lets the
    // next commit free them.
    m_committed = m_used;
    for (std::uint32_t sector : spare)
        m_used[sector] = false;
    return StorageOk();
}

StorageStatus CompoundFile::LoadDirectory(const std::string& image) {
    const auto count = static_cast<std::uint32_t>(image.size() / EntrySize);
    // Entry 6 is in the second directory sector, as 6 / 4 = 1, and 6 % 4 * 128 = 256 bytes into
    // it.
    const auto entryOffset = [&](std::uint32_t id) {
        return SectorOffset(m_directoryChain[id / EntriesPerSector]) + (id % EntriesPerSector) * EntrySize;
    };
    m_entries.resize(count);
    for (std::uint32_t id = 0; id < count; ++id) {
        const char* e = image.data() + static_cast<std::size_t>(id) * EntrySize;
        Entry& entry = m_entries[id];
        entry.type = static_cast<std::uint8_t>(e[TypeAt]);
        if (entry.type != FreeEntry && entry.type != StorageEntry && entry.type != StreamEntry &&
            entry.type != RootEntry)
            return FormatError(entryOffset(id) + TypeAt, "an entry type of 0, 1, 2 or 5");
        if (entry.type == FreeEntry)
            continue;
        const std::uint16_t nameBytes = ReadU16(e + NameLengthAt);
        if (nameBytes > 64 || nameBytes % 2 != 0)
            return FormatError(entryOffset(id) + NameLengthAt, "an even name length of at most 64 bytes");
        // The length counts the closing null, which is left out: 10 bytes give 4 units. A length
        // of 0 or 2 gives an empty name.
        for (std::uint16_t i = 0; i + 2 < nameBytes; i += 2)
            entry.name.push_back(static_cast<char16_t>(ReadU16(e + i)));
        entry.color = static_cast<std::uint8_t>(e[ColorAt]);
        entry.left = ReadU32(e + LeftAt);
        entry.right = ReadU32(e + RightAt);
        entry.child = ReadU32(e + ChildAt);
        std::copy(e + ClsidAt, e + ClsidAt + 16, entry.clsid.begin());
        entry.state = ReadU32(e + StateAt);
        std::copy(e + TimesAt, e + TimesAt + 16, entry.times.begin());
        entry.size = ReadU32(e + SizeAt); // version 3 ignores the high half
    }
    if (m_entries[Root].type != RootEntry)
        return FormatError(entryOffset(Root) + TypeAt, "the root entry first in the directory");

    // Walk every storage's tree once, in order, refusing an entry reached twice.
    std::vector<bool> reached(count, false);
    reached[Root] = true;
    // Storages wait here instead of being walked by recursion, so deep nesting in a file cannot
    // exhaust the call stack.
    std::vector<ElementId> storages{Root};
    while (!storages.empty()) {
        const ElementId storage = storages.back();
        storages.pop_back();
        std::vector<std::pair<ElementId, std::uint64_t>> path; // node and the field that named it
        std::uint32_t node = m_entries[storage].child;
        std::uint64_t field = entryOffset(storage) + ChildAt;
        while (node != NoStream || !path.empty()) {
            // Goes down the left links and stacks each entry; the top one is then taken, and the
            // walk goes on from its right link. Since reached admits an entry once, path never
            // holds more than count entries.
            while (node != NoStream) {
                if (node >= count)
                    return FormatError(field, "a directory entry id below " + Number(count) + " (got " +
                                                  Number(node) + ")");
                if (reached[node])
                    return FormatError(field, "an entry not yet in the tree (entry " + Number(node) +
                                                  " again: a loop in the directory)");
                const Entry& entry = m_entries[node];
                if (entry.type != StorageEntry && entry.type != StreamEntry)
                    return FormatError(entryOffset(node) + TypeAt,
                                       "a storage or stream in the tree (entry " + Number(node) + ")");
                reached[node] = true;
                path.emplace_back(node, field);
                field = entryOffset(node) + LeftAt;
                node = entry.left;
            }
            const ElementId id = path.back().first;
            path.pop_back();
            Entry& entry = m_entries[id];
            entry.parent = storage;
            // The map sorts by its own comparison, so the order of the file's tree is not checked
            // here; only names that compare equal are refused.
            if (!m_entries[storage].children.emplace(entry.name, id).second)
                return FormatError(entryOffset(id),
                                   "names unique within a storage (entry " + Number(id) + ")");
            if (entry.type == StorageEntry)
                storages.push_back(id);
            field = entryOffset(id) + RightAt;
            node = entry.right;
        }
    }
    // Clears entries no tree leads to, whatever their type was, so LoadStreamChains passes over
    // them. Counting down stops short of the root and leaves the lowest free id last in
    // m_freeEntries.
    for (std::uint32_t id = count; id-- > 1;) {
        if (!reached[id]) {
            m_entries[id] = Entry();
            m_freeEntries.push_back(id);
        }
    }
    return StorageOk();
}

StorageStatus CompoundFile::LoadStreamChains(Chain& spare) {
    std::vector<std::uint32_t> miniFat(m_committedMiniFat.size() / 4);
    for (std::size_t i = 0; i < miniFat.size(); ++i)
        miniFat[i] = ReadU32(m_committedMiniFat.data() + 4 * i);
    // The mini stream's length limits mini sectors as the file's length limits sectors: a root
    // size of 200 gives (200 + 63) / 64 = 4, although a single mini FAT sector has 128 entries.
    const std::uint64_t miniCapacity64 =
        std::min<std::uint64_t>(miniFat.size(), (m_entries[Root].size + MiniSectorSize - 1) / MiniSectorSize);
    const auto miniCapacity = static_cast<std::uint32_t>(miniCapacity64);
    m_miniUsed.assign(miniCapacity, false);
    const auto fileSectors = static_cast<std::uint32_t>(m_used.size());
    for (ElementId id = 1; id < m_entries.size(); ++id) {
        Entry& entry = m_entries[id];
        if (entry.type != StreamEntry || entry.size == 0)
            continue;
        const std::uint64_t field =
            SectorOffset(m_directoryChain[id / EntriesPerSector]) + (id % EntriesPerSector) * EntrySize;
        const std::uint32_t start =
            ReadU32(m_committedDirectory.data() + std::size_t{id} * EntrySize + StartAt);
        // The size alone decides which table the start refers to: 4095 bytes are in mini sectors,
        // 4096 in regular ones.
        entry.mini = entry.size < MiniStreamCutoff;
        const std::uint32_t unit = entry.mini ? MiniSectorSize : SectorSize;
        auto chain =
            entry.mini ? WalkChain(miniFat, start, field + StartAt, m_miniUsed, miniCapacity, "a mini stream")
                       : WalkChain(m_committedFat, start, field + StartAt, m_used, fileSectors, "a stream");
        if (!chain)
            return chain.Error();
        // Rounds up: 5000 bytes need (5000 + 511) / 512 = 10 sectors, and 100 bytes need 2 mini
        // sectors. A longer chain is accepted and cut below.
        const std::uint64_t needed = (entry.size + unit - 1) / unit;
        if (chain.Value().size() < needed)
            return FormatError(field + SizeAt, "a stream size within its chain of " +
                                                   Number(chain.Value().size()) + " sectors (got " +
                                                   Number(entry.size) + ")");
        entry.chain = std::move(chain.Value());
        // Sectors past the size belong to no one; the next commit frees them.
        for (std::size_t i = needed; i < entry.chain.size(); ++i) {
            // Regular sectors stay marked in m_used for now, so that the caller can count them as
            // committed before it frees them; a mini sector is free at once.
            if (entry.mini)
                m_miniUsed[entry.chain[i]] = false;
            else
                spare.push_back(entry.chain[i]);
        }
        entry.chain.resize(needed);
    }
    return StorageOk();
}

} // namespace vnt
