/*
 * Checks the rules of the forum message window that need no window: how a message's numbers and
 * date are shown, who may be addressed, what a reply inherits, and which controls a mode hides or
 * locks. The mode links the later cases, since it picks the layout, turns reading into replying
 * and decides whether sending goes to the outbox.
 */
#include <gtest/gtest.h>

#include "forum/ForumMessageForm.h"

namespace vnt {
namespace {

TEST(ForumMessageFormTest, DisplayNumbersAndDate) {
    OForumMessage m;
    PrepareForDisplay(m, 0);
    EXPECT_EQ(m.numberText, "...");
    EXPECT_EQ(m.replyToText, "nessuno");
    // An empty date is filled in; its length is that of "02/06/98 12:10", 14 characters. A date
    // already present stays as it is, as the second call shows.
    EXPECT_EQ(m.date.size(), 14u) << m.date;
    m.number = 102;
    m.replyTo = 101;
    m.date = "02/06/98 12:10";
    PrepareForDisplay(m, 0);
    EXPECT_EQ(m.numberText, "102");
    EXPECT_EQ(m.replyToText, "101");
    EXPECT_EQ(m.date, "02/06/98 12:10");
}

TEST(ForumMessageFormTest, RecipientChecks) {
    struct Case {
        const char* recipient;
        RecipientCheck verdict;
    };
    // An @ gives its own verdict instead of Invalid. Capitals, a tab and the byte E0 are refused,
    // but an empty recipient passes, so this check does not catch a missing one.
    const Case cases[] = {
        {"tutti", RecipientCheck::Valid},
        {"mrossi", RecipientCheck::Valid},
        {"a@b.it", RecipientCheck::InternetAddress},
        {"MRossi", RecipientCheck::Invalid},
        {"m\trossi", RecipientCheck::Invalid},
        {"citt\xE0", RecipientCheck::Invalid},
        {"", RecipientCheck::Valid},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckRecipient(c.recipient), c.verdict) << c.recipient;
}

TEST(ForumMessageFormTest, ReplyGoesToTheSenderWithOneRe) {
    OForumMessage m;
    m.sender = "lbianchi";
    m.recipient = "tutti";
    m.number = 102;
    m.forum = "VIAGGI";
    m.area = "Italia";
    m.forumId = 4001;
    m.areaNumber = 1;
    struct Case {
        const char* subject;
        const char* reply;
    };
    // The prefix is matched with its case: "RE: " is not repeated, while "Re: " counts as ordinary
    // subject text and gets another in front.
    const Case cases[] = {
        {"Dolomiti", "RE: Dolomiti"}, {"RE: Dolomiti", "RE: Dolomiti"}, {"Re: Dolomiti", "RE: Re: Dolomiti"}};
    for (const Case& c : cases) {
        m.subject = c.subject;
        const OForumMessage reply = MakeReply(m, "demo");
        EXPECT_EQ(reply.subject, c.reply) << c.subject;
        EXPECT_EQ(reply.recipient, "lbianchi");
        EXPECT_EQ(reply.sender, "demo");
        EXPECT_EQ(reply.replyTo, 102u);
        EXPECT_EQ(reply.forumId, 4001u);
        EXPECT_EQ(reply.areaNumber, 1);
        EXPECT_EQ(reply.area, "Italia");
    }
    // The reply keeps the reader's side, so a message read offline is answered offline.
    EXPECT_EQ(ReplyMode(ForumMessageMode::ReadOnline), ForumMessageMode::Reply);
    EXPECT_EQ(ReplyMode(ForumMessageMode::ReadOffline), ForumMessageMode::ReplyOffline);
}

TEST(ForumMessageFormTest, ModesDecideWhatShowsAndWhereSendGoes) {
    const ForumMessageLayout read = LayoutFor(ForumMessageMode::ReadOnline, false, false);
    EXPECT_TRUE(read.hideSend && read.hideAddressBook && read.subjectAndTextReadOnly && !read.hideSave);
    EXPECT_TRUE(LayoutFor(ForumMessageMode::ReadOffline, false, false).hideSave);
    const ForumMessageLayout compose = LayoutFor(ForumMessageMode::Compose, false, false);
    EXPECT_TRUE(compose.hideReply && compose.recipientIsEveryone && compose.focusOnRecipient);
    EXPECT_FALSE(compose.recipientReadOnly);
    const ForumMessageLayout reply = LayoutFor(ForumMessageMode::ReplyOffline, false, false);
    EXPECT_TRUE(reply.recipientReadOnly && reply.hideAddressBook && reply.hideSave &&
                !reply.subjectAndTextReadOnly);
    // News has no single recipient to choose, so composing hides the recipient along with the
    // address book and the area label.
    const ForumMessageLayout news = LayoutFor(ForumMessageMode::Compose, true, false);
    EXPECT_TRUE(news.hideRecipient && news.hideAddressBook && news.hideAreaLabel);
    EXPECT_TRUE(LayoutFor(ForumMessageMode::ReadOnline, false, true).hideReply);

    // The flag matters when composing, where false means the outbox; an offline reply goes there
    // even when the flag is true.
    EXPECT_TRUE(SendsToOutbox(ForumMessageMode::Compose, false)) << "offline in mode 1";
    EXPECT_FALSE(SendsToOutbox(ForumMessageMode::Compose, true));
    EXPECT_TRUE(SendsToOutbox(ForumMessageMode::ReplyOffline, true));
}

} // namespace
} // namespace vnt
