// Sector allocation and the reading and writing of chains. A sector the
// committed state reaches is never written over: the first write to it after
// a commit copies it to a fresh sector and the chain moves there.

#include <cstring>

#include "storage/CompoundFile.h"
#include "storage/CompoundFormat.h"

namespace vnt {

using namespace compound;

// Takes the first sector from m_allocateFrom on that is neither in use nor part of the committed
// state, growing the maps when there is none. With m_used 1,1,0,1, m_committed 1,1,1,0 and a start
// at 0, sector 2 is passed over as committed and 3 as used, so both maps grow and the result is 4.
StorageResult<std::uint32_t> CompoundFile::AllocateSector() {
    std::uint32_t sector = m_allocateFrom;
    while (sector < m_used.size() && (m_used[sector] || m_committed[sector]))
        ++sector;
    if (sector >= MaxRegularSector)
        return StorageError{StorageError::Kind::TooLarge, 0, "no sector left to allocate"};
    if (sector == m_used.size()) {
        // The two maps must keep the same length: the search above checks its index against m_used
        // alone and then reads both.
        m_used.push_back(false);
        m_committed.push_back(false);
    }
    m_used[sector] = true;
    m_allocateFrom = sector + 1;
    return sector;
}

// No committed map is needed here, unlike in AllocateSector. Mini sectors are written through
// WriteChain, which copies a committed regular sector before changing it, so a mini sector freed
// in this session can be handed out again at once.
std::uint32_t CompoundFile::AllocateMiniSector() {
    std::uint32_t sector = m_allocateMiniFrom;
    while (sector < m_miniUsed.size() && m_miniUsed[sector])
        ++sector;
    if (sector == m_miniUsed.size())
        m_miniUsed.push_back(false);
    m_miniUsed[sector] = true;
    m_allocateMiniFrom = sector + 1;
    return sector;
}

// Only the use marks change; the bytes on the device stay as they are. entry.mini decides which
// map the chain's numbers index, so it must still describe the chain being released when this is
// called.
void CompoundFile::ReleaseChain(Entry& entry) {
    for (std::uint32_t sector : entry.chain) {
        if (entry.mini) {
            m_miniUsed[sector] = false;
            m_allocateMiniFrom = std::min(m_allocateMiniFrom, sector);
        } else {
            m_used[sector] = false;
            // Only sectors of this session can be reused before the next commit.
            if (!m_committed[sector])
                m_allocateFrom = std::min(m_allocateFrom, sector);
        }
    }
    entry.chain.clear();
}

// How many bytes from (index, within) lie in consecutive sectors, up to size:
// one device call reads or writes them all.
std::size_t CompoundFile::ContiguousRun(const Chain& chain, std::size_t index, std::uint32_t within,
                                        std::size_t size, std::uint32_t unit) {
    // Starts with what is left of the first unit and adds whole units while the sector numbers
    // follow on. For chain 5, 6, 9 with unit 64, within 16 and size 200, the run is 48, then 112,
    // and stops because 9 does not follow 6.
    std::size_t run = unit - within;
    for (std::size_t last = index;
         run < size && last + 1 < chain.size() && chain[last + 1] == chain[last] + 1; ++last)
        run += unit;
    return std::min(run, size);
}

StorageStatus CompoundFile::ReadChain(const Chain& chain, std::uint64_t offset, char* data,
                                      std::size_t size) const {
    while (size > 0) {
        const auto index = static_cast<std::size_t>(offset / SectorSize);
        const auto within = static_cast<std::uint32_t>(offset % SectorSize);
        // Tested on every round because the chain may end partway through the request; the pieces
        // before that point are already in data by then. A request of size 0 succeeds at any
        // offset.
        if (index >= chain.size())
            return FormatError(offset,
                               "data within the chain of " + std::to_string(chain.size()) + " sectors");
        const std::size_t run = ContiguousRun(chain, index, within, size, SectorSize);
        if (auto read = m_device->ReadAt(SectorOffset(chain[index]) + within, data, run); !read)
            return read;
        data += run;
        offset += run;
        size -= run;
    }
    return StorageOk();
}

StorageStatus CompoundFile::WriteChain(Chain& chain, std::uint64_t offset, std::string_view bytes) {
    const std::uint64_t end = offset + bytes.size();
    // The chain is extended to its full length first, so chain[index] below is valid for every
    // piece. Sectors added here are never committed ones, so they are written in place.
    while (chain.size() * std::uint64_t{SectorSize} < end) {
        auto sector = AllocateSector();
        if (!sector)
            return sector.Error();
        chain.push_back(sector.Value());
    }
    std::string copy;
    while (!bytes.empty()) {
        const auto index = static_cast<std::size_t>(offset / SectorSize);
        const auto within = static_cast<std::uint32_t>(offset % SectorSize);
        const std::size_t piece = std::min<std::size_t>(SectorSize - within, bytes.size());
        // A reference into the chain, so that assigning the fresh number below moves the chain
        // itself. AllocateSector may grow the maps but leaves the chain alone.
        std::uint32_t& sector = chain[index];
        if (m_committed[sector]) {
            auto fresh = AllocateSector();
            if (!fresh)
                return fresh.Error();
            copy.assign(SectorSize, '\0');
            // The old content matters only when the piece leaves part of the sector untouched.
            // With 512-byte sectors, 50 bytes at within 100 need bytes 0 to 99 and 150 to 511 from
            // the old sector; a full piece replaces everything and saves the read.
            if (piece < SectorSize) {
                if (auto read = m_device->ReadAt(SectorOffset(sector), copy.data(), SectorSize); !read)
                    return read;
            }
            std::memcpy(copy.data() + within, bytes.data(), piece);
            if (auto written = m_device->WriteAt(SectorOffset(fresh.Value()), copy); !written)
                return written;
            // The chain moves only after the fresh sector has been written, so a failed read or
            // write leaves it on the old one. The old sector loses its use mark but keeps its
            // committed mark, which stops AllocateSector from handing it out.
            m_used[sector] = false;
            sector = fresh.Value();
        } else if (auto written = m_device->WriteAt(SectorOffset(sector) + within, bytes.substr(0, piece));
                   !written) {
            return written;
        }
        bytes.remove_prefix(piece);
        offset += piece;
    }
    return StorageOk();
}

// Mini sectors live in the root's mini stream, itself a chain of regular
// sectors, so writing them goes through WriteChain and its copy on write.
StorageStatus CompoundFile::WriteMini(Entry& entry, std::uint64_t offset, std::string_view bytes) {
    const std::uint64_t end = offset + bytes.size();
    while (entry.chain.size() * std::uint64_t{MiniSectorSize} < end)
        entry.chain.push_back(AllocateMiniSector());
    Chain& ministream = m_entries[Root].chain;
    while (!bytes.empty()) {
        const auto index = static_cast<std::size_t>(offset / MiniSectorSize);
        const auto within = static_cast<std::uint32_t>(offset % MiniSectorSize);
        // The run covers mini sectors that are neighbours within the mini stream. WriteChain
        // splits it again at regular sector boundaries, since the regular sectors beneath need not
        // be neighbours on the device.
        const std::size_t run = ContiguousRun(entry.chain, index, within, bytes.size(), MiniSectorSize);
        if (auto written = WriteChain(ministream, std::uint64_t{entry.chain[index]} * MiniSectorSize + within,
                                      bytes.substr(0, run));
            !written)
            return written;
        bytes.remove_prefix(run);
        offset += run;
    }
    return StorageOk();
}

// Bounded by the chain and not by entry.size, so the caller has to keep the request within the
// stream's size. A mini stream is resolved twice: from stream offset to mini sector, then through
// the root's chain to a device offset.
StorageStatus CompoundFile::ReadStream(const Entry& entry, std::uint64_t offset, char* data,
                                       std::size_t size) const {
    if (!entry.mini)
        return ReadChain(entry.chain, offset, data, size);
    const Chain& ministream = m_entries[Root].chain;
    while (size > 0) {
        const auto index = static_cast<std::size_t>(offset / MiniSectorSize);
        const auto within = static_cast<std::uint32_t>(offset % MiniSectorSize);
        if (index >= entry.chain.size())
            return FormatError(offset, "data within the mini chain");
        const std::size_t run = ContiguousRun(entry.chain, index, within, size, MiniSectorSize);
        if (auto read =
                ReadChain(ministream, std::uint64_t{entry.chain[index]} * MiniSectorSize + within, data, run);
            !read)
            return read;
        data += run;
        offset += run;
        size -= run;
    }
    return StorageOk();
}

StorageStatus CompoundFile::WriteStream(Entry& entry, std::uint64_t offset, std::string_view bytes) {
    return entry.mini ? WriteMini(entry, offset, bytes) : WriteChain(entry.chain, offset, bytes);
}

// Moves the stream's bytes between the mini stream and regular sectors.
StorageStatus CompoundFile::Reshape(Entry& entry, bool mini) {
    if (entry.mini == mini)
        return StorageOk();
    // The whole content is held in memory, because once the chain is released its sectors may be
    // handed out again for the very write that follows. A failed read returns before the entry is
    // changed.
    std::string content(static_cast<std::size_t>(entry.size), '\0');
    if (auto read = ReadStream(entry, 0, content.data(), content.size()); !read)
        return read;
    // Must come before the flag changes: ReleaseChain uses entry.mini to pick the map, and the old
    // numbers would otherwise clear marks in the wrong one.
    ReleaseChain(entry);
    entry.mini = mini;
    return WriteStream(entry, 0, content);
}

} // namespace vnt
