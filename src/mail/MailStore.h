#pragma once

#include <cstdint>
#include <optional>

#include "mail/MailFolder.h"

namespace vnt {

class Directories;
class OMailMessage;
class Prompts;

// Files a message under the next free number of the folder: kind 'A' when it
// has an attachment, then the mail file, the counter and the index key, each
// replaced through a temporary file. A number whose mail file or index key
// already exists (a lost counter, or the wrap) is passed over, so filing
// never overwrites a stored message. The number used, or nothing when the
// mail file could not be written (10026 shown).
std::optional<std::uint32_t> StoreInFolder(OMailMessage& message, const Directories& directories,
                                           const MailFolder& folder, Prompts& prompts);

// Removes the mail file (a missing one is ignored) and its index key.
void DeleteStoredMail(const Directories& directories, std::uint32_t number, const MailFolder& folder);

} // namespace vnt
