/*
 * Checks what happens when the user sends a composed message. Each test builds a message, passes
 * it to SendComposedMail with services taken from the mailbox fixture, and looks at the outcome,
 * the prompts shown, the requests recorded and, when offline, the outbox.
 */
#include <gtest/gtest.h>

#include "MailboxFixture.h"
#include "mail/MailCompose.h"
#include "mail/MailIndex.h"

namespace vnt {
namespace {

class MailComposeTest : public test::MailboxFixture {
protected:
    // The connection state is read through a lambda at the time of the call, so a test can change
    // it by setting the flag first.
    ComposeServices Services() {
        return {prompts, directories, sender, [this] { return connected; }, [this] { return &mailbox; }};
    }
    // The sender is left unset, which lets the outbox test prove that filing fills it in.
    OMailMessage Written(const std::string& recipient) {
        OMailMessage message;
        message.recipient = recipient;
        message.created = "18/12/26 10:00";
        message.subject = "prova";
        message.text = "testo";
        return message;
    }
    bool connected = true;
};

TEST_F(MailComposeTest, OnlineSendSubmitsStoreMailAndCloses) {
    OMailMessage message = Written("demo2");
    const SendOutcome outcome = SendComposedMail(message, Services());
    EXPECT_TRUE(outcome.closeWindow);
    ASSERT_EQ(sender.requests.size(), 1u);
    // rfind with position 0 matches at the start alone, so this compares the beginning of the
    // command and leaves the rest open.
    EXPECT_EQ(sender.requests[0].command.rfind("STOREMAIL N \"demo2\"", 0), 0u);
    EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(MailComposeTest, ARefusedRequestKeepsTheWindowOpen) {
    sender.accept = false;
    OMailMessage message = Written("demo2");
    EXPECT_FALSE(SendComposedMail(message, Services()).closeWindow);
}

TEST_F(MailComposeTest, BadRecipientOrMissingAttachmentStopsBeforeAnythingIsSent) {
    OMailMessage capital = Written("Demo2");
    SendOutcome outcome = SendComposedMail(capital, Services());
    EXPECT_EQ(outcome.focus, ComposeField::Recipient);
    EXPECT_FALSE(outcome.closeWindow);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "L'indirizzo specificato non \xE8 corretto.");
    EXPECT_EQ(prompts.Messages()[0].title, "VNT Client - Avviso");

    OMailMessage attached = Written("demo2");
    // Nothing creates this file, so the attachment check fails although the recipient is
    // acceptable.
    attached.attachment = Client("nessuno.txt").string();
    outcome = SendComposedMail(attached, Services());
    EXPECT_EQ(outcome.focus, ComposeField::Attachment);
    EXPECT_EQ(prompts.Messages().back().text, "Il nome del file specificato non \xE8 valido");
    EXPECT_TRUE(sender.requests.empty());
}

TEST_F(MailComposeTest, OfflineYesFilesInTheOutboxWithTheUserAsSender) {
    connected = false;
    prompts.ScriptAnswer(PromptAnswer::Yes);
    OMailMessage message = Written("demo2");
    EXPECT_TRUE(SendComposedMail(message, Services()).closeWindow);
    EXPECT_TRUE(sender.requests.empty());
    EXPECT_EQ(prompts.Messages()[0].title, "Richiesta conferma");
    const std::vector<MailRow> rows = mailbox.Rows(MailboxFolder::Outbox);
    ASSERT_EQ(rows.size(), 1u);
    OMailMessage filed;
    // The client directory is fresh, so the first message filed gets number 0.
    ASSERT_TRUE(filed.LoadFromFile(Client("outbox/00000000.MAI").string(), prompts));
    // The name comes from the user lambda that the fixture gives to the mailbox.
    EXPECT_EQ(filed.sender, "mario.rossi");
}

TEST_F(MailComposeTest, OfflineNoStillSendsSoTheChannelAsksToConnect) {
    connected = false;
    prompts.ScriptAnswer(PromptAnswer::No);
    OMailMessage message = Written("demo2");
    // Answering No does not cancel: the request still goes to the sender, and the window closes
    // because the sender accepts it.
    EXPECT_TRUE(SendComposedMail(message, Services()).closeWindow);
    EXPECT_EQ(sender.requests.size(), 1u);
    EXPECT_TRUE(mailbox.Rows(MailboxFolder::Outbox).empty());
}

} // namespace
} // namespace vnt
