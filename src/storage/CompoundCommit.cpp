// Committing: the directory, the mini FAT, the FAT and the DIFAT are written
// to sectors the header on disk does not reach (only what changed is
// written), then synced, then the header, then synced again. Until the header
// lands a reader sees the previous commit whole; after it, the new one.
// (A copy-and-rename would rewrite the whole store for every commit and lose
// the lock on the file's identity; this keeps commits proportional to the change.)

#include "storage/CompoundFile.h"
#include "storage/CompoundFormat.h"

namespace vnt {

using namespace compound;

namespace {

// Writes a chain into an allocation table: each sector's slot holds the number of the next one.
// The chain {5, 6, 9} gives table[5] = 6, table[6] = 9 and table[9] = EndOfChain. An empty chain
// changes nothing. Nothing is bounds-checked, so the table must already cover the highest number
// in the chain.
void LinkChain(std::vector<std::uint32_t>& table, const std::vector<std::uint32_t>& chain) {
    for (std::size_t i = 0; i < chain.size(); ++i)
        table[chain[i]] = i + 1 < chain.size() ? chain[i + 1] : EndOfChain;
}

// Gives an empty view when the image does not hold the whole sector. A sector beyond the end of
// the committed image therefore compares as different and gets written. The view points into
// image, which must outlive it.
std::string_view SectorOf(const std::string& image, std::size_t index) {
    if ((index + 1) * SectorSize > image.size())
        return {};
    return std::string_view(image).substr(index * SectorSize, SectorSize);
}

// Makes four bytes per id with no padding, so callers size ids to a multiple of IdsPerSector to
// get whole sectors.
std::string IdsImage(const std::vector<std::uint32_t>& ids) {
    std::string image(ids.size() * 4, '\0');
    for (std::size_t i = 0; i < ids.size(); ++i)
        WriteU32(image.data() + 4 * i, ids[i]);
    return image;
}

std::uint32_t FirstOr(const std::vector<std::uint32_t>& chain, std::uint32_t none) {
    return chain.empty() ? none : chain.front();
}

} // namespace

// Serializes m_entries, with the slot number as the element id. It is not const because trees
// marked treeChanged are rebuilt first; that sets the links and colors which the loop below then
// writes out.
std::string CompoundFile::DirectoryImage() {
    for (Entry& entry : m_entries) {
        if ((entry.type == StorageEntry || entry.type == RootEntry) && entry.treeChanged)
            RebuildTree(entry);
    }
    // Rounded up to whole sectors: with 4 entries per sector, 5 entries take 8 slots.
    const std::size_t slots = (m_entries.size() + EntriesPerSector - 1) / EntriesPerSector * EntriesPerSector;
    std::string image(slots * EntrySize, '\0');
    for (std::size_t id = 0; id < slots; ++id) {
        char* e = image.data() + id * EntrySize;
        // The bytes of an unused slot stay zero except for the links, because a link of 0 would
        // point at the root entry.
        if (id >= m_entries.size() || m_entries[id].type == FreeEntry) {
            WriteU32(e + LeftAt, NoStream);
            WriteU32(e + RightAt, NoStream);
            WriteU32(e + ChildAt, NoStream);
            continue;
        }
        const Entry& entry = m_entries[id];
        for (std::size_t i = 0; i < entry.name.size(); ++i)
            WriteU16(e + 2 * i, entry.name[i]);
        // The length is in bytes and counts the terminating zero, so the 10 characters of "Root
        // Entry" give 22.
        WriteU16(e + NameLengthAt, static_cast<std::uint16_t>((entry.name.size() + 1) * 2));
        e[TypeAt] = static_cast<char>(entry.type);
        // The root has no siblings and is written black with empty left and right links, whatever
        // the entry holds.
        e[ColorAt] = static_cast<char>(entry.type == RootEntry ? Black : entry.color);
        WriteU32(e + LeftAt, entry.type == RootEntry ? NoStream : entry.left);
        WriteU32(e + RightAt, entry.type == RootEntry ? NoStream : entry.right);
        WriteU32(e + ChildAt, entry.type == StreamEntry ? NoStream : entry.child);
        std::copy(entry.clsid.begin(), entry.clsid.end(), e + ClsidAt);
        WriteU32(e + StateAt, entry.state);
        std::copy(entry.times.begin(), entry.times.end(), e + TimesAt);
        if (entry.type == RootEntry) {
            // The root's chain holds the mini stream, the regular sectors in which the mini
            // sectors live. Its size counts free mini sectors too, since mini sector numbers are
            // positions in it: 10 slots of 64 bytes give 640.
            WriteU32(e + StartAt, FirstOr(entry.chain, EndOfChain));
            WriteU32(e + SizeAt, static_cast<std::uint32_t>(m_miniUsed.size() * MiniSectorSize));
        } else if (entry.type == StreamEntry) {
            WriteU32(e + StartAt, FirstOr(entry.chain, EndOfChain));
            WriteU32(e + SizeAt, static_cast<std::uint32_t>(entry.size));
        }
    }
    return image;
}

// Builds the mini FAT afresh from the chains of the mini streams; a slot that no chain claims
// stays FreeSector. With 128 ids per sector, 130 mini sectors give 256 slots, and none give an
// empty image.
std::string CompoundFile::MiniFatImage() const {
    const std::size_t slots = (m_miniUsed.size() + IdsPerSector - 1) / IdsPerSector * IdsPerSector;
    std::vector<std::uint32_t> table(slots, FreeSector);
    for (const Entry& entry : m_entries) {
        if (entry.type == StreamEntry && entry.mini)
            LinkChain(table, entry.chain);
    }
    return IdsImage(table);
}

// Derives the whole FAT from the chains in memory, so there is no separate table to keep in step.
// The table is as long as m_fatSectors allows, which is why PlaceFat adds enough FAT sectors
// before calling this.
std::vector<std::uint32_t> CompoundFile::FatImage() const {
    std::vector<std::uint32_t> table(m_fatSectors.size() * IdsPerSector, FreeSector);
    for (const Entry& entry : m_entries) {
        // Mini streams are left out because their chains hold mini sector numbers, which would
        // mark unrelated sectors here. The root's chain is always one of regular sectors.
        if ((entry.type == StreamEntry && !entry.mini) || entry.type == RootEntry)
            LinkChain(table, entry.chain);
    }
    LinkChain(table, m_directoryChain);
    LinkChain(table, m_miniFatChain);
    // FAT and DIFAT sectors are not chained in the FAT. Each is marked with its own special value,
    // which keeps it from looking free.
    for (std::uint32_t sector : m_fatSectors)
        table[sector] = FatSector;
    for (std::uint32_t sector : m_difatSectors)
        table[sector] = DifatSector;
    return table;
}

// Lists the FAT sectors that do not fit in the header. The header takes the first 109 and each
// DIFAT sector the next 127, so the second DIFAT sector (k = 1) starts at FAT sector 109 + 127 =
// 236.
std::string CompoundFile::DifatImage() const {
    std::vector<std::uint32_t> ids(m_difatSectors.size() * IdsPerSector, FreeSector);
    for (std::size_t k = 0; k < m_difatSectors.size(); ++k) {
        for (std::uint32_t i = 0; i < DifatEntriesPerSector; ++i) {
            const std::size_t fat = HeaderDifatEntries + k * DifatEntriesPerSector + i;
            if (fat < m_fatSectors.size())
                ids[k * IdsPerSector + i] = m_fatSectors[fat];
        }
        // The last slot of a DIFAT sector is not a FAT sector but the link to the next DIFAT
        // sector.
        ids[k * IdsPerSector + DifatEntriesPerSector] =
            k + 1 < m_difatSectors.size() ? m_difatSectors[k + 1] : EndOfChain;
    }
    return IdsImage(ids);
}

// Builds the header from the current chains, so it must be called after every sector has its final
// place. Fields not set here stay zero.
std::string CompoundFile::HeaderImage() const {
    std::string image(SectorSize, '\0');
    char* h = image.data();
    std::copy(Signature.begin(), Signature.end(), h);
    WriteU16(h + MinorVersionAt, 0x003E);
    WriteU16(h + MajorVersionAt, 3);
    WriteU16(h + ByteOrderAt, 0xFFFE);
    // The shifts are powers of two, 512-byte sectors and 64-byte mini sectors, and must agree with
    // SectorSize and MiniSectorSize.
    WriteU16(h + SectorShiftAt, 9);
    WriteU16(h + MiniSectorShiftAt, 6);
    WriteU32(h + FatSectorsAt, static_cast<std::uint32_t>(m_fatSectors.size()));
    // The directory chain cannot be empty here: CreateOn adds the root entry before its first
    // commit, so there is at least one directory sector.
    WriteU32(h + DirectoryStartAt, m_directoryChain.front());
    WriteU32(h + MiniCutoffAt, MiniStreamCutoff);
    WriteU32(h + MiniFatStartAt, FirstOr(m_miniFatChain, EndOfChain));
    WriteU32(h + MiniFatSectorsAt, static_cast<std::uint32_t>(m_miniFatChain.size()));
    WriteU32(h + DifatStartAt, FirstOr(m_difatSectors, EndOfChain));
    WriteU32(h + DifatSectorsAt, static_cast<std::uint32_t>(m_difatSectors.size()));
    for (std::uint32_t i = 0; i < HeaderDifatEntries; ++i)
        WriteU32(h + HeaderDifatAt + 4 * i, i < m_fatSectors.size() ? m_fatSectors[i] : FreeSector);
    return image;
}

// Writes the sectors of image that differ from before (what the committed
// state holds) through the chain, so a committed sector is copied, not overwritten.
StorageStatus CompoundFile::WriteChangedSectors(Chain& chain, const std::string& image,
                                                const std::string& before) {
    for (std::size_t i = 0; i * SectorSize < image.size(); ++i) {
        const std::string_view sector = SectorOf(image, i);
        // Skipping needs both tests: the chain must already have a sector at this place, and its
        // committed content must be the same.
        if (i < chain.size() && sector == SectorOf(before, i))
            continue;
        // WriteChain may change the sector numbers in chain, so the start of the chain must be
        // read after this function, not before.
        if (auto written = WriteChain(chain, i * SectorSize, sector); !written)
            return written;
    }
    return StorageOk();
}

// Chooses where the FAT and DIFAT sectors go. Placing them changes the FAT
// (they are marked in it), and a changed FAT sector that the header on disk
// reaches must move, which changes the FAT again: repeat until nothing moves.
// Every move goes to a sector of this session, which never moves again.
StorageStatus CompoundFile::PlaceFat(std::vector<std::uint32_t>& fat, std::string& difat) {
    // The new sector is allocated before the old one is given up, so the two cannot be the same.
    // m_committed still marks the old sector, as the header on disk reaches it until the commit is
    // through.
    const auto relocate = [&](std::uint32_t& sector) -> StorageStatus {
        auto fresh = AllocateSector();
        if (!fresh)
            return fresh.Error();
        m_used[sector] = false;
        sector = fresh.Value();
        return StorageOk();
    };
    for (;;) {
        bool placed = false;
        // One FAT sector covers 128 sectors, so 129 sectors need 2. Even an empty store gets one.
        const std::size_t fatNeeded =
            std::max<std::size_t>(1, (m_used.size() + IdsPerSector - 1) / IdsPerSector);
        while (m_fatSectors.size() < fatNeeded) {
            auto sector = AllocateSector();
            if (!sector)
                return sector.Error();
            m_fatSectors.push_back(sector.Value());
            placed = true;
        }
        // Up to 109 FAT sectors fit in the header and need no DIFAT sector; 110 to 236 need one,
        // and 237 need two.
        const std::size_t difatNeeded =
            m_fatSectors.size() > HeaderDifatEntries
                ? (m_fatSectors.size() - HeaderDifatEntries + DifatEntriesPerSector - 1) /
                      DifatEntriesPerSector
                : 0;
        while (m_difatSectors.size() < difatNeeded) {
            auto sector = AllocateSector();
            if (!sector)
                return sector.Error();
            m_difatSectors.push_back(sector.Value());
            placed = true;
        }
        // New sectors may have lengthened m_used, so both counts are worked out again before any
        // image is built.
        if (placed)
            continue;
        fat = FatImage();
        const std::string fatBytes = IdsImage(fat);
        const std::string committedFat = IdsImage(m_committedFat);
        bool moved = false;
        for (std::size_t i = 0; i < m_fatSectors.size(); ++i) {
            // A FAT sector moves if it is committed and its content changes. One placed in this
            // session can simply be overwritten, and an unchanged one can stay where it is.
            if (m_committed[m_fatSectors[i]] && SectorOf(fatBytes, i) != SectorOf(committedFat, i)) {
                if (auto done = relocate(m_fatSectors[i]); !done)
                    return done;
                moved = true;
            }
        }
        // Built after the FAT sectors have moved, because it lists their numbers.
        difat = DifatImage();
        for (std::size_t k = 0; k < m_difatSectors.size(); ++k) {
            if (m_committed[m_difatSectors[k]] && SectorOf(difat, k) != SectorOf(m_committedDifat, k)) {
                if (auto done = relocate(m_difatSectors[k]); !done)
                    return done;
                moved = true;
            }
        }
        // After a move, fat and difat still describe the old places, so another pass rebuilds
        // them. The images handed back come from a pass in which nothing moved.
        if (!moved)
            return StorageOk();
    }
}

// Allocates and writes everything the new header will reach, and the header last. An error before
// the header write leaves the m_committed members as they were, so a later Commit still compares
// with what the disk holds.
StorageStatus CompoundFile::Commit() {
    if (auto writable = CheckWritable(); !writable)
        return writable;
    // The directory and mini FAT images do not contain the numbers of the sectors they are stored
    // in. Those are in the FAT and the header, so moving these two chains does not make the images
    // stale.
    const std::string directory = DirectoryImage();
    if (auto written = WriteChangedSectors(m_directoryChain, directory, m_committedDirectory); !written)
        return written;
    const std::string miniFat = MiniFatImage();
    if (auto written = WriteChangedSectors(m_miniFatChain, miniFat, m_committedMiniFat); !written)
        return written;

    std::vector<std::uint32_t> fat;
    std::string difat;
    // This must be the last allocation of the commit: a sector taken later would be missing from
    // the FAT image.
    if (auto placed = PlaceFat(fat, difat); !placed)
        return placed;
    const std::string fatBytes = IdsImage(fat);
    const std::string committedFat = IdsImage(m_committedFat);
    for (std::size_t i = 0; i < m_fatSectors.size(); ++i) {
        const std::string_view sector = SectorOf(fatBytes, i);
        // Equal content is not enough to skip a sector. One taken in this session does not hold
        // that content on disk yet, so it is written even when the bytes match the committed
        // image.
        if (sector == SectorOf(committedFat, i) && m_committed[m_fatSectors[i]])
            continue;
        if (auto written = m_device->WriteAt(SectorOffset(m_fatSectors[i]), sector); !written)
            return written;
    }
    for (std::size_t k = 0; k < m_difatSectors.size(); ++k) {
        const std::string_view sector = SectorOf(difat, k);
        if (sector == SectorOf(m_committedDifat, k) && m_committed[m_difatSectors[k]])
            continue;
        if (auto written = m_device->WriteAt(SectorOffset(m_difatSectors[k]), sector); !written)
            return written;
    }

    // Every sector the new header reaches must be inside the file, whole.
    std::size_t last = m_used.size();
    // Drops unused sectors at the end, leaving last as the count up to the highest used sector.
    while (last > 0 && !m_used[last - 1])
        --last;
    const std::uint64_t current = m_device->Size();
    // SectorOffset(last) is the first byte after the last used sector. The file is not shortened
    // here: its present size, rounded up to a whole sector, is the lower bound, so 1000 bytes
    // count as 1024.
    const std::uint64_t needed = std::max(SectorOffset(static_cast<std::uint32_t>(last)),
                                          (current + SectorSize - 1) / SectorSize * SectorSize);
    if (needed != current) {
        if (auto resized = m_device->Resize(needed); !resized)
            return resized;
    }

    // Without this sync the header could reach the disk ahead of the sectors it points to.
    if (auto synced = m_device->Sync(); !synced)
        return synced;
    const std::string header = HeaderImage();
    if (auto written = m_device->WriteAt(0, header); !written)
        return written;
    // The new state counts as committed once the header itself is synced; until then the
    // bookkeeping below must not change.
    if (auto synced = m_device->Sync(); !synced)
        return synced;

    // Sectors that this commit gave up are now marked in neither m_used nor m_committed, so the
    // next session may reuse them.
    m_committed = m_used;
    m_committedFat = fat;
    m_committedDifat = difat;
    m_committedDirectory = directory;
    m_committedMiniFat = miniFat;
    m_allocateFrom = 0;
    // Keeps the header in memory equal to the one HeaderImage wrote; a field changed there must be
    // changed here too.
    m_header.minorVersion = 0x003E;
    m_header.majorVersion = 3;
    m_header.byteOrder = 0xFFFE;
    m_header.sectorShift = 9;
    m_header.miniSectorShift = 6;
    m_header.directorySectors = 0;
    m_header.fatSectors = static_cast<std::uint32_t>(m_fatSectors.size());
    m_header.directoryStart = m_directoryChain.front();
    m_header.transaction = 0;
    m_header.miniCutoff = MiniStreamCutoff;
    m_header.miniFatStart = FirstOr(m_miniFatChain, EndOfChain);
    m_header.miniFatSectors = static_cast<std::uint32_t>(m_miniFatChain.size());
    m_header.difatStart = FirstOr(m_difatSectors, EndOfChain);
    m_header.difatSectors = static_cast<std::uint32_t>(m_difatSectors.size());
    return StorageOk();
}

} // namespace vnt
