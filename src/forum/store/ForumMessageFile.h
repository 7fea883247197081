#pragma once

#include <filesystem>
#include <memory>

#include "forum/OMessageStore.h"

namespace vnt {

class Directories;

// FORUMMSG.STG in the client directory, and the two names compression uses
// beside it: the new file while it is written and checked, the old one while
// it is being replaced.
std::filesystem::path ForumMessageFilePath(const Directories& directories);
std::filesystem::path ForumMessageTemporaryPath(const Directories& directories);
std::filesystem::path ForumMessageBackupPath(const Directories& directories);

// The store the forum messages page downloads into.
std::unique_ptr<OMessageStore> OpenForumMessageStore(const Directories& directories);

} // namespace vnt
