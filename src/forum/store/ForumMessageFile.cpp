/*
 * Fixes the names of the message file and its two companions in one place, so the store and the
 * compression work on the same file.
 */
#include "forum/store/ForumMessageFile.h"

#include "forum/store/OFileMessageStore.h"
#include "platform/Directories.h"

namespace vnt {

std::filesystem::path ForumMessageFilePath(const Directories& directories) {
    return directories.ClientPath("FORUMMSG.STG");
}

std::filesystem::path ForumMessageTemporaryPath(const Directories& directories) {
    return directories.ClientPath("FORUMMSG.TMP");
}

std::filesystem::path ForumMessageBackupPath(const Directories& directories) {
    return directories.ClientPath("FORUMMSG.BAK");
}

// Nothing is opened yet: the store opens or creates the file in its own Open.
std::unique_ptr<OMessageStore> OpenForumMessageStore(const Directories& directories) {
    return std::make_unique<OFileMessageStore>(ForumMessageFilePath(directories));
}

} // namespace vnt
