/*
 * Keeps messages in a compound file as a tree: a storage per forum, in it one per area, in that a
 * stream per message, with an index stream at each level. Open walks or builds the path and keeps
 * the ids that adding needs; Add and AddCopy both end in AddBytes, which counts towards the next
 * commit. m_root is the file in use, while m_ownedRoot is set only when the store opened it itself
 * and decides whether the store commits and closes it. Close forgets the ids, so an Open must come
 * before further adds.
 */
#include "forum/store/OFileMessageStore.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

#include "forum/store/StoreLayout.h"

namespace vnt {
namespace {

// Makes the file complete (its empty tree committed) under another name and
// only then links it to its own, so an interruption never leaves a file of
// that name which does not open; when another opener made one meanwhile,
// that one is opened instead.
StorageResult<std::unique_ptr<CompoundFile>> CreateInPlace(const std::filesystem::path& path) {
    std::filesystem::path made = path;
    made += ".new";
    auto file = CompoundFile::Create(made);
    if (!file)
        return file.Error();
    // link refuses a name that exists, where rename would replace it, so a file made meanwhile by
    // another opener is not overwritten.
    bool linked = ::link(made.c_str(), path.c_str()) == 0;
    // Saved at once, since the rename and unlink below may change errno.
    const int linkError = errno;
    // A file system without hard links: a rename, which a racing creator could undo.
    if (!linked && linkError != EEXIST)
        linked = ::rename(made.c_str(), path.c_str()) == 0;
    ::unlink(made.c_str());
    if (!linked && linkError == EEXIST)
        return CompoundFile::Open(path, FileAccess::ReadWrite);
    if (!linked)
        return StorageError{StorageError::Kind::Io, 0, path.string() + ": " + std::strerror(linkError)};
    // The new name is an entry in the folder, so the folder is synced too; if it cannot be opened,
    // the file is still used.
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    if (const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
    return file;
}

} // namespace

// A count below 1 is taken as 1, which commits after each message.
OFileMessageStore::OFileMessageStore(std::filesystem::path file, int commitEvery)
    : m_path(std::move(file)), m_commitEvery(commitEvery < 1 ? 1 : commitEvery) {}

// The root is borrowed: it must stay alive while the store is used.
OFileMessageStore::OFileMessageStore(CompoundFile& root) : m_root(&root) {}

// A commit error here can no longer be read through LastError; a caller who needs it calls Close
// first.
OFileMessageStore::~OFileMessageStore() {
    Close();
}

bool OFileMessageStore::Fail(const StorageError& error) {
    m_lastError = error;
    return false;
}

StorageResult<CompoundFile*> OFileMessageStore::OpenRoot() {
    if (m_root != nullptr)
        return m_root;
    auto opened = CompoundFile::Open(m_path, FileAccess::ReadWrite);
    if (!opened) {
        // Only a missing or empty file is made anew: a file that is locked,
        // unreadable or damaged keeps its messages rather than being replaced.
        std::error_code error;
        const bool exists = std::filesystem::exists(m_path, error);
        // Size is asked only of a file that exists. If asking fails, the error is set and the
        // first opening error is returned below.
        const bool empty = exists && !error && std::filesystem::file_size(m_path, error) == 0;
        if (error || (exists && !empty))
            return opened.Error();
        // The empty file must go first, or the link in CreateInPlace would find the name taken and
        // the empty file would be opened again.
        if (exists)
            std::filesystem::remove(m_path, error);
        opened = CreateInPlace(m_path);
        if (!opened)
            return opened.Error();
    }
    m_ownedRoot = std::move(opened.Value());
    m_root = m_ownedRoot.get();
    return m_root;
}

// Lists a name only when it creates the storage, so reopening a forum or area adds no second
// entry. The parent's index is itself made with its first child.
StorageResult<ElementId> OFileMessageStore::OpenOrCreateListed(ElementId parent, const std::string& name) {
    auto existing = m_root->OpenStorage(parent, name);
    // Only a storage that is not there is created; other errors go back to the caller unchanged.
    if (existing || existing.Error().kind != StorageError::Kind::NotFound)
        return existing;
    auto made = m_root->CreateStorage(parent, name);
    if (!made)
        return made;
    m_changed = true;
    auto index = m_root->OpenStream(parent, IndexStreamName);
    if (!index && index.Error().kind == StorageError::Kind::NotFound)
        index = m_root->CreateStream(parent, IndexStreamName);
    if (!index)
        return index.Error();
    if (auto listed = m_root->Append(index.Value(), EncodeNameEntry(name)); !listed)
        return listed.Error();
    return made;
}

bool OFileMessageStore::Open(const std::string& forumTitle, const std::string& areaName) {
    Close();
    m_lastError.reset();
    const std::string forumName = CleanStoreName(forumTitle);
    const std::string area = CleanStoreName(areaName);
    auto root = OpenRoot();
    if (!root)
        return Fail(root.Error());
    auto forum = OpenOrCreateListed(CompoundFile::Root, forumName);
    // A failure is handed on from forum to area to index, so the single test below covers all
    // three steps.
    auto areaStorage = forum ? OpenOrCreateListed(forum.Value(), area) : forum;
    auto index = areaStorage ? m_root->OpenStream(areaStorage.Value(), IndexStreamName)
                             : StorageResult<ElementId>(areaStorage.Error());
    // The areaStorage test tells a missing index from a NotFound passed on by an earlier step,
    // where there is no area to create a stream in.
    if (!index && index.Error().kind == StorageError::Kind::NotFound && areaStorage)
        index = m_root->CreateStream(areaStorage.Value(), IndexStreamName);
    if (!index) {
        // What was made on the way stays uncommitted and is forgotten with the file.
        const StorageError error = index.Error();
        if (m_ownedRoot != nullptr) {
            m_ownedRoot.reset();
            m_root = nullptr;
            m_changed = false;
        }
        return Fail(error);
    }
    // Set only when all three are known, so IsOpen also vouches for the index.
    m_forum = forum.Value();
    m_area = areaStorage.Value();
    m_areaIndex = index.Value();
    return true;
}

StorageStatus OFileMessageStore::AddBytes(std::uint32_t number, std::string_view indexEntry,
                                          std::string_view head, std::string_view text) {
    if (!IsOpen())
        return StorageError{StorageError::Kind::NotFound, 0, "no area open"};
    // Creating the stream comes first because it fails on a number already stored, before the
    // index is touched; the other order would list that message twice.
    auto stream = m_root->CreateStream(*m_area, std::to_string(number));
    if (!stream)
        return stream.Error();
    m_changed = true;
    if (auto listed = m_root->Append(*m_areaIndex, indexEntry); !listed)
        return listed;
    if (auto written = m_root->Write(stream.Value(), 0, head); !written)
        return written;
    if (!text.empty()) {
        if (auto written = m_root->Append(stream.Value(), text); !written)
            return written;
    }
    // With 64, the 64th message added commits the batch and the count starts again from 0.
    if (++m_uncommitted >= m_commitEvery)
        return CommitBatch();
    return StorageOk();
}

bool OFileMessageStore::Add(std::uint32_t number, const std::string& headerLine, std::uint32_t parentNumber,
                            const StoredMessageRecord& record, const std::string& text) {
    // The length field says how many text bytes follow, so it is what follows.
    StoredMessageRecord written = record;
    written.length = static_cast<std::uint32_t>(text.size());
    auto added = AddBytes(number, EncodeIndexEntry({number, parentNumber, headerLine}),
                          EncodeMessageRecord(written), text);
    // A message stored before is kept as it is, and counts as stored.
    if (!added && added.Error().kind != StorageError::Kind::AlreadyExists)
        return Fail(added.Error());
    return true;
}

// The stream already holds record and text together, so all of it goes in as the head and the text
// stays empty.
StorageStatus OFileMessageStore::AddCopy(std::uint32_t number, std::string_view indexEntry,
                                         std::string_view streamBytes) {
    return AddBytes(number, indexEntry, streamBytes, {});
}

StorageStatus OFileMessageStore::CommitBatch() {
    m_uncommitted = 0;
    m_changed = false;
    // Over a root handed in, only the counters start again.
    if (m_ownedRoot == nullptr)
        return StorageOk();
    return m_ownedRoot->Commit();
}

void OFileMessageStore::Close() {
    // The commit must come before the file is released below. Calling Close again does nothing
    // more, as both conditions are then false.
    if (m_ownedRoot != nullptr && m_changed) {
        if (auto committed = CommitBatch(); !committed)
            m_lastError = committed.Error();
    }
    m_uncommitted = 0;
    m_changed = false;
    m_areaIndex.reset();
    m_area.reset();
    m_forum.reset();
    // An owned file is closed, and the next Open opens it anew. A root handed in stays set, so one
    // store can fill area after area.
    if (m_ownedRoot != nullptr) {
        m_ownedRoot.reset();
        m_root = nullptr;
    }
}

} // namespace vnt
