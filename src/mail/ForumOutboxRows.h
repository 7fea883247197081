#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "mail/MailboxTypes.h"

namespace vnt {

class Directories;

// The forum messages waiting in the outbox folder ("%8.8ld.MSG"), by number.
// Each row as the forum lists its outbox: recipient, the first 8 characters
// of the date, subject; files the forum's reader refuses are left out. The
// forum's message dialog shows one when it is opened.
std::vector<MailRow> ForumOutboxRows(const Directories& directories);
std::filesystem::path ForumOutboxFile(const Directories& directories, std::uint32_t number);
// A missing file is ignored.
void DeleteForumOutboxFile(const Directories& directories, std::uint32_t number);

} // namespace vnt
