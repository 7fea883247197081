/*
 * Rewrites the downloaded-message file so that deleted messages no longer take room in it. Run
 * opens the old file, copies its live messages into a new one through an OFileMessageStore,
 * commits, reads the result back and renames it into place. The steps are tied together by
 * m_copied: copying fills it in index order, checking walks it in that same order to rebuild what
 * each index must hold, and its size becomes the reported count. The old file stays open until the
 * rename is done, because the check reads the original bytes from it.
 */
#include "forum/store/CompressMessageFile.h"

#include <fcntl.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "forum/store/ForumMessageFile.h"
#include "forum/store/OFileMessageStore.h"
#include "forum/store/StoreLayout.h"
#include "forum/store/StoreTree.h"
#include "platform/Directories.h"
#include "storage/CompoundFile.h"

namespace vnt {
namespace {

// One live message as it was copied, to be found again in the new file.
struct CopiedMessage {
    // Names as the old index spells them; the new file has them in the form CleanStoreName gives,
    // so the check cleans them before looking them up.
    std::string forum, area;
    std::uint32_t number = 0;
    ElementId source = 0; // its stream in the old file
    std::string indexEntry;
};

// Tells an element that is simply absent, which copying passes over, from a read error, which
// stops the compression.
bool Missing(const StorageError& error) {
    return error.kind == StorageError::Kind::NotFound;
}

StorageError Mismatch(const std::string& what) {
    return {StorageError::Kind::Format, 0, what};
}

// Good for one Run: m_old and m_copied are filled along the way and not set back.
class Compression {
public:
    explicit Compression(const MessageFilePaths& paths) : m_paths(paths) {}

    CompressionResult Run() {
        std::error_code error;
        // exists is also false when the query itself fails; the error code tells that case from a
        // file that is not there.
        if (!std::filesystem::exists(m_paths.file, error))
            return {error ? Outcome::Failed : Outcome::NoFile, "ricerca del file", std::nullopt, 0};
        auto old = CompoundFile::Open(m_paths.file, FileAccess::ReadWrite);
        if (!old)
            return Fail("apertura del file", old.Error());
        m_old = std::move(old.Value());

        auto made = CompoundFile::Create(m_paths.temporary);
        if (!made)
            return Fail("creazione del file nuovo", made.Error());
        // The store made inside is gone when this returns. It works on a root handed in and so
        // commits nothing, which is why the commit follows here.
        auto copied = CopyLiveMessages(*made.Value());
        if (!copied)
            return Discard("copia dei messaggi", copied.Error());
        if (auto committed = made.Value()->Commit(); !committed)
            return Discard("scrittura del file nuovo", committed.Error());
        // Closes the new file, so that the check opens it afresh by name and sees what reached the
        // file, not what this object holds in memory.
        made.Value().reset();

        if (auto checked = CheckNewFile(); !checked)
            return Discard("verifica del file nuovo", checked.Error());
        return Replace();
    }

private:
    using Outcome = CompressionResult::Outcome;

    CompressionResult Fail(std::string step, std::optional<StorageError> error) {
        return {Outcome::Failed, std::move(step), std::move(error), 0};
    }
    // For failures once the new file exists. Trouble removing it is ignored, so the caller gets
    // the error that stopped the work.
    CompressionResult Discard(std::string step, std::optional<StorageError> error) {
        std::error_code ignored;
        std::filesystem::remove(m_paths.temporary, ignored);
        return Fail(std::move(step), std::move(error));
    }

    // Goes forum by forum and area by area, which leaves the messages of one area next to each
    // other in m_copied. CheckNewFile depends on that grouping.
    StorageStatus CopyLiveMessages(CompoundFile& target) {
        OFileMessageStore store(target);
        auto forums = ReadNameIndex(*m_old, CompoundFile::Root);
        if (!forums)
            return forums.Error();
        for (const std::string& forumName : forums.Value()) {
            auto forum = OpenListedStorage(*m_old, CompoundFile::Root, forumName);
            if (!forum && Missing(forum.Error()))
                continue; // listed but never made: nothing to keep
            if (!forum)
                return forum.Error();
            auto areas = ReadNameIndex(*m_old, forum.Value());
            if (!areas)
                return areas.Error();
            for (const std::string& areaName : areas.Value()) {
                if (auto area = CopyArea(store, forum.Value(), forumName, areaName); !area)
                    return area;
            }
        }
        return StorageOk();
    }

    StorageStatus CopyArea(OFileMessageStore& store, ElementId forum, const std::string& forumName,
                           const std::string& areaName) {
        // An area without a storage, or below without an index, holds no reachable message; it is
        // left out and the copy goes on.
        auto area = OpenListedStorage(*m_old, forum, areaName);
        if (!area && Missing(area.Error()))
            return StorageOk();
        if (!area)
            return area.Error();
        auto index = m_old->OpenStream(area.Value(), IndexStreamName);
        if (!index && Missing(index.Error()))
            return StorageOk();
        if (!index)
            return index.Error();
        auto bytes = ReadWholeStream(*m_old, index.Value());
        if (!bytes)
            return bytes.Error();
        const std::string_view entries = bytes.Value();
        // Takes whole entries only: three entries and a half give three turns, and the incomplete
        // tail is not decoded.
        for (std::size_t at = 0; at + IndexEntrySize <= entries.size(); at += IndexEntrySize) {
            const std::string_view entryBytes = entries.substr(at, IndexEntrySize);
            const IndexEntry entry = DecodeIndexEntry(entryBytes);
            if (entry.Deleted())
                continue;
            // A message's stream is named by its number in decimal, so message 42 is in stream
            // "42".
            auto stream = m_old->OpenStream(area.Value(), std::to_string(entry.number));
            // An entry whose stream is gone is dropped, so the new index lists only messages that
            // can be opened.
            if (!stream && Missing(stream.Error()))
                continue;
            if (!stream)
                return stream.Error();
            auto message = ReadWholeStream(*m_old, stream.Value());
            if (!message)
                return message.Error();
            // The area is opened at its first live message, not before the loop. Open creates the
            // storages it does not find, so opening sooner would leave empty forums and areas in
            // the new file.
            if (!store.IsOpen() && !store.Open(forumName, areaName))
                return store.LastError().value_or(Mismatch("the area could not be made"));
            // The entry goes over as raw bytes, not decoded and encoded again, so the check can
            // compare the indexes byte for byte.
            auto added = store.AddCopy(entry.number, entryBytes, message.Value());
            if (!added && added.Error().kind == StorageError::Kind::AlreadyExists)
                continue; // listed twice: the first entry is the one kept
            if (!added)
                return added;
            // Recorded only after the add succeeded, so the list holds just what the new file must
            // contain. The stream id belongs to m_old and is of use only while that file is open.
            m_copied.push_back({forumName, areaName, entry.number, stream.Value(), std::string(entryBytes)});
        }
        // Makes IsOpen false again. Without it the next area's messages would skip Open and land
        // in this area.
        store.Close();
        return StorageOk();
    }

    // Reads the new file back as the reader will: the forum and area lists,
    // every area's index and every message's bytes against the old file.
    StorageStatus CheckNewFile() const {
        auto opened = CompoundFile::Open(m_paths.temporary, FileAccess::ReadOnly);
        if (!opened)
            return opened.Error();
        const CompoundFile& made = *opened.Value();
        std::vector<std::string> forums;
        std::size_t at = 0;
        // One position runs through all three nested loops. Each outer turn starts on a message
        // that also meets the inner conditions, so it moves forward by at least one. With two
        // messages in area X and one in area Y of the same forum, X takes positions 0 and 1, Y
        // takes 2, and the forum's area list is then compared.
        while (at < m_copied.size()) {
            const std::string& forumName = m_copied[at].forum;
            forums.push_back(CleanStoreName(forumName));
            auto forum = made.OpenStorage(CompoundFile::Root, forums.back());
            if (!forum)
                return forum.Error();
            std::vector<std::string> areas;
            while (at < m_copied.size() && m_copied[at].forum == forumName) {
                const std::string& areaName = m_copied[at].area;
                areas.push_back(CleanStoreName(areaName));
                auto area = made.OpenStorage(forum.Value(), areas.back());
                if (!area)
                    return area.Error();
                std::string index;
                std::size_t streams = 0;
                for (;
                     at < m_copied.size() && m_copied[at].forum == forumName && m_copied[at].area == areaName;
                     ++at, ++streams) {
                    if (auto same = SameMessage(made, area.Value(), m_copied[at]); !same)
                        return same;
                    // Joined in copying order, the entries give the exact bytes the area's index
                    // must have.
                    index += m_copied[at].indexEntry;
                }
                if (auto same = SameNames(made, area.Value(), {}, index); !same)
                    return same;
                auto children = made.List(area.Value());
                if (!children)
                    return children.Error();
                // The extra one is the index stream: two messages make three elements. Since each
                // message was found by its number, a higher count means something that was not
                // copied.
                if (children.Value().size() != streams + 1)
                    return Mismatch("area \"" + areaName + "\" holds other elements");
            }
            // Areas were listed as they were created, which is the order they are collected in
            // here, so order matters in this comparison as well as content.
            if (auto same = SameNames(made, forum.Value(), areas, {}); !same)
                return same;
        }
        return SameNames(made, CompoundFile::Root, forums, {});
    }

    // Compares the full stream, record and text together, with the one it was copied from.
    StorageStatus SameMessage(const CompoundFile& made, ElementId area, const CopiedMessage& copied) const {
        auto stream = made.OpenStream(area, std::to_string(copied.number));
        if (!stream)
            return stream.Error();
        auto written = ReadWholeStream(made, stream.Value());
        auto original = ReadWholeStream(*m_old, copied.source);
        if (!written)
            return written.Error();
        if (!original)
            return original.Error();
        if (written.Value() != original.Value())
            return Mismatch("message " + std::to_string(copied.number) + " differs");
        return StorageOk();
    }

    // The storage's "Index" holds exactly these names, or exactly these bytes.
    static StorageStatus SameNames(const CompoundFile& made, ElementId storage,
                                   const std::vector<std::string>& names, const std::string& bytes) {
        // Callers fill either the names or the bytes and leave the other empty, so one comparison
        // serves both kinds of index.
        std::string expected = bytes;
        for (const std::string& name : names)
            expected += EncodeNameEntry(name);
        auto index = made.OpenStream(storage, IndexStreamName);
        if (!index)
            return index.Error();
        auto found = ReadWholeStream(made, index.Value());
        if (!found)
            return found.Error();
        if (found.Value() != expected)
            return Mismatch("an index differs");
        return StorageOk();
    }

    // The old file gets a second name first, so at every moment the file's
    // own name holds a complete file, old or new, and the old one survives
    // as the backup until the rename is done.
    CompressionResult Replace() {
        std::error_code error;
        // A backup left by an interrupted run would make the hard link fail, as a link does not
        // replace an existing name. The result does not matter: the next call sets the error code
        // anew.
        std::filesystem::remove(m_paths.backup, error);
        std::filesystem::create_hard_link(m_paths.file, m_paths.backup, error);
        if (error) {
            // Some file systems have no hard links: a synced copy does.
            error.clear();
            std::filesystem::copy_file(m_paths.file, m_paths.backup,
                                       std::filesystem::copy_options::overwrite_existing, error);
            // A hard link shares the old file's data, but a copy is new data that may still be in
            // memory. It has to reach the disk before the old name is given to the new file.
            if (error || !SyncPath(m_paths.backup, O_RDONLY))
                return Discard("copia di riserva del file", Io("backup: " + error.message()));
        }
        std::filesystem::rename(m_paths.temporary, m_paths.file, error);
        if (error) {
            // The message is taken first, because removing the backup reuses the same error code.
            const std::string why = error.message();
            std::filesystem::remove(m_paths.backup, error);
            return Discard("sostituzione del file", Io("rename: " + why));
        }
        // Syncing the folder makes the rename itself last through a power loss. A bare file name
        // has an empty parent, which stands for the current folder. The result is not used, since
        // the new file is already in place.
        SyncPath(m_paths.file.parent_path().empty() ? "." : m_paths.file.parent_path(),
                 O_RDONLY | O_DIRECTORY);
        m_old.reset();
        // By now the new file is in place, so a backup that cannot be removed does not turn the
        // outcome into a failure.
        std::filesystem::remove(m_paths.backup, error);
        return {Outcome::Compressed, {}, std::nullopt, m_copied.size()};
    }

    static StorageError Io(std::string what) { return {StorageError::Kind::Io, 0, std::move(what)}; }

    // fsync needs a descriptor, so the path is opened just for this; the flags let the same code
    // take a file or a folder.
    static bool SyncPath(const std::filesystem::path& path, int flags) {
        const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC);
        if (descriptor < 0)
            return false;
        const bool synced = ::fsync(descriptor) == 0;
        ::close(descriptor);
        return synced;
    }

    // A reference, not a copy: the paths must outlive the object.
    const MessageFilePaths& m_paths;
    std::unique_ptr<CompoundFile> m_old;
    std::vector<CopiedMessage> m_copied;
};

} // namespace

MessageFilePaths MessageFilePathsIn(const Directories& directories) {
    return {ForumMessageFilePath(directories), ForumMessageTemporaryPath(directories),
            ForumMessageBackupPath(directories)};
}

CompressionResult CompressMessageFile(const MessageFilePaths& paths) {
    return Compression(paths).Run();
}

// The temporary paths live until the whole call has returned, which is as long as Compression
// refers to them.
CompressionResult CompressMessageFile(const Directories& directories) {
    return CompressMessageFile(MessageFilePathsIn(directories));
}

std::string CompressionFailureText(const CompressionResult& result) {
    switch (result.outcome) {
    case CompressionResult::Outcome::Compressed:
        return {};
    case CompressionResult::Outcome::NoFile:
        return "Non ci sono messaggi scaricati da comprimere.";
    case CompressionResult::Outcome::Failed:
        break;
    }
    // \xE8 is the CP1252 byte for an accented e. The space after it matters: a hex escape takes in
    // every hex digit that follows, so a letter from a to f there would become part of it.
    std::string text = "Il file dei messaggi scaricati non \xE8 stato compresso (" + result.step + ")";
    // A locked file gets plain words and other errors their own description; with no error stored,
    // the step in brackets stands alone.
    if (result.error && result.error->kind == StorageError::Kind::Locked)
        text += ": il file \xE8 in uso";
    else if (result.error)
        text += ": " + result.error->Describe();
    // True for each Failed result, as they are all returned before the rename has succeeded.
    return text + ".\nIl file \xE8 rimasto com'era.";
}

} // namespace vnt
