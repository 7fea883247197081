/*
 * Drives the client's forum windows against a loopback service and checks both what the widgets
 * show and what the service's database holds. Every test connects, opens the same forum through a
 * script command and then calls the pages directly. A modal dialog holds up the code that opened
 * it, so the steps that play the user are queued on a ModalPlayer beforehand, in the order in
 * which the dialogs will appear. Results that arrive through the service are awaited with
 * WaitUntil, while files written locally are checked at once. The fixture's list of shown prompts
 * reveals a message box that nobody expected.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <deque>

#include "AppLoopbackFixture.h"
#include "core/ForumStore.h"
#include "forms/run/ScriptExecutor.h"
#include "forum/CForumDoc.h"
#include "forum/ForumOutbox.h"
#include "forum/store/OfflineReaderModel.h"
#include "forum/store/ui/COfflineReader.h"
#include "forum/store/ui/OfflineReaderRegistration.h"
#include "forum/ui/CForumItemsPage.h"
#include "forum/ui/CForumMessageDlg.h"
#include "forum/ui/CForumMsg.h"
#include "forum/ui/CForumOptions.h"
#include "forum/ui/CForumView.h"
#include "forum/ui/ForumDialogs.h"
#include "forum/ui/ForumRegistration.h"
#include "mail/AddressBook.h"
#include "mail/ui/CAddressBookDialog.h"
#include "platform/CommandIds.h"
#include "platform/qt/QtText.h"
#include "platform_qt/ModalPlayer.h"
#include "storage/ExternalReaders.h"
#include "widgets/ui/COutlineListBox.h"
#include "widgets/ui/CPictureButton.h"
#include "widgets/ui/CPictureListBox.h"

namespace vnt::testing {
namespace {

using vnt::test::As;
using vnt::test::ModalPlayer;
using vnt::test::WaitUntil;

class ForumEndToEnd : public AppLoopbackFixture {
protected:
    ForumEndToEnd() : AppLoopbackFixture(true) {
        std::filesystem::create_directories(directories.ClientDirectory() / "OUTBOX");
    }
    // The body of this destructor runs before the base class is torn down, so the callback is
    // already empty by then and nothing it captured can be used during the teardown.
    ~ForumEndToEnd() override { beforeServe = {}; }

    // The cast is unchecked: it relies on the fixture having composed the client with
    // ServiceWindows.
    ServiceWindows& Windows() { return *static_cast<ServiceWindows*>(run->Windows()); }
    ForumRegistration& Forums() { return Windows().Forums(); }
    // Null while no forum document is open, or when its first view is of another type. Messages()
    // passes that null on, so tests dereference either one only after ConnectAndOpenViaggi has
    // returned true.
    CForumView* ForumView() {
        CDocument* forum = Forums().Template().FirstDocument();
        return forum ? dynamic_cast<CForumView*>(forum->FirstView()) : nullptr;
    }
    CForumMsg* Messages() { return ForumView() ? ForumView()->MessagesPage() : nullptr; }

    // Leaves the client connected with the forum open and two rows in its message list. It returns
    // false instead of asserting, because a failed ASSERT would leave only this helper and the
    // test would run on; callers wrap it in ASSERT_TRUE.
    bool ConnectAndOpenViaggi(ModalPlayer& player) {
        if (!started.ok || !frameStarted || !Connect("varneta"))
            return false;
        // The start-up script first, so the forum's script does not wait behind it.
        if (!WaitUntil([&] { return Windows().Rooms().FindRoomByName("MAIN_FORM") != nullptr; }))
            return false;
        // Queued before the command, since the dialog with the conditions comes up while the forum
        // is opening. A step returns false when the modal it is given is not the type it expects.
        player.Then([](QWidget& modal) {
            auto* conditions = As<CForumParticipationDlg>(modal);
            if (conditions)
                conditions->accept();
            return conditions != nullptr;
        });
        Windows().Executor().ExecuteCommands("GO VACANZE");
        // Messages() is tested first because it is null until the view exists. The two rows are
        // the threads alone; replies are not listed yet.
        return WaitUntil([&] { return Messages() && Messages()->List()->GetCount() == 2; }, 10000);
    }
    // Returns -1 when the statement yields no row, a value that no count(*) can produce, so a
    // failed query cannot pass for an empty result.
    std::int64_t Count(const std::string& sql) {
        auto statement = server->Content().Database().Prepare(sql);
        return statement.Step() ? statement.Int(0) : -1;
    }
    std::size_t OutboxSize() { return Forums().Outbox().Files().size(); }

    // What the dialog showed of the message read.
    struct ShownMessage {
        std::string text;
        // Starts at a mode that no test expects to read back, so a dialog that was never played
        // does not look like a message opened for reading.
        ForumMessageMode mode = ForumMessageMode::Compose;
    };
    // Plays the user at the next message dialog: the answer button, the
    // answer written and sent, then the message's dialog closed.
    static void AnswerInTheDialog(ModalPlayer& player, ShownMessage& shown, QString answer) {
        // The steps run after this helper has returned. They therefore write to the caller's
        // ShownMessage, which must outlive them, and the second step keeps its own copy of the
        // answer.
        player.Then([&shown](QWidget& modal) {
            auto* dialog = As<CForumMessageDlg>(modal);
            if (!dialog)
                return false;
            shown.text = FromQString(dialog->TextEdit()->toPlainText());
            shown.mode = dialog->mode;
            // The click opens a second modal dialog, which would otherwise run nested inside this
            // step. The zero timer lets the step return first, and having the dialog as context
            // cancels the click if the dialog is destroyed before then.
            QTimer::singleShot(0, dialog, [dialog] { dialog->ReplyButton()->click(); });
            return true;
        });
        player.Then([answer](QWidget& modal) {
            auto* reply = As<CForumMessageDlg>(modal);
            // Both dialogs have the same class, so the mode is what tells the answer being written
            // from the message being read.
            if (!reply || reply->mode != ForumMessageMode::Reply)
                return false;
            reply->TextEdit()->setPlainText(answer);
            reply->SendButton()->click();
            return true;
        });
        // Once the answer is sent its dialog is gone and the first one is the active modal again,
        // which is why a third step is needed to close it.
        player.Then([](QWidget& modal) {
            auto* dialog = As<CForumMessageDlg>(modal);
            if (dialog)
                dialog->reject();
            return dialog != nullptr;
        });
    }

    std::filesystem::path StoreFile() { return directories.ClientPath("FORUMMSG.STG"); }
    // "Scarica tutti" on the messages page of the open area; true when the
    // progress dialog ended by itself.
    bool DownloadArea() {
        bool stuck = false;
        // DownloadAll keeps control while its progress dialog is up, so only a timer running in
        // the dialog's own event loop can end a download that hangs. After 20 seconds it rejects
        // the dialog and the result is false. On a normal return the timer is destroyed with this
        // scope and cannot fire later.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&stuck] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                stuck = true;
                dialog->reject();
            }
        });
        guard.start(20000);
        Messages()->DownloadAll();
        return !stuck;
    }
    bool Enabled(std::uint32_t command) {
        // The action's enabled state is refreshed by the idle update, so reading it without this
        // call could give the state from before the last connect, disconnect or close.
        Core().UpdateIdle();
        return Frame().Action(command)->isEnabled();
    }
    OfflineReaderRegistration& OfflineReader() { return Windows().OfflineReader(); }
    COfflineReader* ReaderView() {
        CDocument* reader = OfflineReader().Template().FirstDocument();
        return reader ? dynamic_cast<COfflineReader*>(reader->FirstView()) : nullptr;
    }
};

TEST_F(ForumEndToEnd, OpenReadAThreadAndReply) {
    ModalPlayer player;
    ASSERT_TRUE(ConnectAndOpenViaggi(player));
    CForumView& view = *ForumView();
    EXPECT_EQ(view.TabCount(), 4);
    EXPECT_EQ(view.GetDocument()->GetTitle(), "Viaggi e vacanze - Italia");
    EXPECT_EQ(view.FilesPage()->List()->GetCount(), 2);
    EXPECT_EQ(view.DocumentsPage()->List()->GetCount(), 1);
    // The label counts the replies too, so it reads 5 while the list still shows its 2 threads.
    EXPECT_EQ(Messages()->CountLabel()->text(), QStringLiteral("5"));
    EXPECT_EQ(Count("SELECT count(*) FROM forum_visits WHERE user = 'demo' AND forum = 4001"), 1)
        << "JOIN and ADDVISIT";

    // The thread's replies come on a double click, below their thread.
    Messages()->OnDoubleClick(0);
    // Two threads plus the three replies of the first make five rows. The replies follow their
    // thread at index 0, which puts 102 at index 1.
    ASSERT_TRUE(WaitUntil([&] { return Messages()->List()->GetCount() == 5; }));
    EXPECT_EQ(Messages()->List()->GetItem(1)->Number(), 102u);

    // Read 102, answer it from the dialog, then close the dialog.
    ShownMessage shown;
    AnswerInTheDialog(player, shown, QStringLiteral("Prenotato, grazie!"));
    Messages()->List()->SetCurSel(1);
    Messages()->ReadSelected();
    ASSERT_TRUE(WaitUntil([&] { return player.Done(); }));
    EXPECT_EQ(shown.text, "Il rifugio Contrin, ma prenota presto.");
    // The dialogs close before the service has necessarily stored the answer, hence a second wait.
    // The parent is the message answered, 102, while the thread stays that of the opening message,
    // 101.
    ASSERT_TRUE(WaitUntil([&] {
        return Count("SELECT count(*) FROM forum_messages WHERE sender = 'demo' AND parent = 102 AND thread "
                     "= 101 "
                     "AND subject = 'RE: Dolomiti in agosto' AND text = 'Prenotato, grazie!'") == 1;
    }));

    // The reply is addressed to the author of 102, who sees it in the thread.
    vntd::ForumStore forums(server->Content().Database());
    bool seen = false;
    for (const vntd::ForumMessage& m : forums.Replies(101, "lbianchi"))
        seen = seen || (m.sender == "demo" && m.parent == 102);
    EXPECT_TRUE(seen);
    // The text after << is evaluated only when the expectation fails, that is when the list has an
    // entry, so front() is not called on an empty list.
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shown.front().text;
}

TEST_F(ForumEndToEnd, MessageWrittenOfflineWaitsInTheOutboxAndLeavesOnceSent) {
    ModalPlayer player;
    ASSERT_TRUE(ConnectAndOpenViaggi(player));
    Core().DisconnectFromService();
    ASSERT_FALSE(Channel().IsConnected());

    player.Then([](QWidget& modal) {
        auto* dialog = As<CForumMessageDlg>(modal);
        if (!dialog)
            return false;
        dialog->SubjectEdit()->setText(QStringLiteral("Scritto senza linea"));
        dialog->TextEdit()->setPlainText(QStringLiteral("Parto domani."));
        dialog->SendButton()->click();
        return true;
    });
    Messages()->NewMessage();
    // NewMessage returns once its dialog has closed, so the step must already have been played and
    // no wait is needed.
    ASSERT_TRUE(player.Done());
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shown.front().text;
    ASSERT_EQ(OutboxSize(), 1u) << Forums().Outbox().Folder();
    const ForumMessageRead kept = ReadForumMessageFile(Forums().Outbox().Files().front());
    ASSERT_TRUE(kept.message);
    // The step filled in only subject and text. The recipient and the forum and area numbers
    // checked here come from the page the message was started on, even without a connection.
    EXPECT_EQ(kept.message->recipient, "tutti");
    EXPECT_EQ(kept.message->forumId, 4001u);
    EXPECT_EQ(kept.message->areaNumber, 1);
    EXPECT_EQ(kept.message->area, "Italia");

    ASSERT_TRUE(Connect("varneta"));
    Frame().Action(cmd::SendOutboxes)->trigger();
    ASSERT_TRUE(WaitUntil([&] { return OutboxSize() == 0; }));
    // An empty outbox shows only that the client let go of the file; the row in the database shows
    // that the message arrived with its area, and with parent 0 as a new thread.
    EXPECT_TRUE(WaitUntil([&] {
        return Count("SELECT count(*) FROM forum_messages WHERE subject = 'Scritto senza linea' AND sender = "
                     "'demo' "
                     "AND area = 1 AND parent = 0 AND text = 'Parto domani.'") == 1;
    }));
}

TEST_F(ForumEndToEnd, DownloadingAnAreaTwiceStoresItOnceInAFileOlefileListsAsWeDo) {
    ModalPlayer player;
    ASSERT_TRUE(ConnectAndOpenViaggi(player));
    ASSERT_TRUE(DownloadArea());
    ASSERT_TRUE(std::filesystem::exists(StoreFile()));
    // Kept as the reference for two comparisons: with the listing olefile makes of the same file,
    // and with our own listing after the second download.
    const std::string ours = test::ComparableLines(test::ListingOf(StoreFile()));
    const test::CommandOutput olefile = test::OlefileLines(StoreFile());
    ASSERT_EQ(olefile.status, 0) << olefile.text;
    EXPECT_EQ(olefile.text, ours);
    // The root and forum indexes, the area's index and its five messages.
    for (const char* element :
         {"stream\t/Index\t", "storage\t/Viaggi e vacanze\n", "stream\t/Viaggi e vacanze/Index\t",
          "storage\t/Viaggi e vacanze/Italia\n", "stream\t/Viaggi e vacanze/Italia/Index\tsize=1540\t",
          "stream\t/Viaggi e vacanze/Italia/101\t", "stream\t/Viaggi e vacanze/Italia/105\t"})
        EXPECT_NE(ours.find(element), std::string::npos) << element << " in\n" << ours;

    ASSERT_TRUE(DownloadArea());
    EXPECT_EQ(test::ComparableLines(test::ListingOf(StoreFile())), ours) << "each message stored once";
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shown.front().text;
}

TEST_F(ForumEndToEnd, OfflineReaderShowsTheDownloadInTheDialogAndKeepsCompressionAway) {
    ModalPlayer player;
    ASSERT_TRUE(ConnectAndOpenViaggi(player));
    ASSERT_TRUE(DownloadArea());
    EXPECT_FALSE(Enabled(cmd::ReadDownloadedMessages)) << "only offline";
    EXPECT_TRUE(Enabled(cmd::CompressMessageFile));
    Core().DisconnectFromService();
    // Asserted because triggering a disabled action does nothing, and the test would then fail
    // further on for a less obvious reason.
    ASSERT_TRUE(Enabled(cmd::ReadDownloadedMessages));

    Frame().Action(cmd::ReadDownloadedMessages)->trigger();
    ASSERT_NE(ReaderView(), nullptr);
    COfflineReader& reader = *ReaderView();
    EXPECT_FALSE(Enabled(cmd::CompressMessageFile)) << "the reader holds the file";
    EXPECT_EQ(reader.ForumList()->currentText(), QStringLiteral("Viaggi e vacanze"));
    EXPECT_EQ(reader.AreaList()->currentText(), QStringLiteral("Italia"));
    EXPECT_EQ(reader.Count()->text(), QStringLiteral("5"));
    ASSERT_EQ(reader.MessageList()->GetItem(0)->Number(), 101u);

    // Read the thread's first reply in the forum message dialog and answer it: offline, to the outbox.
    ShownMessage shown;
    AnswerInTheDialog(player, shown, QStringLiteral("Grazie del consiglio."));
    const int reply = reader.MessageList()->FindIndex("", 102);
    ASSERT_GE(reply, 0);
    reader.OnDoubleClick(reply);
    ASSERT_TRUE(WaitUntil([&] { return player.Done(); }));
    // The mode is ReadOnline although the connection is down: the reader uses the same dialog mode
    // as the forum's own page, and the answer still ends up in the outbox.
    EXPECT_EQ(shown.mode, ForumMessageMode::ReadOnline);
    EXPECT_EQ(shown.text, "Il rifugio Contrin, ma prenota presto.");
    ASSERT_EQ(OutboxSize(), 1u);
    const ForumMessageRead kept = ReadForumMessageFile(Forums().Outbox().Files().front());
    ASSERT_TRUE(kept.message);
    EXPECT_EQ(kept.message->replyTo, 102u);
    EXPECT_EQ(kept.message->recipient, "lbianchi");
    EXPECT_EQ(kept.message->forumId, 4001u);
    EXPECT_EQ(kept.message->areaNumber, 1);
    EXPECT_EQ(kept.message->text, "Grazie del consiglio.");

    // Deleting the thread asks, and takes the thread with its direct replies.
    reader.MessageList()->SetCurSel(0);
    // The answer has to be waiting before DeleteSelected, which asks its question and acts on the
    // reply within the same call.
    prompts.answers.push_back(PromptAnswer::Yes);
    reader.DeleteSelected();
    ASSERT_FALSE(prompts.shown.empty());
    EXPECT_EQ(prompts.shown.back().text,
              "Vuoi cancellare il messaggio selezionato insieme a tutte le sue risposte?");
    EXPECT_EQ(reader.MessageList()->FindIndex("", 101), -1);
    EXPECT_EQ(reader.MessageList()->FindIndex("", 102), -1);
    EXPECT_EQ(reader.MessageList()->FindIndex("", 104), -1);
    // A reply to a reply is not a direct reply: it stays, as a thread of its own.
    EXPECT_GE(reader.MessageList()->FindIndex("", 103), 0);
    EXPECT_GE(reader.MessageList()->FindIndex("", 105), 0);
    // Of the five messages, 101 and its direct replies 102 and 104 are gone, which leaves 103 and
    // 105.
    EXPECT_EQ(reader.Count()->text(), QStringLiteral("2"));

    // "Chiudi", then the compression the reader kept away.
    reader.Button(COfflineReader::CloseId)->click();
    ASSERT_TRUE(WaitUntil([&] { return !OfflineReader().IsOpen(); }));
    ASSERT_TRUE(Enabled(cmd::CompressMessageFile));
    // The question about deleting is already in the list, so the check compares the count before
    // and after instead of expecting an empty list.
    const std::size_t boxes = prompts.shown.size();
    Frame().Action(cmd::CompressMessageFile)->trigger();
    EXPECT_EQ(prompts.shown.size(), boxes) << prompts.shown.back().text;
    OfflineReaderModel stored;
    ASSERT_TRUE(stored.Open(StoreFile()));
    EXPECT_EQ(stored.MessageCount(), 2);
    // Closed before olefile and our own listing open the same file.
    stored.Close();
    const test::CommandOutput olefile = test::OlefileLines(StoreFile());
    ASSERT_EQ(olefile.status, 0) << olefile.text;
    EXPECT_EQ(olefile.text, test::ComparableLines(test::ListingOf(StoreFile())));
}

TEST_F(ForumEndToEnd, NewMessageTakesItsRecipientFromTheMailAddressBook) {
    // This temporary is destroyed at the end of the statement, so the entry can reach the dialog
    // only through the address book file.
    AddressBook(directories.ClientPath(AddressBook::FileName), "varneta.it").Add("Luigi", "luigi@varneta.it");
    ModalPlayer player;
    ASSERT_TRUE(ConnectAndOpenViaggi(player));
    player.Then([](QWidget& modal) {
        auto* dialog = As<CForumMessageDlg>(modal);
        if (!dialog)
            return false;
        auto* book = dialog->findChild<QPushButton*>(QStringLiteral("addressBook"));
        // An EXPECT, because ASSERT needs a function returning void and this lambda returns bool.
        // The button is checked again before use, as the test goes on after a failure.
        EXPECT_TRUE(book && book->isVisibleTo(dialog));
        if (book)
            QTimer::singleShot(0, book, &QPushButton::click);
        return true;
    });
    player.Then([](QWidget& modal) {
        auto* book = As<CAddressBookDialog>(modal);
        if (!book)
            return false;
        book->List()->SetCurSel(0);
        book->OnSelect();
        return true;
    });
    QString recipient;
    bool subjectFocused = false;
    // The third step meets the message dialog again after the address book has closed. It copies
    // what it needs into locals, since the dialog is no longer there when the checks run.
    player.Then([&](QWidget& modal) {
        auto* dialog = As<CForumMessageDlg>(modal);
        if (!dialog)
            return false;
        recipient = dialog->RecipientEdit()->text();
        subjectFocused = dialog->focusWidget() == dialog->SubjectEdit();
        dialog->reject();
        return true;
    });
    Messages()->NewMessage();
    ASSERT_TRUE(player.Done());
    EXPECT_EQ(recipient, QStringLiteral("luigi"));
    EXPECT_TRUE(subjectFocused);
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shown.front().text;
}

} // namespace
} // namespace vnt::testing
