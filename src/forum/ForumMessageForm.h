#pragma once

#include <ctime>
#include <string>

#include "forum/OForumMessage.h"

namespace vnt {

// The six modes of the forum message dialog.
enum class ForumMessageMode {
    ReadOnline = 0,
    Compose = 1,
    Reply = 2,
    ReadOffline = 3,
    ComposeOffline = 4,
    ReplyOffline = 5
};

// Which controls a mode (and the news flag) makes read only or hides.
struct ForumMessageLayout {
    bool recipientReadOnly = false;
    bool subjectAndTextReadOnly = false;
    bool hideSend = false;
    bool hideReply = false;
    bool hideSave = false;
    bool hideAddressBook = false;
    bool hideRecipient = false;
    bool hideAreaLabel = false;
    bool recipientIsEveryone = false;
    bool focusOnRecipient = false;
};

ForumMessageLayout LayoutFor(ForumMessageMode mode, bool news, bool hideReply);

// Fills the date (now, when empty) and the two display numbers.
void PrepareForDisplay(OForumMessage& message, std::time_t now);

enum class RecipientCheck { Valid, InternetAddress, Invalid };
// A recipient with an at sign is an Internet address; one with a control
// character, a byte from 128 up or an upper-case letter is refused.
RecipientCheck CheckRecipient(const std::string& recipient);

// The message a reply starts from: to the sender, "RE: " before the subject
// unless it already begins with exactly that, the same forum and area.
OForumMessage MakeReply(const OForumMessage& original, const std::string& userName);
ForumMessageMode ReplyMode(ForumMessageMode mode);
// Whether "send" stores into the outbox rather than sending.
bool SendsToOutbox(ForumMessageMode mode, bool connected);

} // namespace vnt
