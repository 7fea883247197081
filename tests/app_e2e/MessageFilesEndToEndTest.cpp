/*
 * Checks the composed client, with its dialogs and dial-up commands attached, on mail and forum
 * messages kept as files: opening them from disk, listing them in the mailbox and sending them
 * from the outboxes. It also verifies that the menu and toolbar commands have something to handle
 * them. Handlers for modal dialogs are registered on the ModalDriver before the call that opens
 * the dialog, because that call returns only after the dialog has closed. The sending test stops
 * and resumes the loopback service through the fixture's serving flag, so that it can look at
 * messages still in flight.
 */
#include <QLineEdit>
#include <QPlainTextEdit>

#include <fstream>
#include <set>

#include "AppLoopbackFixture.h"
#include "ModalDriver.h"
#include "OfflineForumMessage.h"
#include "app/MenuLayout.h"
#include "client/DialUpClient.h"
#include "client/DialogsClient.h"
#include "forum/OForumMessage.h"
#include "forum/ui/CForumMessageDlg.h"
#include "forum/ui/ForumRegistration.h"
#include "mail/CMailDoc.h"
#include "mail/OMailMessage.h"
#include "mail/ui/CMailMessageView.h"
#include "mail/ui/MailRegistration.h"
#include "platform/CommandIds.h"
#include "platform/WindowMessages.h"
#include "support/ScriptedPrompts.h"
#include "viewers/ui/ViewerRegistration.h"
#include "widgets/ui/CPictureButton.h"

namespace vnt::testing {
namespace {

using vnt::test::WaitUntil;

// The client with every window kind, the dialogs and the dial-up commands on
// the frame's route, as the program composes it.
class MessageFilesEndToEnd : public AppLoopbackFixture {
protected:
    MessageFilesEndToEnd()
        : AppLoopbackFixture(true,
                             [](const Directories& folders) {
                                 // Handed to the base as a callback because the body of this
                                 // constructor runs only after the base has been fully
                                 // constructed.
                                 std::filesystem::create_directories(folders.ClientDirectory() / "outbox");
                             }),
          dialUpClient(directories, settings, dialogPrompts, queue),
          dialogs(directories, settings, dialogPrompts, dialUpClient.Access()) {
        // Attached here and not in the initialisers, since both objects and the base's run must
        // exist first.
        dialUpClient.Attach(*run);
        dialogs.Attach(*run);
    }
    // Members are destroyed before the base class, so without this reset the base's run would
    // outlive the dialUpClient and dialogs attached to it.
    ~MessageFilesEndToEnd() override { run.reset(); }

    ServiceWindows& Windows() { return *static_cast<ServiceWindows*>(run->Windows()); }

    static OForumMessage ForumMessage() { return OfflineForumMessage("In partenza", 4001); }

    // Members are initialised in the order of declaration: dialUpClient takes dialogPrompts, and
    // dialogs takes both, so these three must keep their order. The prompts are separate from the
    // fixture's, so checks on prompts.shown do not see what these two clients ask.
    ScriptedPrompts dialogPrompts;
    DialUpClient dialUpClient;
    DialogsClient dialogs;
    ModalDriver driver;
};

TEST_F(MessageFilesEndToEnd, EveryMenuAndToolbarCommandHasItsWindow) {
    ASSERT_TRUE(started.ok && frameStarted);
    // The frame runs these itself.
    const std::set<std::uint32_t> ownedByTheFrame = {cmd::Connect,     cmd::Disconnect,    cmd::Exit,
                                                     cmd::ViewToolbar, cmd::ViewStatusBar, cmd::Cascade,
                                                     cmd::Tile,        cmd::ArrangeIcons,  cmd::About};
    std::vector<std::uint32_t> commands;
    ForEachMenuCommand(MainMenu(), [&commands](std::uint32_t id) { commands.push_back(id); });
    for (std::uint32_t id : ToolbarSlots())
        if (id != 0)
            commands.push_back(id);
    commands.push_back(cmd::RegisterUser); // no menu item: the first start sends it
    for (std::uint32_t id : commands) {
        if (ownedByTheFrame.count(id))
            continue;
        // EXPECT with the id as its message lets the loop go on, so one run names every command
        // that lacks a handler or is disabled.
        EXPECT_TRUE(Core().IsClaimed(id)) << id;
        EXPECT_TRUE(Core().IsCommandEnabled(id)) << id;
    }
}

TEST_F(MessageFilesEndToEnd, OpenedMailAndForumFilesShowReadOnlyInTheirWindows) {
    ASSERT_TRUE(started.ok && frameStarted);
    OMailMessage mail;
    mail.sender = "demo2";
    mail.recipient = "demo";
    mail.subject = "Saluti";
    mail.text = "Ciao.\r\n";
    const std::string mailPath = (folder.Path() / "saluti.mai").string();
    ASSERT_TRUE(mail.SaveToFile(mailPath, prompts));
    const std::string forumPath = (folder.Path() / "vacanze.MSG").string();
    ASSERT_TRUE(WriteForumMessageFile(forumPath, ForumMessage()));

    Windows().Viewers().OpenPath(mailPath);
    ASSERT_EQ(Windows().Mail().MessageViews().size(), 1u);
    CMailMessageView* view = Windows().Mail().MessageViews()[0];
    EXPECT_EQ(view->Mode(), MailMode::Stored);
    EXPECT_EQ(view->SubjectField()->text(), QStringLiteral("Saluti"));
    EXPECT_TRUE(view->SubjectField()->isReadOnly());

    QString subject;
    // Both flags start at the opposite of the expected result, so the checks fail if the handler
    // never ran.
    bool readOnly = false;
    bool sendShown = true;
    // Registered before OpenPath, which returns after the dialog has been rejected; the results
    // can therefore be checked on the next line without waiting. Dialogs of another class are left
    // alone.
    driver.On("", [&](QWidget& dialog) {
        auto* message = qobject_cast<CForumMessageDlg*>(&dialog);
        if (!message)
            return;
        subject = message->SubjectEdit()->text();
        readOnly = message->TextEdit()->isReadOnly();
        sendShown = message->SendButton()->isVisibleTo(message);
        message->reject();
    });
    Windows().Viewers().OpenPath(forumPath);
    EXPECT_EQ(subject, QStringLiteral("In partenza"));
    EXPECT_TRUE(readOnly);
    EXPECT_FALSE(sendShown);

    // A damaged forum file says so and opens nothing.
    const std::string damaged = (folder.Path() / "rotto.msg").string();
    // The literal is split because a hex escape takes in all hex digits that follow, and a and b
    // are such digits: joined, they would become part of the escape. The temporary stream closes
    // at the end of the statement, so the file is complete before it is opened.
    std::ofstream(damaged) << "\x05"
                           << "ab";
    // Emptied so that the subject left by the good file is not mistaken for a dialog opened by the
    // damaged one.
    subject.clear();
    Windows().Viewers().OpenPath(damaged);
    EXPECT_TRUE(subject.isEmpty());
    ASSERT_FALSE(prompts.shown.empty());
    EXPECT_EQ(prompts.shown.back().text, "Impossibile aprire il file.");
}

TEST_F(MessageFilesEndToEnd, MailboxForumOutboxEntryOpensInTheForumDialog) {
    ASSERT_TRUE(started.ok && frameStarted);
    ASSERT_TRUE(Windows().Forums().Outbox().Save(ForumMessage()));
    CMailDoc* mailbox = Windows().Mail().Mailbox();
    ASSERT_NE(mailbox, nullptr);
    // A file the forum cannot read is not listed.
    std::ofstream(directories.ClientDirectory() / "outbox" / "00000007.MSG") << "\x09"
                                                                             << "troppo";
    // The folder now holds two files, and only the readable one becomes a row. Its text joins
    // recipient, date and subject with tabs.
    const std::vector<MailRow> rows = mailbox->Rows(MailboxFolder::ForumOutbox);
    ASSERT_EQ(rows.size(), 1u) << "the forum and the mailbox see one outbox folder";
    EXPECT_EQ(rows[0].text, "tutti\t05/01/27\tIn partenza");
    EXPECT_EQ(rows[0].number, 1u);
    EXPECT_EQ(rows[0].icon, 126u);
    QString subject;
    driver.On("", [&](QWidget& dialog) {
        if (auto* message = qobject_cast<CForumMessageDlg*>(&dialog)) {
            subject = message->SubjectEdit()->text();
            message->reject();
        }
    });
    mailbox->Open(MailboxFolder::ForumOutbox, rows[0]);
    EXPECT_EQ(subject, QStringLiteral("In partenza"));
    EXPECT_TRUE(prompts.shown.empty());
}

// "Invia posta in casella" with two forum messages and two mails queued:
// each chain sends one message per completion, a progress notice moves
// neither, and the forum outbox list of the mailbox follows each completion.
TEST_F(MessageFilesEndToEnd, BothOutboxChainsSendOneMessagePerCompletion) {
    ASSERT_TRUE(started.ok && frameStarted);
    ASSERT_TRUE(Connect("varneta"));
    // Taken as a baseline, so the final check asks for two more mails and does not depend on what
    // was already waiting for this user.
    const std::size_t waitingBefore = server->Mail().Waiting("demo2").size();
    OForumMessage forum = ForumMessage();
    ASSERT_TRUE(Windows().Forums().Outbox().Save(forum));
    forum.subject = "Secondo in partenza";
    ASSERT_TRUE(Windows().Forums().Outbox().Save(forum));
    CMailDoc* mailbox = Windows().Mail().Mailbox();
    ASSERT_NE(mailbox, nullptr);
    for (const char* subject : {"Prima", "Seconda"}) {
        OMailMessage mail;
        mail.recipient = "demo2";
        mail.created = "05/01/27 10:00";
        mail.subject = subject;
        ASSERT_TRUE(mailbox->AddToOutbox(mail));
    }

    serving = false; // nothing completes yet
    Frame().Action(cmd::SendOutboxes)->trigger();
    // One command starts both chains, and with the service halted each stays on its first message,
    // which makes that state observable.
    ASSERT_TRUE(Windows().Forums().OutboxSender().InFlight().has_value());
    ASSERT_TRUE(mailbox->SendingMail().has_value());
    // Copies, not references, so the later comparison is with the message that was in flight
    // before the notice.
    const std::filesystem::path firstForum = *Windows().Forums().OutboxSender().InFlight();
    const std::uint32_t firstMail = *mailbox->SendingMail();
    // A progress notice of the forum chain moves nothing (the mail's: in the mailbox's tests).
    queue.Post(Core().Handle(), msg::ForumOutboxChain, 50, 1);
    // The posted notice is delivered only when events are processed; without this call the checks
    // below would pass without testing it.
    QApplication::processEvents();
    EXPECT_EQ(*Windows().Forums().OutboxSender().InFlight(), firstForum);
    EXPECT_EQ(*mailbox->SendingMail(), firstMail);
    // Both entries are still listed, although one of them is being sent: an entry leaves its
    // outbox on completion, not when sending begins.
    EXPECT_EQ(Windows().Forums().Outbox().Files().size(), 2u);
    EXPECT_EQ(mailbox->Rows(MailboxFolder::Outbox).size(), 2u);

    serving = true;
    ASSERT_TRUE(WaitUntil(
        [&] {
            return Windows().Forums().Outbox().Files().empty() &&
                   mailbox->Rows(MailboxFolder::Outbox).empty();
        },
        20000));
    EXPECT_TRUE(mailbox->Rows(MailboxFolder::ForumOutbox).empty());
    // The last completion can come as the service files the mail.
    EXPECT_TRUE(WaitUntil([&] { return server->Mail().Waiting("demo2").size() == waitingBefore + 2; }));
    auto statement = server->Content().Database().Prepare(
        "SELECT count(*) FROM forum_messages WHERE subject IN ('In partenza', 'Secondo in partenza')");
    ASSERT_TRUE(statement.Ok() && statement.Step());
    // The two subjects are counted together, so a message sent twice would give 3 and a lost one
    // 1.
    EXPECT_EQ(statement.Int(0), 2) << "each sent once";
}

} // namespace
} // namespace vnt::testing
