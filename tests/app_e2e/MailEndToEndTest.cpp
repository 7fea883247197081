/*
 * Exercises mail from the client's windows to the server's boxes and back. Actions go in through
 * views, buttons and menu commands; results are read from the mailbox document on the client side
 * and from the server's waiting mail on the other. The tests pass through ConnectWithMail, four of
 * them at the start and the offline one only after it has filled the outbox. Since client and
 * server exchange data while events run, state that depends on the other side is polled with
 * WaitUntil before it is compared.
 */
#include <QLineEdit>
#include <QPushButton>

#include "AppLoopbackFixture.h"
#include "download/CDloadDoc.h"
#include "download/ui/DownloadRegistration.h"
#include "forms/documents/ui/CRoomView.h"
#include "mail/CMailDoc.h"
#include "mail/ui/CMailMessageView.h"
#include "mail/ui/CMailView.h"
#include "mail/ui/CWordWrapEditView.h"
#include "mail/ui/MailRegistration.h"
#include "platform/CommandIds.h"
#include "platform/DocTemplate.h"
#include "platform/qt/MdiChildFrame.h"
#include "widgets/ui/CPictureListBox.h"

namespace vnt::testing {
namespace {

using vnt::test::WaitUntil;

// The client with its service windows against vntd, as the demo subscriber
// whose mailbox the seed fills.
class MailEndToEnd : public AppLoopbackFixture {
protected:
    MailEndToEnd() : AppLoopbackFixture(true) {}

    // The cast is unchecked, so it holds only while the base fixture builds ServiceWindows for
    // this run.
    MailRegistration& Mail() { return static_cast<ServiceWindows*>(run->Windows())->Mail(); }
    // Null when the template has no document yet, which lets callers poll it; MailboxView passes
    // that null on.
    CMailDoc* Mailbox() { return dynamic_cast<CMailDoc*>(Mail().MailboxTemplate().FirstDocument()); }
    CMailView* MailboxView() {
        return Mailbox() ? dynamic_cast<CMailView*>(Mailbox()->FirstView()) : nullptr;
    }
    std::vector<CMailMessageView*> MessageViews() { return Mail().MessageViews(); }
    std::vector<vntd::StoredMail> MailOf(const std::string& user) { return server->Mail().Waiting(user); }
    // Connected is not enough: the listing arrives afterwards, so this also waits until the client
    // lists as many entries as the server holds for the subscriber. The server's count is read
    // again on each poll.
    bool ConnectWithMail() {
        return started.ok && frameStarted && Connect("varneta") &&
               WaitUntil([&] { return Mailbox() && Mailbox()->Entries().size() == MailOf("demo").size(); });
    }
};

TEST_F(MailEndToEnd, TheMailboxIsOpenFromTheStartAndListsTheWaitingMailAfterConnetti) {
    ASSERT_NE(MailboxView(), nullptr);
    EXPECT_TRUE(MailboxView()->Frame()->isMinimized());
    ASSERT_TRUE(ConnectWithMail());
    EXPECT_EQ(MailboxView()->List()->GetCount(), 5);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(MailEndToEnd, ThePostaButtonOfTheMainFormBringsUpTheMailbox) {
    ASSERT_TRUE(ConnectWithMail());
    QPushButton* posta = nullptr;
    // The room comes from the service after connecting, so room, view and button are looked up
    // afresh on each poll; posta stays null until all three exist.
    ASSERT_TRUE(WaitUntil([&] {
        CDocument* room = static_cast<ServiceWindows*>(run->Windows())->Rooms().FindRoomByName("MAIN_FORM");
        auto* view = room ? dynamic_cast<CRoomView*>(room->FirstView()) : nullptr;
        posta = view ? view->Canvas()->findChild<QPushButton*>(QStringLiteral("POSTA")) : nullptr;
        return posta != nullptr;
    }));
    // Minimized first, so that a restored frame can only be the work of the click.
    MailboxView()->Frame()->showMinimized();
    posta->click();
    EXPECT_TRUE(WaitUntil([&] { return !MailboxView()->Frame()->isMinimized(); }));
}

TEST_F(MailEndToEnd, FetchReadReplyAndTheReplyArrivesForTheAuthor) {
    ASSERT_TRUE(ConnectWithMail());
    CPictureListBox* list = MailboxView()->List();
    list->SetCurSel(0);
    MailboxView()->OpenSelected();
    ASSERT_TRUE(WaitUntil([&] { return MessageViews().size() == 1; }));
    CMailMessageView* read = MessageViews()[0];
    EXPECT_EQ(read->Mode(), MailMode::Received);
    EXPECT_EQ(read->SenderField()->text(), QStringLiteral("demo2"));
    EXPECT_TRUE(read->TextPane()->toPlainText().contains(QStringLiteral("casella di posta")));

    read->OnReply();
    // The reply window opens within OnReply, so no wait is needed; it is expected behind the
    // message being read, at index 1.
    ASSERT_EQ(MessageViews().size(), 2u);
    CMailMessageView* reply = MessageViews()[1];
    EXPECT_EQ(reply->SubjectField()->text(), QStringLiteral("RE: Benvenuto in Varneta"));
    reply->OnSend();
    ASSERT_TRUE(WaitUntil([&] { return !MailOf("demo2").empty(); }));
    const vntd::StoredMail arrived = MailOf("demo2").back();
    EXPECT_EQ(arrived.sender, "demo");
    EXPECT_EQ(arrived.subject, "RE: Benvenuto in Varneta");
    // Searching backwards from position 0 can only match at the start, so this tests that the body
    // begins with the quoted original.
    EXPECT_EQ(arrived.body.rfind("D> Ciao!", 0), 0u) << arrived.body;
}

TEST_F(MailEndToEnd, FetchingAllFilesTheMailInTheInboxWithItsAttachment) {
    ASSERT_TRUE(ConnectWithMail());
    Frame().Action(cmd::FetchMail)->trigger();
    EXPECT_EQ(Mailbox()->Entries().size(), 1u) << "the 'M' message stays on the server list";
    // The mail waits in the download list, paused until timer 2 restarts it after connecting.
    CDloadDoc& downloads = *static_cast<ServiceWindows*>(run->Windows())->Downloads().Document();
    // Five messages were listed and one stays, which leaves four to download.
    ASSERT_EQ(downloads.Items().size(), 4u);
    EXPECT_EQ(downloads.Items().front()->section, DloadSection::Mail);
    EXPECT_TRUE(Mailbox()->Rows(MailboxFolder::Inbox).empty());
    // Restarted by hand, so the test does not depend on the timer.
    static_cast<ServiceWindows*>(run->Windows())->Downloads().Restart();
    ASSERT_TRUE(WaitUntil([&] { return Mailbox()->Rows(MailboxFolder::Inbox).size() == 4; }, 10000));
    EXPECT_TRUE(WaitUntil([&] { return downloads.Items().empty(); }));
    EXPECT_EQ(MailOf("demo").size(), 1u) << "fetched mail leaves the server's box";
    EXPECT_TRUE(std::filesystem::exists(directories.ClientPath("\\DLOAD\\PROGRAMMA.TXT")));
    const std::vector<MailRow> inbox = Mailbox()->Rows(MailboxFolder::Inbox);
    EXPECT_EQ(inbox[1].icon, 124u) << "the mail with the attachment keeps kind A";
}

TEST_F(MailEndToEnd, WrittenOfflineKeptInTheOutboxAndSentAfterConnecting) {
    ASSERT_TRUE(started.ok && frameStarted);
    Frame().Action(cmd::ComposeMail)->trigger();
    ASSERT_EQ(MessageViews().size(), 1u);
    CMailMessageView* compose = MessageViews()[0];
    compose->RecipientField()->setText(QStringLiteral("demo2"));
    compose->SubjectField()->setText(QStringLiteral("Scritto fuori linea"));
    compose->TextPane()->setPlainText(QStringLiteral("Ciao da demo.\n"));
    // The answer has to be queued before OnSend, which asks its question while it runs.
    prompts.answers.push_back(PromptAnswer::Yes);
    compose->OnSend();
    // The message window is gone from here on, so compose must not be used again.
    ASSERT_TRUE(WaitUntil([&] { return MessageViews().empty(); }));
    ASSERT_EQ(Mailbox()->Rows(MailboxFolder::Outbox).size(), 1u);

    ASSERT_TRUE(ConnectWithMail());
    Frame().Action(cmd::SendOutboxes)->trigger();
    ASSERT_TRUE(WaitUntil([&] { return Mailbox()->Rows(MailboxFolder::Outbox).empty(); }));
    // An empty outbox on the client does not yet mean the server has filed the mail, hence a
    // second wait on the other end.
    ASSERT_TRUE(WaitUntil([&] { return !MailOf("demo2").empty(); }));
    EXPECT_EQ(MailOf("demo2").back().subject, "Scritto fuori linea");
    // The line end typed as \n arrives as \r\n.
    EXPECT_EQ(MailOf("demo2").back().body, "Ciao da demo.\r\n");
    // The message's file outlives the sending, although the outbox no longer has a row for it.
    EXPECT_TRUE(std::filesystem::exists(directories.ClientPath("\\outbox\\00000000.MAI")));
}

} // namespace
} // namespace vnt::testing
