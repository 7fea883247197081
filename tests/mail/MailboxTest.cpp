/*
 * Drives a mailbox document through announcing, listing, opening, deleting, filing and sending
 * mail, and checks what comes out of it: recorded requests, opened windows, prompts and files on
 * disk. Incoming mail starts with AddServerMail, which either lists an entry or hands it to the
 * downloads; Rows then supplies the rows that Open and Delete take back. Outgoing mail passes
 * through AddToOutbox and a chain of SendNextOutboxMail calls, with false to start the chain and
 * true to report the previous message as done. The last tests build STOREMAIL requests directly,
 * without going through the mailbox.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "MailboxFixture.h"
#include "download/CDloadDoc.h"
#include "mail/MailDownloadList.h"
#include "mail/MailIndex.h"
#include "mail/StoreMailRequest.h"
#include "platform/BitmapIds.h"
#include "platform/ProfileFile.h"
#include "platform/WindowMessages.h"

namespace vnt {
namespace {

using test::MailboxFixture;

class MailboxTest : public MailboxFixture {
protected:
    // The numbers are out of order and the M entry stands between two mails, so a test can tell
    // list order from number order. Sizes are in bytes.
    void AnnounceThree() {
        mailbox.AddServerMail(12, 'N', "anna", "17/12/26 09:00", "uno", 1500);
        mailbox.AddServerMail(7, 'M', "redazione", "17/12/26 09:05", "avviso", 300);
        mailbox.AddServerMail(15, 'A', "luca", "17/12/26 09:10", "foto", 52000);
    }
    // Leaves the sender empty; the outbox test expects the mailbox to have filled in the user's
    // name by the time the message is sent.
    OMailMessage Outgoing(const std::string& recipient) {
        OMailMessage message;
        message.recipient = recipient;
        message.created = "18/12/26 10:00";
        message.subject = "per " + recipient;
        message.text = "ciao\r\n";
        return message;
    }
};

TEST_F(MailboxTest, BecomesTheMailTargetAndOnlyMinimisesOnClose) {
    EXPECT_TRUE(target.Is(TargetKind::Mailbox));
    EXPECT_EQ(target.Document(), &mailbox);
    EXPECT_EQ(mailbox.GetTitle(), "Posta elettronica");
    EXPECT_FALSE(mailbox.CanCloseFrame());
}

TEST_F(MailboxTest, ServerRowsCarryIconColumnsAndNumber) {
    AnnounceThree();
    const std::vector<MailRow> rows = mailbox.Rows(MailboxFolder::Server);
    ASSERT_EQ(rows.size(), 3u);
    // Rows follow the order of announcement (12, 7, 15), not the numbers. Tabs divide the columns.
    EXPECT_EQ(rows[0].text, "anna\t17/12/26 09:00\tuno");
    EXPECT_EQ(rows[0].icon, bitmaps::MailKindN);
    EXPECT_EQ(rows[1].icon, bitmaps::Message);
    EXPECT_EQ(rows[2].icon, bitmaps::MailKindA);
    EXPECT_EQ(rows[2].number, 15u);
}

TEST_F(MailboxTest, WithDloadMailOnMailGoesToTheDownloadsButMessagesAreListed) {
    // The flag has to be set before the mail is announced, because AddServerMail decides on
    // arrival whether an entry is listed or handed over.
    downloadAtOnce = true;
    AnnounceThree();
    ASSERT_EQ(downloads.items.size(), 2u);
    EXPECT_EQ(downloads.items[1].number, 15u);
    EXPECT_EQ(downloads.items[1].name, "foto");
    // A kilobyte counts as 1000 bytes here: 52000 / 1000 = 52, whereas 1024 would give 50.
    EXPECT_EQ(downloads.items[1].kilobytes, 52);
    ASSERT_EQ(mailbox.Rows(MailboxFolder::Server).size(), 1u);
    EXPECT_EQ(mailbox.Rows(MailboxFolder::Server)[0].number, 7u);
}

TEST_F(MailboxTest, FetchAllHandsOverMailAndKeepsMessages) {
    AnnounceThree();
    mailbox.FetchAllMail();
    ASSERT_EQ(downloads.items.size(), 2u);
    // 1500 bytes come out as 1, since the fraction is cut off rather than rounded up.
    EXPECT_EQ(downloads.items[0].kilobytes, 1);
    ASSERT_EQ(mailbox.Entries().size(), 1u);
    EXPECT_EQ(mailbox.Entries()[0]->kind, 'M');
}

TEST_F(MailboxTest, MailTheDownloadsCannotTakeStaysListed) {
    // Makes the downloads refuse, and then both routes are tried: on arrival through
    // downloadAtOnce, and later through FetchAllMail. An entry may leave the list only when the
    // downloads have taken it; otherwise the mail would show up in neither place.
    downloads.accepting = false;
    downloadAtOnce = true;
    AnnounceThree();
    EXPECT_EQ(mailbox.Entries().size(), 3u);
    mailbox.FetchAllMail();
    EXPECT_EQ(mailbox.Entries().size(), 3u);
    EXPECT_TRUE(downloads.items.empty());
}

// Joins the mailbox to a real CDloadDoc through MailDownloadList instead of the fixture's
// recorder, so the path is covered from the announcement down to dload.ini.
TEST_F(MailboxTest, FetchAllQueuesTheMailInTheMailSectionOfTheDownloadList) {
    std::filesystem::create_directories(Client("dload"));
    CurrentTarget listTarget;
    // Declared before toList and box and therefore destroyed after them, which keeps the pointer
    // returned by the lambda valid for as long as they live.
    CDloadDoc list(Client("dload/dload.ini"), listTarget, prompts);
    MailDownloadList toList([&list] { return &list; });
    CMailDoc box(MailboxServices{sender, target, prompts, directories, windows, toList,
                                 [] { return std::string("mario.rossi"); }, [] { return false; }});
    box.AddServerMail(12, 'N', "anna", "17/12/26 09:00", "uno", 1500);
    box.AddServerMail(7, 'M', "redazione", "17/12/26 09:05", "avviso", 300);
    box.AddServerMail(15, 'A', "luca", "17/12/26 09:10", "foto", 52000);
    box.FetchAllMail();

    ASSERT_EQ(list.Items().size(), 2u);
    const ODloadItem* first = list.FindItem(12, dload::OriginMail);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->section, DloadSection::Mail);
    EXPECT_EQ(first->name, "uno");
    EXPECT_EQ(first->size, 1);
    EXPECT_TRUE(first->persistent);
    EXPECT_FALSE(first->showWhenReceived);
    // Read back from disk through a new ProfileFile, so the item must already be saved. The key is
    // DL and the number in eight digits; the byte A7 divides the fields. The literal is split
    // because a hex escape swallows all hex digits after it, so the 5 and 2 of the size, or the f
    // of foto, would become part of the character.
    EXPECT_EQ(ProfileFile(Client("dload/dload.ini")).GetString("Mail", "DL00000015"), "115\xA7"
                                                                                      "52\xA7"
                                                                                      "foto");
    // The mail goes through the list, not as requests of its own.
    EXPECT_TRUE(sender.requests.empty());
    ASSERT_EQ(box.Entries().size(), 1u);
    EXPECT_EQ(box.Entries()[0]->number, 7u);
}

TEST_F(MailboxTest, OpeningAServerRowAsksForMailOrMessage) {
    AnnounceThree();
    const std::vector<MailRow> rows = mailbox.Rows(MailboxFolder::Server);
    // Open chooses the command by the kind of the entry: N is asked for with GETMAIL, M with
    // GETMESSAGE. The text is delivered separately, through ShowServerMail.
    mailbox.Open(MailboxFolder::Server, rows[0]);
    mailbox.Open(MailboxFolder::Server, rows[1]);
    ASSERT_EQ(sender.requests.size(), 2u);
    EXPECT_EQ(sender.requests[0].command, "GETMAIL 12");
    EXPECT_EQ(sender.requests[0].name.code, 5);
    EXPECT_TRUE(sender.requests[0].waitsForAnswer);
    EXPECT_EQ(sender.requests[1].command, "GETMESSAGE 7");
}

TEST_F(MailboxTest, DeliveredTextOpensAReceivedWindowAndTheEntryStays) {
    AnnounceThree();
    // Only number, attachment name and text are passed in. Sender, subject and date are looked up
    // in the listed entry 12, and the recipient is the user's own name.
    mailbox.ShowServerMail(12, "", "testo\r\n");
    ASSERT_EQ(windows.opened.size(), 1u);
    const test::OpenedWindow& window = windows.opened[0];
    EXPECT_EQ(window.mode, MailMode::Received);
    EXPECT_EQ(window.message.recipient, "mario.rossi");
    EXPECT_EQ(window.message.sender, "anna");
    EXPECT_EQ(window.message.subject, "uno");
    EXPECT_EQ(window.message.created, "17/12/26 09:00");
    EXPECT_EQ(window.message.text, "testo\r\n");
    // Showing the text does not take the entry off the list, so it can still be opened again or
    // deleted.
    EXPECT_EQ(mailbox.Entries().size(), 3u);
}

TEST_F(MailboxTest, DeleteSendsOneRequestWithMailBeforeMessages) {
    AnnounceThree();
    prompts.ScriptAnswer(PromptAnswer::Yes);
    EXPECT_TRUE(mailbox.Delete(MailboxFolder::Server, mailbox.Rows(MailboxFolder::Server)));
    ASSERT_EQ(sender.requests.size(), 1u);
    // Mails come first, from the last row back to the first, then the messages with MSGRED. The
    // rows 12, 7, 15 thus give 15, 12 and then 7. A space follows each part, including the last.
    EXPECT_EQ(sender.requests[0].command, "DELETEMAIL 15 DELETEMAIL 12 MSGRED 7 ");
    EXPECT_EQ(sender.requests[0].name.code, 6);
    EXPECT_FALSE(sender.requests[0].waitsForAnswer);
    // The entries go at once, without an answer from the server, as the request does not wait for
    // one.
    EXPECT_TRUE(mailbox.Entries().empty());
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].title, "CONFERMA");
    EXPECT_EQ(prompts.Messages()[0].text, "Sei sicuro di voler cancellare i messaggi selezionati?");
    EXPECT_EQ(prompts.Messages()[0].buttons, PromptButtons::YesNo);
}

TEST_F(MailboxTest, AnsweringNoLeavesListAndServerUntouched) {
    AnnounceThree();
    prompts.ScriptAnswer(PromptAnswer::No);
    // False tells the caller that the user declined. The question has to come before any change,
    // so neither a request nor a missing entry may be found afterwards.
    EXPECT_FALSE(mailbox.Delete(MailboxFolder::Server, mailbox.Rows(MailboxFolder::Server)));
    EXPECT_TRUE(sender.requests.empty());
    EXPECT_EQ(mailbox.Entries().size(), 3u);
}

TEST_F(MailboxTest, IncomingMailIsFiledAndListedInTheInbox) {
    mailbox.StoreIncomingMail('H', "anna", "17/12/26 09:00", "urgente", "", "subito\r\n");
    const std::vector<MailRow> rows = mailbox.Rows(MailboxFolder::Inbox);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].icon, bitmaps::MailKindH);
    EXPECT_EQ(rows[0].text, "anna\t17/12/26 09:00\turgente");
    mailbox.Open(MailboxFolder::Inbox, rows[0]);
    ASSERT_EQ(windows.opened.size(), 1u);
    EXPECT_EQ(windows.opened[0].mode, MailMode::Stored);
    // The recipient was not among the arguments of StoreIncomingMail; it is the user's name again.
    EXPECT_EQ(windows.opened[0].message.recipient, "mario.rossi");
    EXPECT_EQ(windows.opened[0].message.text, "subito\r\n");

    prompts.ScriptAnswer(PromptAnswer::Yes);
    mailbox.Delete(MailboxFolder::Inbox, rows);
    EXPECT_TRUE(mailbox.Rows(MailboxFolder::Inbox).empty());
    // Deleting from the inbox removes the message file along with its row, whereas a completed
    // send drops the outbox row and keeps the file. Numbering starts at 0, hence the name.
    EXPECT_FALSE(std::filesystem::exists(Client("inbox/00000000.MAI")));
}

TEST_F(MailboxTest, DeliveredAttachmentIsTheDownloadedFileAndABlankNameIsNone) {
    temp.Write("client/DLOAD/PROGRAMMA.TXT", "programma");
    // The attachment arrives as a bare file name, which the mailbox resolves to the file in the
    // download folder below the client directory.
    mailbox.StoreIncomingMail('N', "redazione", "15/12/26 09:30", "con file", "PROGRAMMA.TXT", "testo");
    mailbox.StoreIncomingMail('N', "anna", "15/12/26 09:31", "senza", " ", "testo");
    const std::vector<MailRow> rows = mailbox.Rows(MailboxFolder::Inbox);
    ASSERT_EQ(rows.size(), 2u);
    // Filed as kind N but shown with the picture for A, because it names an attachment. The second
    // mail's single blank counts as no name, so it keeps the picture for N.
    EXPECT_EQ(rows[0].icon, bitmaps::MailKindA);
    EXPECT_EQ(rows[1].icon, bitmaps::MailKindN);
    mailbox.Open(MailboxFolder::Inbox, rows[0]);
    mailbox.Open(MailboxFolder::Inbox, rows[1]);
    ASSERT_EQ(windows.opened.size(), 2u);
    EXPECT_EQ(windows.opened[0].message.attachment, Client("DLOAD/PROGRAMMA.TXT").string());
    EXPECT_EQ(windows.opened[1].message.attachment, "");
}

TEST_F(MailboxTest, AMessageShownByNumberTakesItsFieldsFromTheMessageEntry) {
    AnnounceThree();
    // Number 7 is the M entry, so the lookup by number has to cover messages as well as mail.
    mailbox.ShowServerMail(7, " ", "avviso\r\n");
    ASSERT_EQ(windows.opened.size(), 1u);
    EXPECT_EQ(windows.opened[0].message.sender, "redazione");
    EXPECT_EQ(windows.opened[0].message.attachment, "");
}

TEST_F(MailboxTest, OutboxOfThreeIsSentInThreeRequestsAndTheFilesStay) {
    for (const char* to : {"anna", "luca", "pia"}) {
        OMailMessage message = Outgoing(to);
        ASSERT_TRUE(mailbox.AddToOutbox(message));
    }
    EXPECT_EQ(mailbox.Rows(MailboxFolder::Outbox)[0].text, "anna\t18/12/26 10:00\tper anna");

    // False starts the chain and removes nothing. With true, the message last sent loses its row
    // and the next one goes out: the calls send anna, luca and pia, and the fourth only removes
    // pia and returns false.
    EXPECT_TRUE(mailbox.SendNextOutboxMail(false));
    while (mailbox.SendNextOutboxMail(true)) {
        // Keeps the loop finite: if a completed message stayed in the outbox, it would be sent
        // over and over.
        ASSERT_LE(sender.requests.size(), 3u);
    }
    ASSERT_EQ(sender.requests.size(), 3u);
    for (const ServerRequest& request : sender.requests) {
        EXPECT_EQ(request.name.code, 18);
        // Each request names the window and message to notify, because its completion is what
        // triggers the next link of the chain.
        EXPECT_EQ(request.notifyMessage, msg::MailOutboxChain);
        EXPECT_EQ(request.notifyWindow, ChainWindow);
    }
    EXPECT_NE(sender.requests[2].command.find("\"pia\""), std::string::npos);
    EXPECT_TRUE(mailbox.Rows(MailboxFolder::Outbox).empty());
    for (const char* file : {"outbox/00000000.MAI", "outbox/00000001.MAI", "outbox/00000002.MAI"})
        EXPECT_TRUE(std::filesystem::exists(Client(file))) << file;
    OMailMessage last;
    // The message sent last can be loaded again, now with the sender that Outgoing left empty.
    ASSERT_TRUE(last.LoadLastSent(directories, prompts));
    EXPECT_EQ(last.recipient, "pia");
    EXPECT_EQ(last.sender, "mario.rossi");
}

// Messages a Windows client filed name their attachments by Windows paths;
// in the copied folder the file is found below the client directory, and it
// travels under its own name.
TEST_F(MailboxTest, AWindowsAttachmentPathIsFoundInTheCopiedFolderWhenSentAndOpened) {
    const std::filesystem::path file = temp.Write("client/DLOAD/RELAZIONE.DOC", "testo");
    OMailMessage message = Outgoing("anna");
    // The directory part and the letter case both differ from the file written above, so the match
    // has to look past them.
    message.attachment = "C:\\VARNETA\\dload\\relazione.doc";
    ASSERT_TRUE(mailbox.AddToOutbox(message));

    ASSERT_TRUE(mailbox.SendNextOutboxMail(false));
    ASSERT_EQ(sender.requests.size(), 1u);
    ASSERT_EQ(sender.requests[0].files.size(), 1u);
    EXPECT_EQ(sender.requests[0].files[0].path, file.string());
    EXPECT_EQ(sender.requests[0].files[0].name, "RELAZIONE.DOC");
    // The size counts the file's five bytes beside the text.
    const std::string sized = " " + std::to_string(message.text.size() + 5) + " \"RELAZIONE.DOC\" ";
    // The text "ciao\r\n" has 6 bytes, so the command must contain 11 followed by the quoted name.
    EXPECT_NE(sender.requests[0].command.find(sized), std::string::npos) << sender.requests[0].command;

    // The row is still there to open, since no completion has been reported for it.
    mailbox.Open(MailboxFolder::Outbox, mailbox.Rows(MailboxFolder::Outbox)[0]);
    ASSERT_EQ(windows.opened.size(), 1u);
    EXPECT_EQ(windows.opened[0].message.attachment, file.string());
}

TEST_F(MailboxTest, ARefusedSendLeavesTheOutboxForTheNextConnection) {
    OMailMessage message = Outgoing("anna");
    ASSERT_TRUE(mailbox.AddToOutbox(message));
    sender.accept = false;
    // A refused request leaves the row in place, so the message can be tried again.
    EXPECT_FALSE(mailbox.SendNextOutboxMail(false));
    // A completion that never came (the connection dropped) removes nothing either.
    sender.accept = true;
    EXPECT_TRUE(mailbox.SendNextOutboxMail(false));
    EXPECT_EQ(mailbox.Rows(MailboxFolder::Outbox).size(), 1u);
}

TEST_F(MailboxTest, CompletionRemovesTheMessageSentEvenWhenTheFirstWasDeletedMeanwhile) {
    for (const char* to : {"anna", "luca"}) {
        OMailMessage message = Outgoing(to);
        ASSERT_TRUE(mailbox.AddToOutbox(message));
    }
    ASSERT_TRUE(mailbox.SendNextOutboxMail(false)); // anna on its way
    OMailMessage third = Outgoing("pia");
    ASSERT_TRUE(mailbox.AddToOutbox(third));
    // Takes luca out by deleting its key straight from the index file, so the mailbox cannot rely
    // on what it knew when anna was sent.
    ProfileFile(Client("outbox/outbox.ini")).DeleteKey(MailIndexSection, "MSG00000001"); // luca deleted
    // The completion belongs to anna, number 0, so that row goes. Number 1 no longer exists, so
    // pia, number 2, is sent next and stays listed until its own completion.
    ASSERT_TRUE(mailbox.SendNextOutboxMail(true));
    const std::vector<MailRow> rows = mailbox.Rows(MailboxFolder::Outbox);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].number, 2u);
}

// The name becomes the end of the test's name, where GoogleTest accepts only letters, digits and
// underscores. The kind is the letter expected in the command.
struct StoreMailCase {
    const char* name;
    bool attachment;
    bool receipt;
    char kind;
};

// Uses the fixture for its temporary directory, where the attachment is written.
class StoreMailKinds : public MailboxFixture, public testing::WithParamInterface<StoreMailCase> {};

TEST_P(StoreMailKinds, CommandTextInTheFixedOrder) {
    const StoreMailCase& c = GetParam();
    OMailMessage message;
    message.recipient = "anna";
    message.created = "18/12/26 10:00";
    message.subject = "il \"grande\" giorno";
    message.text = "dodici byte.";
    message.returnReceipt = c.receipt;
    if (c.attachment)
        message.attachment = temp.Write("client/foto.gif", "GIF89a").string();
    const ServerRequest request = StoreMailRequest(message);
    // A quote inside a field is doubled. The size adds up text and attachment: 12 bytes alone, 12
    // + 6 = 18 with GIF89a. The file name and the space after it appear only when there is an
    // attachment.
    std::string expected = std::string("STOREMAIL ") + c.kind +
                           " \"anna\" \"18/12/26 10:00\" \"il \"\"grande\"\" giorno\" " +
                           (c.attachment ? "18 \"foto.gif\" " : "12");
    EXPECT_EQ(request.command, expected);
    EXPECT_EQ(request.name.code, 18);
    EXPECT_EQ(request.name.priority, 2u);
    EXPECT_FALSE(request.waitsForAnswer);
    // The text travels as a data block and the attachment as a file; the command itself carries
    // just their total size.
    ASSERT_EQ(request.data.size(), 1u);
    EXPECT_EQ(request.data[0].tag, 1);
    EXPECT_EQ(request.data[0].bytes, "dodici byte.");
    EXPECT_EQ(request.files.size(), c.attachment ? 1u : 0u);
}

TEST(StoreMailRequest, FieldsFromAMessageFileCannotAddArgumentsOrCommands) {
    OMailMessage message;
    message.recipient = "anna\" \"x";
    message.created = "18/12/26\nDELETEMAIL 1";
    message.subject = "s";
    // The quotes in the recipient are doubled, so they cannot end the argument early, and the line
    // break in the date becomes a space, so DELETEMAIL stays inside its field. An empty text gives
    // the size 0.
    EXPECT_EQ(StoreMailRequest(message).command,
              "STOREMAIL N \"anna\"\" \"\"x\" \"18/12/26 DELETEMAIL 1\" \"s\" 0");
}

// Covers all four combinations of the two flags: N for neither, R for a receipt, A for an
// attachment and B for both.
INSTANTIATE_TEST_SUITE_P(Kinds, StoreMailKinds,
                         testing::Values(StoreMailCase{"plain", false, false, 'N'},
                                         StoreMailCase{"receipt", false, true, 'R'},
                                         StoreMailCase{"attachment", true, false, 'A'},
                                         StoreMailCase{"attachment_receipt", true, true, 'B'}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vnt
