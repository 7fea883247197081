/*
 * Holds the rules of the message dialog apart from its controls: what a mode shows, how a message
 * is made ready for display, which recipients are accepted and where "send" leads. The functions
 * keep no state. For a reply, MakeReply builds the new message from the one being read and
 * ReplyMode picks the mode that LayoutFor and SendsToOutbox then judge.
 */
#include "forum/ForumMessageForm.h"

namespace vnt {

// The online and offline mode of a pair share a case and differ only in hideSave, which is set for
// the offline one.
ForumMessageLayout LayoutFor(ForumMessageMode mode, bool news, bool hideReply) {
    ForumMessageLayout layout;
    switch (mode) {
    case ForumMessageMode::ReadOnline:
    case ForumMessageMode::ReadOffline:
        layout.recipientReadOnly = true;
        layout.subjectAndTextReadOnly = true;
        layout.hideSend = true;
        layout.hideAddressBook = true;
        layout.hideSave = mode == ForumMessageMode::ReadOffline;
        break;
    case ForumMessageMode::Compose:
    case ForumMessageMode::ComposeOffline:
        layout.hideReply = true;
        layout.hideSave = mode == ForumMessageMode::ComposeOffline;
        layout.recipientIsEveryone = true;
        layout.focusOnRecipient = true;
        break;
    case ForumMessageMode::Reply:
    case ForumMessageMode::ReplyOffline:
        layout.recipientReadOnly = true;
        layout.hideAddressBook = true;
        layout.hideReply = true;
        layout.hideSave = mode == ForumMessageMode::ReplyOffline;
        break;
    }
    // The caller's flag can hide the reply button but cannot bring back one the mode has hidden.
    layout.hideReply = layout.hideReply || hideReply;
    if (news) {
        layout.hideRecipient = true;
        layout.hideAddressBook = true;
        layout.hideAreaLabel = true;
    }
    return layout;
}

// Changes the message in place. A date already present is kept, and number 0 stands for "no number
// yet" or "no parent" in the display texts.
void PrepareForDisplay(OForumMessage& message, std::time_t now) {
    if (message.date.empty()) {
        std::tm local{};
        localtime_r(&now, &local);
        char text[32];
        std::strftime(text, sizeof text, "%d/%m/%y %H:%M", &local);
        message.date = text;
    }
    message.numberText = message.number == 0 ? "..." : std::to_string(message.number);
    message.replyToText = message.replyTo == 0 ? "nessuno" : std::to_string(message.replyTo);
}

// The at sign is looked for first, so "Mario@host" is an Internet address in spite of its capital.
// An empty recipient passes as Valid.
RecipientCheck CheckRecipient(const std::string& recipient) {
    const std::size_t at = recipient.find('@');
    if (at != std::string::npos)
        return RecipientCheck::InternetAddress;
    for (char c : recipient) {
        // Where char is signed, a byte from 128 up would be negative and the upper bound could not
        // catch it.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || byte >= 128 || (c >= 'A' && c <= 'Z'))
            return RecipientCheck::Invalid;
    }
    return RecipientCheck::Valid;
}

OForumMessage MakeReply(const OForumMessage& original, const std::string& userName) {
    OForumMessage reply;
    reply.sender = userName;
    reply.recipient = original.sender;
    // The comparison is case-sensitive: "RE: ciao" stays as it is, "Re: ciao" becomes "RE: Re:
    // ciao".
    reply.subject = original.subject.rfind("RE: ", 0) == 0 ? original.subject : "RE: " + original.subject;
    reply.forum = original.forum;
    reply.area = original.area;
    reply.forumId = original.forumId;
    reply.areaNumber = original.areaNumber;
    reply.replyTo = original.number;
    return reply;
}

ForumMessageMode ReplyMode(ForumMessageMode mode) {
    return mode == ForumMessageMode::ReadOnline ? ForumMessageMode::Reply : ForumMessageMode::ReplyOffline;
}

// A message begun online also goes to the outbox if the connection is gone by the time it is sent.
bool SendsToOutbox(ForumMessageMode mode, bool connected) {
    return mode == ForumMessageMode::ComposeOffline || mode == ForumMessageMode::ReplyOffline || !connected;
}

} // namespace vnt
