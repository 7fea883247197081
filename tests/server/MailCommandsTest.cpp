/*
 * Checks the mail commands against seeded mailboxes, sending command lines through the content
 * fixture's Ask and comparing the script and data blocks of the answer. Where a command changes a
 * mailbox, the tests look at the store itself afterwards. User store and mailbox store share one
 * database file in the fixture's temporary directory.
 */
#include "ContentFixture.h"

#include "core/MailCommands.h"
#include "core/MailboxStore.h"
#include "core/UserStore.h"

namespace {

using content_test::Contains;

// The content fixture's session with the mail commands and the seeded
// mailboxes of the subscribers' database beside it.
class MailCommandsTest : public content_test::ContentFixture {
protected:
    MailCommandsTest() {
        std::string reason;
        vntd::StoreOptions options;
        // Password strength plays no part here, so a single iteration keeps hashing cheap.
        options.hashIterations = 1;
        const std::string path = (m_directory.Path() / "vntd.sqlite").string();
        EXPECT_TRUE(m_users.Open(path, options, reason)) << reason;
        // The mailboxes are opened with the user store as an argument, so the users must be open
        // first.
        EXPECT_TRUE(m_mail.Open(path, m_users, reason)) << reason;
        vntd::RegisterMailCommands(m_dispatcher, m_mail);
    }

    vntd::UserStore m_users;
    vntd::MailboxStore m_mail;
};

TEST_F(MailCommandsTest, TheDemoSubscriberHasMailOfEveryKindAndASecondSubscriberExists) {
    const std::string script = Script(Ask("RETRIEVEMAIL"));
    for (const char* kind : {" N \"demo2\"", " A \"redazione\"", " H ", " P ", " M "})
        EXPECT_TRUE(Contains(script, kind)) << kind;
    EXPECT_EQ(script.rfind("ADDSRVMAIL 1 N \"demo2\" \"14/12/26 18:02\" \"Benvenuto in Varneta\" ", 0), 0u);
    EXPECT_TRUE(m_users.HasUser("demo2"));
}

TEST_F(MailCommandsTest, GetMailAnswersTheTextAsBlockFourAndTheAttachmentName) {
    const auto answer = Ask("GETMAIL 2");
    EXPECT_EQ(Script(answer), "SHOWSRVMAIL 2 \"PROGRAMMA.TXT\"\n");
    EXPECT_TRUE(Contains(answer.data.at(4), "in allegato"));
}

TEST_F(MailCommandsTest, OneDeleteLineRemovesMailAndMessages) {
    // Three commands share one line: mails 3 and 1 go through DELETEMAIL, and 5 is named by
    // MSGRED. What waits afterwards is 2 and 4, in that order.
    Ask("DELETEMAIL 3 DELETEMAIL 1 MSGRED 5 ");
    const std::vector<vntd::StoredMail> left = m_mail.Waiting("demo");
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].id, 2);
    EXPECT_EQ(left[1].id, 4);
}

TEST_F(MailCommandsTest, DownloadDeliversTheMailWithBlockTwelveAndTakesItOutOfTheBox) {
    const auto answer = Ask("DLOADMAIL 1");
    // An empty text travels as a blank (the client's parser cannot read "").
    EXPECT_EQ(Script(answer), "DELIVERMAIL N \"demo2\" \"14/12/26 18:02\" \"Benvenuto in Varneta\" \" \"\n");
    EXPECT_TRUE(Contains(answer.data.at(12), "casella di posta"));
    EXPECT_FALSE(m_mail.Find("demo", 1));
}

TEST_F(MailCommandsTest, StoreMailReachesTheOtherSubscriberOnceWithAReceipt) {
    // The same mail is sent twice on purpose: one copy arrives, one Internet mail is counted, and
    // there are two receipts rather than four. Doubled quotes in the subject stand for one quote,
    // the 6 matches the length of the text, and kind R reaches the recipient as N.
    for (int attempt = 0; attempt < 2; ++attempt)
        Ask("STOREMAIL R \"demo2, amico@esterno.example\" \"18/12/26 10:00\" \"Ciao \"\"tu\"\"\" 6",
            {{"saluti", 1}});
    const std::vector<vntd::StoredMail> arrived = m_mail.Waiting("demo2");
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(arrived[0].sender, "demo");
    EXPECT_EQ(arrived[0].subject, "Ciao \"tu\"");
    EXPECT_EQ(arrived[0].body, "saluti");
    EXPECT_EQ(arrived[0].kind, 'N');
    EXPECT_EQ(m_mail.InternetMailCount(), 1);
    const std::vector<vntd::StoredMail> own = m_mail.Waiting("demo");
    std::size_t receipts = 0;
    for (const vntd::StoredMail& mail : own)
        receipts += mail.subject.rfind("Ricevuta di ritorno", 0) == 0;
    EXPECT_EQ(receipts, 2u) << "one for the subscriber, one for the Internet address";
}

TEST_F(MailCommandsTest, MailToAnUnknownSubscriberComesBack) {
    Ask("STOREMAIL N \"nessuno@varneta.it\" \"18/12/26 10:00\" \"x\" 1", {{"x", 1}});
    // The returned mail is the newest in the sender's own box, hence back().
    EXPECT_EQ(m_mail.Waiting("demo").back().subject, "Messaggio non recapitato: x");
}

TEST_F(MailCommandsTest, QueryUserFindsSubscribersByPartOfTheName) {
    EXPECT_EQ(Script(Ask("QUERYUSER \"EMO2\" ")), "USERFOUND \"Abbonato Varneta\" \"demo2\"\n");
    // The percent sign is a wildcard in SQL LIKE, so here it must count as an ordinary character
    // and match nobody.
    const auto none = Ask("QUERYUSER \"%\" ");
    EXPECT_FALSE(none.script.has_value());
}

} // namespace
