/*
 * Drives the mailbox window and the document behind it, then reads the outcome from the widgets,
 * the scripted prompts, the commands recorded by the sender and the message queue. The fixture
 * supplies the open mailbox, and the tests push mail into the document or act through the view.
 * The window starts minimised, so several tests also cover what must hold before it has been
 * restored.
 */
#include <QComboBox>
#include <QLabel>
#include <QMdiSubWindow>

#include "MailWindowsFixture.h"
#include "forms_ui/Screenshots.h"
#include "mail/OMailMessage.h"
#include "platform/BitmapIds.h"
#include "platform/WindowMessages.h"
#include "platform/qt/MdiChildFrame.h"
#include "widgets/ui/CPictureButton.h"
#include "widgets/ui/CPictureListBox.h"

namespace vnt {
namespace {

class MailboxViewTest : public test::MailWindowsFixture {
protected:
    // The numbers 1, 2 and 5 leave a gap, so a row index cannot pass for a mail number: row 2
    // holds mail 5. Kind 'M' differs from the other two, with the Message picture in the list and
    // a command of its own on deletion.
    void Announce() {
        mailbox->AddServerMail(1, 'N', "demo2", "14/12/26 18:02", "Benvenuto in Varneta", 90);
        mailbox->AddServerMail(2, 'A', "redazione", "15/12/26 09:30", "Il programma del mese", 5200);
        mailbox->AddServerMail(5, 'M', "forum.cinema", "17/12/26 21:10", "Nuova risposta nel forum", 60);
    }
};

TEST_F(MailboxViewTest, OpensMinimisedAsTheMailTargetAndCannotBeClosed) {
    ASSERT_NE(mailboxView, nullptr);
    EXPECT_EQ(target.Document(), mailbox);
    EXPECT_TRUE(target.Is(TargetKind::Mailbox));
    QMdiSubWindow* frame = mailboxView->Frame();
    EXPECT_TRUE(frame->isMinimized());
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Posta elettronica"));
    // Closing must leave both the document registered and the frame minimised. The frame is asked
    // for again afterwards instead of going through the pointer taken earlier.
    frame->close();
    EXPECT_EQ(mail->MailboxTemplate().FirstDocument(), mailbox);
    EXPECT_TRUE(mailboxView->Frame()->isMinimized());
}

// Opened minimised, the mailbox shows only its caption: its widgets wait
// until it is restored, and then show what the document got meanwhile.
TEST_F(MailboxViewTest, MinimisedMailboxBuildsItsWidgetsWhenRestored) {
    ASSERT_NE(mailboxView, nullptr);
    EXPECT_TRUE(mailboxView->findChildren<QWidget*>().isEmpty());
    Announce();
    EXPECT_TRUE(mailboxView->findChildren<QWidget*>().isEmpty());

    mailboxView->Frame()->showNormal();
    EXPECT_EQ(mailboxView->Frame()->size(), QSize(640, 320));
    auto* list = mailboxView->findChild<CPictureListBox*>(QStringLiteral("list1005"));
    auto* folders = mailboxView->findChild<QComboBox*>(QStringLiteral("folder1031"));
    auto* fetch = mailboxView->findChild<CPictureButton*>(QStringLiteral("fetch1009"));
    // Stops here if a widget was not found by its object name, since the lines below dereference
    // all three pointers.
    ASSERT_TRUE(list && folders && fetch);
    EXPECT_TRUE(list->isVisible() && folders->isVisible() && fetch->isVisible());
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_EQ(folders->currentText(), QStringLiteral("Varneta"));
    EXPECT_FALSE(fetch->Picture().isNull());
    EXPECT_EQ(fetch->size(), QSize(40, 40));
}

TEST_F(MailboxViewTest, AnnouncedMailIsListedAndTheFoldersChangeTheColumnAndTheFetchButton) {
    Announce();
    // Nothing has restored the window yet, but the view must already hand out a list filled with
    // the three rows.
    CPictureListBox* list = mailboxView->List();
    ASSERT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->GetText(1), "redazione\t15/12/26 09:30\tIl programma del mese");
    EXPECT_EQ(list->GetEntry(1)->kind, bitmaps::MailKindA);
    EXPECT_EQ(list->GetEntry(2)->kind, bitmaps::Message);
    // Called on the document, yet it is the view's frame that has to come back from its minimised
    // state.
    mailbox->Selected();
    EXPECT_FALSE(mailboxView->Frame()->isMinimized());
    test::SaveShot(mailboxView->Frame()->grab().toImage(), "mailbox-waiting");

    mailboxView->SelectFolder(MailboxFolder::Outbox);
    EXPECT_EQ(mailboxView->FirstHeader()->text(), QStringLiteral("Destinatario"));
    // isHidden() reports the button's own hidden state, so the check does not depend on whether
    // the parent window is showing.
    EXPECT_TRUE(mailboxView->FetchButton()->isHidden());
    EXPECT_EQ(list->GetCount(), 0);
    mailboxView->SelectFolder(MailboxFolder::Server);
    EXPECT_EQ(mailboxView->FirstHeader()->text(), QStringLiteral("Mittente"));
    EXPECT_FALSE(mailboxView->FetchButton()->isHidden());
    // The three announcements stay in the document while another folder is displayed, so switching
    // back fills the list again.
    EXPECT_EQ(list->GetCount(), 3);
}

TEST_F(MailboxViewTest, DeletingSelectedRowsAsksOnceAndSendsOneRequest) {
    Announce();
    CPictureListBox* list = mailboxView->List();
    for (int row = 0; row < 3; ++row)
        list->SetSel(row, true);
    // The single answer has to be scripted before the deletion asks for it.
    prompts.ScriptAnswer(PromptAnswer::Yes);
    mailboxView->DeleteSelected();
    EXPECT_EQ(list->GetCount(), 0);
    // One recorded string covers all three rows: mails 2 and 1 under DELETEMAIL, mail 5 of kind
    // 'M' under MSGRED. The whole text is compared, so the order and the trailing space count too.
    EXPECT_EQ(sender.Commands(), std::vector<std::string>{"DELETEMAIL 2 DELETEMAIL 1 MSGRED 5 "});
}

TEST_F(MailboxViewTest, FiledMailAppearsInTheInboxAndOpensReadOnly) {
    // The folder is chosen before the mail is stored, so the row must appear through the
    // document's update and not through a later refill.
    mailboxView->SelectFolder(MailboxFolder::Inbox);
    mailbox->StoreIncomingMail('H', "assistenza", "16/12/26 11:45", "Avviso importante", " ",
                               "Manutenzione.\r\n");
    CPictureListBox* list = mailboxView->List();
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetEntry(0)->kind, bitmaps::MailKindH);
    list->SetCurSel(0);
    mailboxView->OpenSelected();
    const std::vector<CMailMessageView*> views = MessageViews();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]->Mode(), MailMode::Stored);
}

TEST_F(MailboxViewTest, TheChainMessageOnTheMailboxWindowSendsTheNextOutboxMessage) {
    for (const char* to : {"demo2", "anna"}) {
        OMailMessage message;
        message.recipient = to;
        message.created = "18/12/26 10:00";
        message.subject = "prova";
        ASSERT_TRUE(mailbox->AddToOutbox(message));
    }
    // The forum outbox chain starts first, then the mail's.
    std::size_t sentWhenTheForumStarted = 99;
    // The 99 set above cannot be a real count here, so a callback that never ran fails the
    // comparison with 0. The lambda reads the count at the moment it is called, which is what
    // shows the order of the two chains.
    mail->SetForumOutboxStart([&] { sentWhenTheForumStarted = sender.sent.size(); });
    mail->SendOutboxes();
    EXPECT_EQ(sentWhenTheForumStarted, 0u);
    ASSERT_EQ(sender.sent.size(), 1u);
    const WindowHandle frame = mailboxView->Frame()->Handle();
    // The request names the mailbox frame as the window to notify, which is why the chain messages
    // below are posted to that handle.
    EXPECT_EQ(sender.sent[0].notifyWindow, frame);
    // A progress notice sends nothing; the completion sends the next one.
    queue.Post(frame, msg::MailOutboxChain, 40, 1);
    queue.PumpAll();
    EXPECT_EQ(sender.sent.size(), 1u);
    queue.Post(frame, msg::MailOutboxChain, 0, 0);
    queue.PumpAll();
    ASSERT_EQ(sender.sent.size(), 2u);
    // rfind with position 0 tests for a prefix. "anna" was added second, so the outbox is sent in
    // the order it was filled.
    EXPECT_EQ(sender.sent[1].command.rfind("STOREMAIL N \"anna\"", 0), 0u);
}

} // namespace
} // namespace vnt
