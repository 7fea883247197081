#pragma once

#include <cstdint>

namespace vnt {

// A mail folder below the client directory with its counter and index files.
// In the index, the inbox lists each message's sender, the outbox its recipient.
struct MailFolder {
    const char* folder;
    const char* counterFile;
    const char* indexFile;
    bool outbox;
};

inline constexpr MailFolder InboxFolder{"\\inbox\\", "\\inbox\\progn.dat", "\\inbox\\inbox.ini", false};
inline constexpr MailFolder OutboxFolder{"\\outbox\\", "\\outbox\\progn.dat", "\\outbox\\outbox.ini", true};

} // namespace vnt
