#pragma once

#include <cstdint>
#include <vector>

#include "mail/MailboxTypes.h"

namespace vnt {

class Directories;
class Prompts;

// The forum messages waiting in the outbox folder ("%8.8ld.MSG"), by number.
// Their file form belongs to the forum, so a row names the file only and
// opening one says the reader is not in this build.
std::vector<MailRow> ForumOutboxRows(const Directories& directories);
void ShowForumOutboxMessage(Prompts& prompts);
// A missing file is ignored.
void DeleteForumOutboxFile(const Directories& directories, std::uint32_t number);

} // namespace vnt
