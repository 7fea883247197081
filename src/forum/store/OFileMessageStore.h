#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "forum/OMessageStore.h"
#include "storage/CompoundFile.h"

namespace vnt {

// The downloaded-message file as a store: Open finds or makes the forum and
// area storages (listing each new one in its parent's "Index"), Add writes a
// message stream and appends its index entry, once per message number.
//
// Over a file of its own the store commits every few messages and at Close,
// so an interruption loses at most the last batch; over a root handed in it
// never commits: whoever owns the file does.
class OFileMessageStore final : public OMessageStore {
public:
    static constexpr int DefaultCommitEvery = 64;

    explicit OFileMessageStore(std::filesystem::path file, int commitEvery = DefaultCommitEvery);
    explicit OFileMessageStore(CompoundFile& root);
    ~OFileMessageStore() override;

    bool Open(const std::string& forumTitle, const std::string& areaName) override;
    bool Add(std::uint32_t number, const std::string& headerLine, std::uint32_t parentNumber,
             const StoredMessageRecord& record, const std::string& text) override;
    void Close() override;
    bool IsOpen() const override { return m_area.has_value(); }

    // Adds a message copied from another store: its index entry and stream
    // bytes as they are; AlreadyExists when the number is stored already.
    StorageStatus AddCopy(std::uint32_t number, std::string_view indexEntry, std::string_view streamBytes);
    // Why the last Open, Add or Close failed.
    const std::optional<StorageError>& LastError() const { return m_lastError; }

private:
    StorageResult<CompoundFile*> OpenRoot();
    StorageResult<ElementId> OpenOrCreateListed(ElementId parent, const std::string& name);
    StorageStatus AddBytes(std::uint32_t number, std::string_view indexEntry, std::string_view head,
                           std::string_view text);
    StorageStatus CommitBatch();
    bool Fail(const StorageError& error);

    std::filesystem::path m_path;
    int m_commitEvery = DefaultCommitEvery;
    std::unique_ptr<CompoundFile> m_ownedRoot;
    CompoundFile* m_root = nullptr;
    std::optional<ElementId> m_forum, m_area, m_areaIndex;
    int m_uncommitted = 0;
    bool m_changed = false; // something not committed yet
    std::optional<StorageError> m_lastError;
};

} // namespace vnt
