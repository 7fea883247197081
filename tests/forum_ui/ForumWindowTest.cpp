/*
 * Drives the forum windows without a server or a user: requests, message boxes and scripts are
 * recorded, and modal dialogs are answered by handlers queued beforehand. Opening a forum may run
 * the password and participation dialogs inside the call, so a test queues its handlers with
 * player.Then first and afterwards reads the commands that were sent. The tests follow a visit
 * from those dialogs through the pages and the refresh of the current area to ENDVISIT on closing.
 * The last one uses the message dialog alone, without a forum window.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "forms/RecordingSender.h"
#include "forms/model/CurrentTarget.h"
#include "forms/model/OForumInfo.h"
#include "forms/model/ScriptRunner.h"
#include "forms/script/Codes.h"
#include "forum/CForumDoc.h"
#include "forum/ui/CForumMessageDlg.h"
#include "forum/ui/CForumOptions.h"
#include "forum/ui/CForumView.h"
#include "forum/ui/ForumDialogs.h"
#include "forum/ui/ForumRegistration.h"
#include "platform/qt/MdiChildFrame.h"
#include "platform/qt/QtMessageQueue.h"
#include "platform/qt/QtText.h"
#include "platform_qt/EventLoopWait.h"
#include "platform_qt/ModalPlayer.h"
#include "platform_qt/TestApplication.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDirectory.h"
#include "widgets/ui/CPictureButton.h"

namespace vnt {
namespace {

using test::As;
using test::WaitUntil;

// Keeps each script it is handed instead of running it. The text is copied, since a string_view
// need not outlive the call.
class NoScripts final : public ScriptRunner {
public:
    void ExecuteCommands(std::string_view script) override { scripts.emplace_back(script); }
    std::vector<std::string> scripts;
};

// A forum with read rights to files, messages and documents, but no last visit, password or
// conditions. As it stands it counts as a first visit, and each test sets only the fields that its
// case depends on.
std::unique_ptr<OForumInfo> Viaggi() {
    auto info = std::make_unique<OForumInfo>();
    info->name = "VIAGGI";
    info->title = "Viaggi e vacanze";
    info->forumId = 4001;
    info->filesRight = codes::RightRead;
    info->messagesRight = codes::RightRead;
    info->documentsRight = codes::RightRead;
    return info;
}

// A forum registration over an MDI area of its own, with the requests and
// message boxes recorded and the modal dialogs played.
class ForumWindowTest : public ::testing::Test {
protected:
    ForumWindowTest() {
        std::filesystem::create_directory(folder.Path() / "OUTBOX");
        area.resize(800, 600);
        area.show();
        // The registration receives references to the fixture's members, so they have to outlive
        // it. The connection state is passed as a callback and read from the member at the time of
        // asking.
        forums = RegisterForumWindows(ForumEnvironment{area,
                                                       queue,
                                                       sender,
                                                       target,
                                                       scripts,
                                                       prompts,
                                                       folder.Path(),
                                                       NoWindow,
                                                       [this] { return connected; },
                                                       [] { return std::string("demo"); },
                                                       {},
                                                       &area});
    }
    // Lets the registration go first, while the area, the queue and the recorders it refers to
    // still exist.
    ~ForumWindowTest() override { forums.reset(); }

    // Null when no forum is open, which is also the state after a refused opening. Tests look the
    // view up again instead of keeping it across a close.
    CForumView* View() {
        CDocument* forum = forums->Template().FirstDocument();
        return forum ? dynamic_cast<CForumView*>(forum->FirstView()) : nullptr;
    }
    // Only the command texts, in the order they were sent, so that a whole visit can be compared
    // with one list.
    std::vector<std::string> Commands() {
        std::vector<std::string> commands;
        for (const ServerRequest& request : sender.requests)
            commands.push_back(request.command);
        return commands;
    }
    // Closes the window as the user does and lets it go.
    void CloseForum() {
        View()->Frame()->close();
        // Waits until the document has left the template, so that the commands and the current
        // target can be checked right after the call. The view must still be open when this helper
        // is called.
        WaitUntil([&] { return forums->Template().FirstDocument() == nullptr; });
    }

    test::ApplicationUser application;
    test::TempDirectory folder;
    // The frames in the area unregister from the queue as they go.
    QtMessageQueue queue;
    QMdiArea area;
    test::RecordingSender sender;
    CurrentTarget target;
    NoScripts scripts;
    ScriptedPrompts prompts;
    bool connected = true;
    test::ModalPlayer player;
    std::unique_ptr<ForumRegistration> forums;
};

TEST_F(ForumWindowTest, LaterVisitSkipsTheDialogsAndSaysEndVisitOnClosing) {
    auto info = Viaggi();
    // The date of a last visit is what makes this a later visit: no dialog is played and no JOIN
    // is sent.
    info->lastVisit = "10/06/98";
    ASSERT_NE(forums->OpenForum(std::move(info)), nullptr);
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(player.played, 0);
    // The general page is always there, and the read rights to files, messages and documents add
    // one page each.
    EXPECT_EQ(View()->TabCount(), 4);
    EXPECT_TRUE(target.Is(TargetKind::Forum));
    EXPECT_TRUE(sender.requests.empty()) << "no JOIN";
    CloseForum();
    EXPECT_EQ(Commands(), std::vector<std::string>{"ENDVISIT 4001"});
    // The closed window must also withdraw as the current target, or later commands would go to a
    // document that no longer exists.
    EXPECT_EQ(target.Document(), nullptr);
}

TEST_F(ForumWindowTest, FirstVisitAsksParticipationThenJoins) {
    // Starts with a value that the dialog cannot show, so that an empty text is told apart from a
    // dialog that never appeared.
    std::string shownConditions = "unset";
    player.Then([&](QWidget& modal) {
        auto* dialog = As<CForumParticipationDlg>(modal);
        // A handler returns false for a modal window that is not the one it is meant for.
        if (!dialog)
            return false;
        EXPECT_EQ(dialog->objectName(), QStringLiteral("dialog169"));
        shownConditions =
            FromQString(dialog->findChild<QPlainTextEdit*>(QStringLiteral("control1048"))->toPlainText());
        auto* no = dialog->findChild<QPushButton*>(QStringLiteral("control2"));
        EXPECT_TRUE(no && no->isDefault()) << "\"No\" is the default";
        // Clicks the button itself and does not call accept(), so the button's connection to the
        // dialog is tested too.
        dialog->findChild<QPushButton*>(QStringLiteral("control1"))->click();
        return true;
    });
    ASSERT_NE(forums->OpenForum(Viaggi()), nullptr);
    EXPECT_EQ(shownConditions, "") << "an empty text is still shown";
    EXPECT_EQ(Commands(), std::vector<std::string>{"JOIN 4001"});
    EXPECT_EQ(sender.requests[0].name.code, 29);
    CloseForum();
    // The JOIN from the opening is still the only command after the window has closed.
    EXPECT_EQ(Commands().size(), 1u) << "no ENDVISIT: no last visit, no conditions";
}

TEST_F(ForumWindowTest, RefusedConditionsOrCancelledPasswordCloseTheWindow) {
    struct Case {
        const char* name;
        std::string password;
        std::string conditions;
        std::vector<std::string> commands;
    };
    // Declining the conditions closes the window without any command, whereas giving up at the
    // password still sends ENDVISIT. Nobody joins in either case.
    const Case cases[] = {
        {"declined", "", "Regole", {}},
        {"password-cancelled", "apriti", "Regole", {"ENDVISIT 4001"}},
    };
    for (const Case& c : cases) {
        // The sender is shared by the cases, so the commands of the previous one have to go first.
        sender.requests.clear();
        // One handler serves both cases, as the cast gives null for the other dialog type. The
        // password dialog comes before the participation dialog, so with a password set the
        // rejection already ends the opening there.
        player.Then([](QWidget& modal) {
            auto* password = As<CForumPasswordDlg>(modal);
            auto* conditions = As<CForumParticipationDlg>(modal);
            if (password)
                password->reject();
            if (conditions)
                conditions->reject();
            return password || conditions;
        });
        auto info = Viaggi();
        info->password = c.password;
        info->conditions = c.conditions;
        forums->OpenForum(std::move(info));
        // The window closes through the event loop and may still be there when OpenForum returns,
        // so its end is waited for before the commands are compared.
        EXPECT_TRUE(WaitUntil([&] { return forums->Template().FirstDocument() == nullptr; })) << c.name;
        EXPECT_EQ(Commands(), c.commands) << c.name;
    }
}

TEST_F(ForumWindowTest, WrongPasswordKeepsTheDialogOpen) {
    player.Then([&](QWidget& modal) {
        auto* dialog = As<CForumPasswordDlg>(modal);
        if (!dialog)
            return false;
        EXPECT_EQ(dialog->objectName(), QStringLiteral("dialog186"));
        EXPECT_EQ(dialog->PasswordEdit(), dialog->findChild<QLineEdit*>(QStringLiteral("control1000")));
        EXPECT_EQ(dialog->PasswordEdit()->maxLength(), 15);
        EXPECT_EQ(dialog->PasswordEdit()->echoMode(), QLineEdit::Password);
        // Differs from the forum's password only in the capital letter, so the comparison has to
        // respect case.
        dialog->PasswordEdit()->setText(QStringLiteral("Apriti"));
        dialog->accept();
        // A wrong password leaves the dialog open with the text selected, ready to be typed over.
        // The second accept() then works on the same modal window.
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->PasswordEdit()->selectedText(), QStringLiteral("Apriti"));
        dialog->PasswordEdit()->setText(QStringLiteral("apriti"));
        dialog->accept();
        return true;
    });
    // This forum has no last visit, so the participation dialog follows the password and needs a
    // handler of its own.
    player.Then([](QWidget& modal) {
        auto* dialog = As<CForumParticipationDlg>(modal);
        if (dialog)
            dialog->accept();
        return dialog != nullptr;
    });
    auto info = Viaggi();
    info->password = "apriti";
    ASSERT_NE(forums->OpenForum(std::move(info)), nullptr);
    // One message for the wrong attempt and none for the right one.
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "La password indicata non \xE8 valida!");
    EXPECT_EQ(prompts.Messages()[0].icon, PromptIcon::Stop);
    EXPECT_EQ(Commands(), std::vector<std::string>{"JOIN 4001"});
}

TEST_F(ForumWindowTest, PagesFollowTheRights) {
    auto info = Viaggi();
    // Marks a later visit, so that no dialog gets in the way of the opening.
    info->lastVisit = "10/06/98";
    info->filesRight = codes::RightNone;
    info->messagesRight = codes::RightNone;
    info->documentsRight = codes::RightNone;
    forums->OpenForum(std::move(info));
    ASSERT_NE(View(), nullptr);
    ASSERT_EQ(View()->TabCount(), 1);
    EXPECT_EQ(View()->Strip().Tab(0).caption, "&Generale");
    // The first area of a forum would normally send a refresh at once. With no right to files,
    // messages or documents there is nothing to request.
    View()->AddArea("Italia", 1);
    EXPECT_TRUE(sender.requests.empty()) << "nothing to ask for without rights";
}

TEST_F(ForumWindowTest, FirstAreaBecomesCurrentAndRefreshesOnce) {
    auto info = Viaggi();
    info->lastVisit = "10/06/98";
    forums->OpenForum(std::move(info));
    CForumView& view = *View();
    view.AddArea("Italia", 3);
    view.AddArea("Europa", 7);
    // The first area added becomes the current one and is refreshed by a single request. Adding
    // the second leaves the current area alone and sends nothing.
    ASSERT_EQ(sender.requests.size(), 1u);
    // One request carries all four commands. The three that fetch something take the forum, the
    // area and the date of the last visit, so only newer entries are asked for; ADDVISIT takes
    // just the forum and the area.
    EXPECT_EQ(sender.requests[0].command,
              "GETFORUMITEMS 4001 3 10/06/98 GETFORUMDOCS 4001 3 10/06/98 RETRIEVEMSG "
              "4001 3 10/06/98 ADDVISIT 4001 3");
    EXPECT_EQ(sender.requests[0].name.code, 30);
    EXPECT_EQ(view.GetDocument()->GetTitle(), "Viaggi e vacanze - Italia");

    view.GeneralPage()->SelectFilter(DateFilter::All);
    ASSERT_EQ(sender.requests.size(), 2u);
    // The request still goes to area 3, but with 01/01/80 in place of the last visit, a date early
    // enough to cover everything.
    EXPECT_NE(sender.requests[1].command.find("RETRIEVEMSG 4001 3 01/01/80"), std::string::npos);

    view.GeneralPage()->SelectFilter(DateFilter::From);
    EXPECT_EQ(sender.requests.size(), 2u) << "waits for a date";
}

TEST_F(ForumWindowTest, SendRefusesInternetAndMalformedRecipients) {
    std::optional<std::string> chosen;
    // The last callback plays the address book: a value is the name that was picked, and an empty
    // optional means the user cancelled.
    CForumMessageDlg dialog({sender, prompts, forums->Outbox(), [] { return true; }, [] { return "demo"; },
                             [&chosen](QWidget*) { return chosen; }});
    // The mode and the forum are set before Prepare, which fills the controls from them and
    // proposes "tutti" as the recipient.
    dialog.mode = ForumMessageMode::Compose;
    dialog.message.forumId = 4001;
    dialog.Prepare();
    EXPECT_EQ(dialog.RecipientEdit()->text(), QStringLiteral("tutti"));
    // The dialog is never shown, so isVisible() would be false for every control. isVisibleTo()
    // tells whether this one is hidden on its own account.
    EXPECT_FALSE(dialog.ReplyButton()->isVisibleTo(&dialog));

    struct Case {
        const char* recipient;
        const char* message;
    };
    // The first recipient is turned down as an Internet address and the second as malformed, each
    // with its own text. Neither may lead to a request.
    const Case cases[] = {
        {"mario@rossi.it", "Non \xE8 permesso l'uso di un indirizzo Internet in questa occasione"},
        {"Mario", "L'indirizzo specificato non \xE8 corretto."}};
    for (const Case& c : cases) {
        // Clears the message of the previous case, so that exactly one has to come from this Send.
        prompts.Clear();
        dialog.RecipientEdit()->setText(QString::fromLatin1(c.recipient));
        dialog.Send();
        ASSERT_EQ(prompts.Messages().size(), 1u) << c.recipient;
        EXPECT_EQ(prompts.Messages()[0].text, c.message);
        EXPECT_TRUE(sender.requests.empty());
    }
    // The address book: a choice replaces the recipient, cancelling keeps it.
    prompts.Clear();
    chosen = "luigi";
    dialog.ChooseRecipient();
    EXPECT_EQ(dialog.RecipientEdit()->text(), QStringLiteral("luigi"));
    // A choice moves the focus on to the subject, while cancelling puts it back on the recipient.
    // focusWidget() reports this even for a dialog that is not on screen.
    EXPECT_EQ(dialog.focusWidget(), dialog.SubjectEdit());
    chosen.reset();
    dialog.ChooseRecipient();
    EXPECT_EQ(dialog.RecipientEdit()->text(), QStringLiteral("luigi"));
    EXPECT_EQ(dialog.focusWidget(), dialog.RecipientEdit());
    EXPECT_TRUE(prompts.Messages().empty());

    dialog.RecipientEdit()->setText(QStringLiteral("tutti"));
    dialog.SubjectEdit()->setText(QStringLiteral("Ciao"));
    dialog.Send();
    ASSERT_EQ(sender.requests.size(), 1u);
    // Searching backwards from position 0 tests for a prefix. What follows the opening quote is
    // left out of the comparison.
    EXPECT_EQ(sender.requests[0].command.rfind("STOREMESSAGE 0 4001 0 tutti \"", 0), 0u);
}

} // namespace
} // namespace vnt
