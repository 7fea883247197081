/*
 * Queues a mail, a forum message and a download in the client and then sends or removes them
 * through the activity window's own buttons. The helpers find a row by its title, refresh the
 * window before reading it and select the row before a button is clicked. The first test goes from
 * waiting to failed while offline, then to sending and sent once connected, and confirms the
 * result on the server and on disk. The other two remove a queued item and check that its stored
 * copy goes too. The queueing helpers run before the window is opened, and a mail has to be queued
 * before a forum message.
 */
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include "AppLoopbackFixture.h"
#include "OfflineForumMessage.h"
#include "app/ui/ActivityRegistration.h"
#include "app/ui/CActivityWindow.h"
#include "app/ui/WindowListMenu.h"
#include "download/CDloadDoc.h"
#include "download/ui/DownloadRegistration.h"
#include "forum/ui/ForumRegistration.h"
#include "mail/CMailDoc.h"
#include "mail/ui/CMailMessageView.h"
#include "mail/ui/CWordWrapEditView.h"
#include "mail/ui/MailRegistration.h"
#include "platform/CommandIds.h"
#include "platform/qt/QtText.h"

namespace vnt::testing {
namespace {

using vnt::test::WaitUntil;

// A mail, a forum message and a download queued while offline, seen and
// sent from "Attività".
class ActivityEndToEnd : public AppLoopbackFixture {
protected:
    // Passing true gives the client its real service windows and script executor. The base
    // constructor has already started the client when this body runs, so the settings are changed
    // after the start but before any test connects.
    ActivityEndToEnd() : AppLoopbackFixture(true) {
        // The window's buttons send, not timer 2 after connecting.
        MailPreferences mail = settings.CurrentMailPreferences();
        // Only this field is changed in a copy of the current preferences, so applying it leaves
        // the others as they were.
        mail.sendOutboxAtStart = false;
        settings.ApplyMailPreferences(mail);
        settings.SetDownloadRestart(false);
    }

    // The cast holds because the constructor asked for service windows, which makes the factory of
    // that class the one in use.
    ServiceWindows& Windows() { return *static_cast<ServiceWindows*>(run->Windows()); }
    // Opens the window by its menu entry, as a user would, and gives null if there is no menu or
    // no window came of it. findChild also finds hidden windows, so visibility is checked
    // separately by the caller.
    CActivityWindow* OpenActivity() {
        QMenu* windowMenu = WindowMenuOf(Frame());
        if (!windowMenu)
            return nullptr;
        // actions() returns a list of its own, so the loop is not disturbed if triggering an entry
        // changes the menu.
        for (QAction* action : windowMenu->actions())
            if (action->text() == ToQString(ActivityRegistration::MenuText))
                action->trigger();
        return Frame().findChild<CActivityWindow*>();
    }
    // Refreshes first, so the answer reflects the queues as they are now. The title is in column
    // 1, and -1 means that no row has it. A row number should be used at once, since the next
    // refresh may move the rows.
    int RowOf(CActivityWindow& window, const QString& title) {
        window.Refresh();
        for (int row = 0; row < window.List()->topLevelItemCount(); ++row)
            if (window.List()->topLevelItem(row)->text(1) == title)
                return row;
        return -1;
    }
    // An absent row gives an empty string, which equals none of the states the tests expect, so a
    // vanished item cannot pass for one in a given state.
    QString StateOf(CActivityWindow& window, const QString& title) {
        const int row = RowOf(window, title);
        return row < 0 ? QString() : window.List()->topLevelItem(row)->text(2);
    }
    // The buttons work on the current row, so it is selected before the click. The title has to be
    // in the list: for a missing one RowOf gives -1 and no row would be selected.
    void Press(CActivityWindow& window, const QString& title, QPushButton* button) {
        window.List()->setCurrentItem(window.List()->topLevelItem(RowOf(window, title)));
        button->click();
    }
    void QueueOfflineMail() {
        Frame().Action(cmd::ComposeMail)->trigger();
        // The view at index 0 is taken to be the new composer, which is right only if no other
        // message window is open.
        ASSERT_EQ(Windows().Mail().MessageViews().size(), 1u);
        CMailMessageView* compose = Windows().Mail().MessageViews()[0];
        compose->RecipientField()->setText(QStringLiteral("demo2"));
        compose->SubjectField()->setText(QStringLiteral("In coda"));
        compose->TextPane()->setPlainText(QStringLiteral("Ciao.\n"));
        // Sending while offline asks a question, so the answer must be waiting before OnSend is
        // called.
        prompts.answers.push_back(PromptAnswer::Yes);
        compose->OnSend();
        // The composer closes by itself after sending, so the pointer to it must not be used from
        // here on.
        ASSERT_TRUE(WaitUntil([&] { return Windows().Mail().MessageViews().empty(); }));
    }
    // As the forum message dialog stores a message written while offline.
    void QueueOfflineForumMessage() {
        ASSERT_TRUE(Windows().Forums().Outbox().Save(OfflineForumMessage("Appunti di viaggio", ForumId())));
    }
    std::string Query(const std::string& sql) {
        auto statement = server->Content().Database().Prepare(sql);
        return statement.Ok() && statement.Step() ? statement.Text(0) : std::string("<none>");
    }
    // The id is read from the server's own database and so need not be fixed in the test. A
    // missing forum gives 0.
    std::uint32_t ForumId() {
        auto statement = server->Content().Database().Prepare("SELECT id FROM forums WHERE name = 'VACANZE'");
        return statement.Ok() && statement.Step() ? static_cast<std::uint32_t>(statement.Int(0)) : 0;
    }
};

// These must match column 1 of the window exactly. For the mail, the recipient "demo2" and the
// subject "In coda" set by the helper become "demo2: In coda".
const QString MailTitle = QStringLiteral("demo2: In coda");
const QString DownloadTitle = QStringLiteral("piccolo.bin (1 KB)");
const QString ForumTitle = QStringLiteral("VACANZE - tutti: Appunti di viaggio");

TEST_F(ActivityEndToEnd, QueuedWhileOfflineFailsToSendThenEmptiesAfterConnecting) {
    // A constructor cannot use fatal assertions, so the fixture only records how its start went
    // and each test checks it first.
    ASSERT_TRUE(started.ok && frameStarted);
    QueueOfflineMail();
    QueueOfflineForumMessage();
    // As the library's "PICCOLO" button adds it.
    Windows().Downloads().Document()->AddItem(901, "piccolo.bin", dload::OriginOfferedFile, 1);

    CActivityWindow* window = OpenActivity();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->List()->topLevelItemCount(), 3);
    for (const QString& title : {MailTitle, ForumTitle, DownloadTitle})
        EXPECT_EQ(StateOf(*window, title), QStringLiteral("In attesa")) << title.toStdString();

    // The download is left out and so stays waiting, which is why it is later started with the
    // send button while these two use retry.
    for (const QString& title : {MailTitle, ForumTitle}) {
        Press(*window, title, window->SendButton());
        // Read without a wait: offline, the failure must be known as soon as the click returns.
        EXPECT_EQ(StateOf(*window, title), QStringLiteral("Non riuscito"));
        EXPECT_EQ(window->List()->topLevelItem(RowOf(*window, title))->text(3),
                  QStringLiteral("Non sei collegato al servizio"));
    }

    ASSERT_TRUE(Connect("varneta"));
    // The service holds its answers: the mail and the forum message are on their way.
    serving = false;
    Press(*window, MailTitle, window->RetryButton());
    Press(*window, ForumTitle, window->RetryButton());
    EXPECT_EQ(StateOf(*window, MailTitle), QStringLiteral("In invio"));
    EXPECT_EQ(StateOf(*window, ForumTitle), QStringLiteral("In invio"));
    // Has to be set again before the wait below, because the pump does not run the server while it
    // is false and no item could finish.
    serving = true;
    Press(*window, DownloadTitle, window->SendButton());
    ASSERT_TRUE(WaitUntil(
        [&] {
            // StateOf refreshes the window at each poll, so the three states are current. They
            // must hold together in one poll.
            return StateOf(*window, MailTitle) == QStringLiteral("Inviato") &&
                   StateOf(*window, ForumTitle) == QStringLiteral("Inviato") &&
                   StateOf(*window, DownloadTitle) == QStringLiteral("Inviato");
        },
        20000));
    // The window's word is not enough, so the results are looked up where they belong: the
    // recipient's waiting mail, the forum table, the client's download folder and the emptied
    // outbox.
    EXPECT_FALSE(server->Mail().Waiting("demo2").empty());
    EXPECT_EQ(Query("SELECT COUNT(*) FROM forum_messages WHERE subject = 'Appunti di viaggio'"), "1");
    EXPECT_TRUE(std::filesystem::exists(directories.ClientPath("\\DLOAD\\piccolo.bin")));
    EXPECT_TRUE(Windows().Forums().Outbox().Files().empty());
    window->ClearSentButton()->click();
    EXPECT_EQ(window->List()->topLevelItemCount(), 0);
}

TEST_F(ActivityEndToEnd, RemovingAQueuedForumMessageDeletesItsFile) {
    ASSERT_TRUE(started.ok && frameStarted);
    QueueOfflineMail(); // the outbox folder comes with the first mail
    QueueOfflineForumMessage();
    CActivityWindow* window = OpenActivity();
    ASSERT_NE(window, nullptr);
    // Proves that the row existed, so that the -1 expected after the click means removal and not a
    // title that never matched.
    ASSERT_GE(RowOf(*window, ForumTitle), 0);
    Press(*window, ForumTitle, window->RemoveButton());
    EXPECT_EQ(RowOf(*window, ForumTitle), -1);
    EXPECT_TRUE(Windows().Forums().Outbox().Files().empty());
    // The mailbox lists queued forum messages in a folder of its own, which must lose the entry
    // along with the file.
    EXPECT_TRUE(Windows().Mail().Mailbox()->Rows(MailboxFolder::ForumOutbox).empty());
}

TEST_F(ActivityEndToEnd, RemovingAQueuedMailTakesItOutOfTheMailboxOutbox) {
    ASSERT_TRUE(started.ok && frameStarted);
    QueueOfflineMail();
    CActivityWindow* window = OpenActivity();
    ASSERT_NE(window, nullptr);
    Press(*window, MailTitle, window->RemoveButton());
    // The mail was the only thing queued in this test, so the list must be empty.
    EXPECT_EQ(window->List()->topLevelItemCount(), 0);
    ASSERT_NE(Windows().Mail().Mailbox(), nullptr);
    EXPECT_TRUE(Windows().Mail().Mailbox()->Rows(MailboxFolder::Outbox).empty());
}

} // namespace
} // namespace vnt::testing
