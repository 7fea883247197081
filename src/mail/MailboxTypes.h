#pragma once

#include <cstdint>
#include <string>

namespace vnt {

class OMailMessage;

// The mailbox's four lists, in the order of its combo box.
enum class MailboxFolder : int { Server = 0, Inbox = 1, Outbox = 2, ForumOutbox = 3 };

// Update hints of the mailbox document.
namespace mailhint {
inline constexpr std::intptr_t ServerMailAdded = 100; // with the new OMailEntry
inline constexpr std::intptr_t InboxChanged = 102;
inline constexpr std::intptr_t OutboxChanged = 103;
inline constexpr std::intptr_t ServerListChanged = 104;
} // namespace mailhint

// One row of a mailbox list: icon bitmap, tab-separated columns, and the
// server's number (folder 0) or the file number (folders 1 to 3).
struct MailRow {
    std::uint32_t icon = 0;
    std::string text;
    std::uint32_t number = 0;
};

// How the mail message window is opened; made by the user interface.
enum class MailMode : int {
    Received = 0,
    New = 1,
    ReplyToReceived = 2,
    Stored = 3,
    OutboxEdit = 4,
    Reply = 5
};

class MailMessageWindows {
public:
    virtual ~MailMessageWindows() = default;
    virtual void OpenMessage(MailMode mode, const OMailMessage& message, const std::string& notice) = 0;
};

// Where "fetch all" hands a waiting mail: the download list. False when it
// could not take it; the mail then stays on the server's list.
class MailDownloads {
public:
    virtual ~MailDownloads() = default;
    virtual bool AddMailItem(std::uint32_t number, const std::string& name, std::int32_t kilobytes) = 0;
};

} // namespace vnt
