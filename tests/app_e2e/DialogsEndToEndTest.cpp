/*
 * Runs the client's preference, password, registration, first-start, help and recent-file features
 * through the real frame, with a driver that answers modal dialogs by object name. A test
 * registers its handlers and scripts its message-box answers first, because triggering a command
 * may run modal dialogs before it returns. Afterwards it compares the dialogs seen, the messages
 * shown, the settings and, where a server is involved, the stored user. The connect dialog is
 * answered separately by the base fixture, and scripts are only recorded since no service windows
 * are installed.
 */
#include "AppLoopbackFixture.h"
#include "ModalDriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>

#include "dialogs/ui/CHelpWindow.h"
#include "dialogs/ui/CRegistrationSheet.h"

#include "client/DialogsClient.h"
#include "client/RecentFilesClient.h"
#include "core/UserStore.h"
#include "dialup/DialUpSettings.h"
#include "dialup/LocalRemoteAccess.h"
#include "dialup/Phonebook.h"
#include "platform/CommandIds.h"
#include "support/ScriptedPrompts.h"

namespace vnt::testing {
namespace {

using vnt::test::WaitUntil;

// The dialogs on the frame's command route as the program has them; their
// own message boxes are scripted.
class DialogsEndToEnd : public AppLoopbackFixture {
protected:
    // The base class has already created the queue, folders and settings and started the client,
    // so the members built here can use them and be attached to a running client.
    DialogsEndToEnd()
        : access(queue, directories.WindowsDirectory() / Phonebook::FileName, DialUpSettings::Read(settings)),
          dialogs(directories, settings, dialogPrompts, access) {
        dialogs.Attach(*run);
    }
    // The frame routes to the dialogs' commands until it goes.
    ~DialogsEndToEnd() override { run.reset(); }

    // No user name in the settings file: the first start of a newcomer.
    void ForgetTheSubscriber() {
        // The base fixture wrote a user name to the profile. Deleting the key changes the profile
        // only, so the settings are loaded again to drop the name held in memory.
        settings.Profile().DeleteKey("User", "Username");
        settings.Load();
    }
    // Fills both registration pages as mario.rossi with password "segreta".
    static void Register(QWidget& dialog) {
        // The cast relies on the handler being registered under "registrationSheet", the name of
        // that dialog.
        auto& sheet = static_cast<CRegistrationSheet&>(dialog);
        // Pairs of control number and text. The password goes into two controls, 1000 and its
        // repetition 1001, and both must hold the same text. findChild searches the whole sheet,
        // so fields on a page that is not in front are found too.
        const std::pair<int, const char*> fields[] = {
            {1012, "mario.rossi"}, {1000, "segreta"},  {1001, "segreta"},    {1015, "Via Roma 1"},
            {1011, "Mario"},       {1013, "Rossi"},    {1016, "00100"},      {1018, "Roma"},
            {1017, "RM"},          {1020, "30/04/70"}, {1023, "06 1234567"},
        };
        for (const auto& [id, text] : fields)
            sheet.findChild<QLineEdit*>(QStringLiteral("control%1").arg(id))
                ->setText(QString::fromLatin1(text));
        sheet.Pages()->setCurrentIndex(1);
        // Picks the first entry of each list. The registration test later reads one of these
        // choices back from the server as "modem fino a 14.4", so reordering that list changes its
        // expected value.
        for (int id : {1091, 1096, 1099, 1098, 1022, 1002, 1097})
            sheet.findChild<QComboBox*>(QStringLiteral("control%1").arg(id))->setCurrentIndex(0);
        sheet.accept();
    }

    // Members are created in the order they are declared and dialogs receives this object and
    // access, so both have to stay above it.
    ScriptedPrompts dialogPrompts;
    LocalRemoteAccess access;
    DialogsClient dialogs;
    ModalDriver driver;
};

TEST_F(DialogsEndToEnd, PasswordChangeReachesTheServerAndTheNextSignInUsesIt) {
    ASSERT_TRUE(started.ok) << started.error;
    // Set before connecting, so that passwords are kept in the settings file; the second settings
    // object at the end of the test reads the new one from there.
    settings.SetSavePassword(true);
    ASSERT_TRUE(Connect("varneta"));
    // Registered before the command, which runs the dialog modally. The new password is typed into
    // both fields alike and the dialog confirmed.
    driver.On("dialog146", [](QWidget& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("control1000"))->setText(QStringLiteral("nuova"));
        dialog.findChild<QLineEdit*>(QStringLiteral("control1001"))->setText(QStringLiteral("nuova"));
        static_cast<QDialog&>(dialog).accept();
    });
    Frame().Action(cmd::ChangePassword)->trigger();
    // The client takes over the new password at once, before the server's answer is awaited below.
    EXPECT_EQ(settings.GetPassword(), "nuova");
    // The interpreter records what it is told to run. Entry 0 is there from the connection, so the
    // second script is the answer to the change.
    ASSERT_TRUE(WaitUntil([&] { return interpreter.scripts.size() == 2; }));
    EXPECT_EQ(interpreter.scripts[1], "MSGBOX \"La password \xE8 stata cambiata.\"\n");
    EXPECT_TRUE(server->Users().Certify("demo", "nuova").certified);
    // Checks the old password as well, because a server that accepted both would pass the line
    // above.
    EXPECT_FALSE(server->Users().Certify("demo", "varneta").certified);
    // Saved, so the next start signs in with it.
    OSettings reloaded(ProfileFile(directories.SettingsFile()), nullptr);
    // A second settings object reads the file from disk, so the value cannot come from the memory
    // of the first.
    reloaded.Load();
    EXPECT_EQ(reloaded.GetPassword(), "nuova");
    EXPECT_TRUE(dialogPrompts.Messages().empty());
}

TEST_F(DialogsEndToEnd, SecondPasswordChangeWhileTheFirstRunsChangesNothing) {
    ASSERT_TRUE(started.ok) << started.error;
    ASSERT_TRUE(Connect("varneta"));
    // The handler holds this string by reference, so changing it between the two commands makes
    // the same handler type a different password the second time.
    std::string typed = "prima";
    driver.On("dialog146", [&typed](QWidget& dialog) {
        for (int id : {1000, 1001})
            dialog.findChild<QLineEdit*>(QStringLiteral("control%1").arg(id))
                ->setText(QString::fromStdString(typed));
        static_cast<QDialog&>(dialog).accept();
    });
    serving = false; // the first change stays unanswered
    Frame().Action(cmd::ChangePassword)->trigger();
    typed = "seconda";
    Frame().Action(cmd::ChangePassword)->trigger();
    // The second dialog was filled in and confirmed, yet the password from the first one stays and
    // a single message explains why.
    EXPECT_EQ(settings.GetPassword(), "prima");
    ASSERT_EQ(dialogPrompts.Messages().size(), 1u);
    EXPECT_EQ(dialogPrompts.Messages()[0].text,
              "Un cambio di password \xE8 gi\xE0 in corso: attendi la risposta di Varneta.");
    serving = true;
    // One script from the connection and one answer to the first change make two.
    ASSERT_TRUE(WaitUntil([&] { return interpreter.scripts.size() == 2; }));
    EXPECT_TRUE(server->Users().Certify("demo", "prima").certified);
}

TEST_F(DialogsEndToEnd, RegistrationThenCodeThirtySevenCreatesTheSubscriberWithHisRecord) {
    ASSERT_TRUE(started.ok) << started.error;
    ForgetTheSubscriber();
    // The handler fills the sheet and accepts it, so the command below returns with the
    // registration already entered.
    driver.On("registrationSheet", &DialogsEndToEnd::Register);
    // The command has no menu item; the first-start steps send it.
    Core().OnCommand(cmd::RegisterUser);
    ASSERT_EQ(settings.GetUserName(), "mario.rossi");
    // The sheet only stores the data and marks a first registration. The subscriber is created on
    // the server by the connection that follows, and the mark is cleared after that.
    EXPECT_TRUE(settings.FirstRegistration());
    ASSERT_TRUE(Connect("segreta"));
    EXPECT_TRUE(server->Users().HasUser("mario.rossi"));
    // Details are looked up by the Italian field names under which the server keeps them. These
    // values come from the table in Register, for instance control 1013 for the surname.
    EXPECT_EQ(server->Users().RegistrationDetail("mario.rossi", "Cognome"), "Rossi");
    EXPECT_EQ(server->Users().RegistrationDetail("mario.rossi", "Data Nascita"), "30/04/70");
    EXPECT_EQ(server->Users().RegistrationDetail("mario.rossi", "Internet Speed"), "modem fino a 14.4");
    EXPECT_EQ(server->Users().RegistrationDetail("mario.rossi", "Telefono"), "06 1234567");
    EXPECT_EQ(settings.Profile().GetInt("User", "AlreadyCertified", 0), 1);
    EXPECT_EQ(settings.Profile().GetString("User", "Username"), "mario.rossi");
    EXPECT_FALSE(settings.FirstRegistration());
}

// The steps before the registration, each confirmed.
void AcceptTheStepsBeforeRegistering(ModalDriver& driver) {
    // The same answer suits the three dialogs, since each only has to be confirmed. The order of
    // registration does not matter: a handler is chosen by name when its dialog appears.
    const auto accept = [](QWidget& dialog) { static_cast<QDialog&>(dialog).accept(); };
    for (const char* name : {"dialog224", "dialog219", "modemPanel"})
        driver.On(name, accept);
}

// "dialog224" is listed twice because two texts are shown one after the other in the same dialog.
const std::vector<std::string> StepsBeforeRegistering{"dialog224", "dialog224", "dialog219", "modemPanel"};

TEST_F(DialogsEndToEnd, NewcomerGoesThroughTheFirstStartAndIsRegistered) {
    ASSERT_TRUE(started.ok) << started.error;
    ForgetTheSubscriber();
    AcceptTheStepsBeforeRegistering(driver);
    driver.On("registrationSheet", &DialogsEndToEnd::Register);
    // The answers are used up in the order in which the boxes appear, so the one for the message
    // must come before the one for the question.
    dialogPrompts.ScriptAnswer(PromptAnswer::Ok); // the message about the parameters
    dialogPrompts.ScriptAnswer(PromptAnswer::No); // not a subscriber yet
    // A single connect command runs the steps, the registration and then the connect dialog. The
    // password must be the one that Register typed.
    ASSERT_TRUE(Connect("segreta"));

    std::vector<std::string> expected = StepsBeforeRegistering;
    expected.push_back("registrationSheet");
    // Guards the range taken below. The four steps and the registration make five names, and more
    // may follow, because the connect dialog comes after them.
    ASSERT_GE(driver.Seen().size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(driver.Seen().begin(), driver.Seen().begin() + 5), expected);
    ASSERT_EQ(dialogPrompts.Messages().size(), 2u);
    // rfind with position 0 can match only at the start, so a result of 0 means that the text
    // begins with this phrase.
    EXPECT_EQ(dialogPrompts.Messages()[0].text.rfind("Prima di procedere alla certificazione", 0), 0u);
    EXPECT_EQ(dialogPrompts.Messages()[1].buttons, PromptButtons::YesNoCancel);
    EXPECT_TRUE(server->Users().HasUser("mario.rossi"));
    EXPECT_EQ(server->Users().RegistrationDetail("mario.rossi", "Nome"), "Mario");
    EXPECT_EQ(settings.Profile().GetInt("User", "AlreadyCertified", 0), 1);
    // The modem step stores its initialisation string under a key made of "Init " and the modem's
    // name.
    EXPECT_EQ(settings.Profile().GetString("DialUp", "Init " + std::string(DialUpSettings::EmulatedModem)),
              "AT&F");
}

TEST_F(DialogsEndToEnd, SubscriberOnAFreshInstallSignsInWithHisAccount) {
    ASSERT_TRUE(started.ok) << started.error;
    ForgetTheSubscriber();
    AcceptTheStepsBeforeRegistering(driver);
    dialogPrompts.ScriptAnswer(PromptAnswer::Ok);
    dialogPrompts.ScriptAnswer(PromptAnswer::Yes); // already a subscriber
    // No user name is stored yet, so it is typed here, when the dialog appears and before the
    // fixture enters the password and presses the button.
    ASSERT_TRUE(Connect("varneta", [](CConnectDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("control1012"))->setText(QStringLiteral("demo"));
    }));
    EXPECT_EQ(driver.Seen().front(), "dialog224");
    // Answering that he is already a subscriber must skip the sheet. No handler is registered for
    // it, so the count is what proves that it stayed away.
    EXPECT_EQ(std::count(driver.Seen().begin(), driver.Seen().end(), "registrationSheet"), 0);
    // An ordinary certification: no refusal, no new subscriber.
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(settings.Profile().GetString("User", "Username"), "demo");
    EXPECT_EQ(settings.Profile().GetInt("User", "AlreadyCertified", 0), 1);
    // No registration record was sent for this account, so the detail is empty.
    EXPECT_EQ(server->Users().RegistrationDetail("demo", "Cognome"), "");

    // The next start goes straight to the connect dialog.
    Frame().Action(cmd::Disconnect)->trigger();
    // The list of dialogs keeps growing, so its present length marks where the second connection
    // starts and only names after it are counted.
    const std::size_t seen = driver.Seen().size();
    ASSERT_TRUE(Connect("varneta"));
    EXPECT_EQ(std::count(driver.Seen().begin() + static_cast<std::ptrdiff_t>(seen), driver.Seen().end(),
                         std::string("dialog224")),
              0);
}

TEST_F(DialogsEndToEnd, CancellingAFirstStartStepStaysOffline) {
    ASSERT_TRUE(started.ok) << started.error;
    ForgetTheSubscriber();
    const auto accept = [](QWidget& dialog) { static_cast<QDialog&>(dialog).accept(); };
    const auto reject = [](QWidget& dialog) { static_cast<QDialog&>(dialog).reject(); };
    // The licence refused: nothing after it.
    int texts = 0;
    // The counter tells the two texts apart although they share a name: the first is accepted and
    // the second refused.
    driver.On("dialog224", [&](QWidget& dialog) { ++texts == 1 ? accept(dialog) : reject(dialog); });
    Frame().Action(cmd::Connect)->trigger();
    // Compares the whole list, so any step that ran after the refusal would make it fail.
    EXPECT_EQ(driver.Seen(), (std::vector<std::string>{"dialog224", "dialog224"}));
    EXPECT_TRUE(dialogPrompts.Messages().empty());

    // The connection preferences cancelled.
    texts = 0;
    driver.On("dialog224", accept);
    // From here on the last name seen shows how far an attempt got, since names from earlier
    // attempts remain in the list.
    driver.On("dialog219", reject);
    Frame().Action(cmd::Connect)->trigger();
    EXPECT_EQ(driver.Seen().back(), "dialog219");

    // The question cancelled, then the registration cancelled.
    driver.On("dialog219", accept);
    driver.On("modemPanel", reject); // closing the panel goes on
    dialogPrompts.ScriptAnswer(PromptAnswer::Ok);
    // The first answer closes the message and this one cancels the question, so the attempt ends
    // without the registration sheet.
    dialogPrompts.ScriptAnswer(PromptAnswer::Cancel);
    Frame().Action(cmd::Connect)->trigger();
    EXPECT_EQ(driver.Seen().back(), "modemPanel");
    driver.On("registrationSheet", reject);
    dialogPrompts.ScriptAnswer(PromptAnswer::Ok);
    dialogPrompts.ScriptAnswer(PromptAnswer::No);
    Frame().Action(cmd::Connect)->trigger();
    EXPECT_EQ(driver.Seen().back(), "registrationSheet");

    EXPECT_FALSE(Core().Indicators().Online());
    // The connect dialog carries no object name, so it would be recorded as an empty string. None
    // may appear, because each attempt was cancelled before it.
    EXPECT_EQ(std::count_if(driver.Seen().begin(), driver.Seen().end(),
                            [](const std::string& name) { return name.empty(); }),
              0)
        << "no connect dialog";
    EXPECT_EQ(settings.Profile().GetString("User", "Username", "<none>"), "<none>");
    EXPECT_EQ(settings.Profile().GetInt("User", "AlreadyCertified", 0), 0);
}

TEST_F(DialogsEndToEnd, HelpMenuAndF1OpenTheHelpWindowOnTheirPages) {
    // Searches the top-level windows at each call, because the help window does not exist until
    // the first help command.
    const auto helpWindow = []() -> CHelpWindow* {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* help = qobject_cast<CHelpWindow*>(widget))
                return help;
        return nullptr;
    };
    Frame().Action(cmd::HelpIndex)->trigger();
    ASSERT_NE(helpWindow(), nullptr);
    EXPECT_TRUE(helpWindow()->isVisible());
    EXPECT_EQ(helpWindow()->CurrentPage(), QStringLiteral("index.html"));
    Frame().Action(cmd::HelpUsing)->trigger();
    EXPECT_EQ(helpWindow()->CurrentPage(), QStringLiteral("uso-help.html"));

    // F1 in the frame: the page about the window with the focus.
    helpWindow()->hide();
    Frame().activateWindow();
    // A window becomes active only after the platform's events are handled, so the test waits
    // before setting the focus and sending the key.
    ASSERT_TRUE(WaitUntil([&] { return Frame().isActiveWindow(); }));
    Frame().setFocus();
    QTest::keyClick(&Frame(), Qt::Key_F1);
    EXPECT_EQ(helpWindow()->CurrentPage(), QStringLiteral("index.html"));
    // The window was hidden before the key was pressed, so being visible shows that F1 opened it
    // again and did not merely change its page.
    EXPECT_TRUE(helpWindow()->isVisible());
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(DialogsEndToEnd, PreferenceCommandsOpenTheirDialogs) {
    for (const auto& [command, name] :
         {std::pair{cmd::GeneralPreferences, "dialog119"}, std::pair{cmd::MailPreferences, "dialog120"}}) {
        // The dialog is cancelled, since only its opening matters here.
        driver.On(name, [](QWidget& dialog) { static_cast<QDialog&>(dialog).reject(); });
        // The test never connects, so the commands have to be available offline.
        ASSERT_TRUE(Frame().Action(command)->isEnabled());
        Frame().Action(command)->trigger();
        ASSERT_FALSE(driver.Seen().empty());
        EXPECT_EQ(driver.Seen().back(), name);
    }
    EXPECT_TRUE(prompts.shown.empty()) << "no \"not available\" box";
}

TEST_F(DialogsEndToEnd, RecentFilesShowAboveExitAndOpenThroughTheOpener) {
    // Written before the recent-files object is created and attached, so the list already has one
    // entry to show.
    settings.Profile().WriteString("Recent File List", "File1", "/dati/vecchio.txt");
    RecentFilesClient recent(settings);
    recent.Attach(*run);
    QMenu* file = Frame().menuBar()->actions().front()->menu();
    // Reads the menu anew at each call, because its entries change as files are opened. Separators
    // are left out so that positions count from the visible texts.
    const auto texts = [file] {
        QStringList shown;
        for (QAction* action : file->actions())
            if (!action->isSeparator())
                shown << action->text();
        return shown;
    };
    // Only the end of the menu is compared: the last two texts are the single recent file and the
    // exit entry.
    EXPECT_EQ(texts().mid(texts().size() - 2),
              (QStringList{QStringLiteral("&1 /dati/vecchio.txt"), QStringLiteral("&Esci")}));
    // The newest file takes place 1 and pushes the earlier one to place 2, so the last three texts
    // are compared next.
    recent.Opened("/dati/nuovo.gif");
    EXPECT_EQ(texts().mid(texts().size() - 3),
              (QStringList{QStringLiteral("&1 /dati/nuovo.gif"), QStringLiteral("&2 /dati/vecchio.txt"),
                           QStringLiteral("&Esci")}));
    EXPECT_EQ(settings.Profile().GetString("Recent File List", "File1"), "/dati/nuovo.gif");

    std::string opened;
    // The opener only notes the path. It has to be set before the entry is triggered, and the path
    // it receives is the plain one without the "&2 " of the menu text.
    recent.SetOpener([&opened](const std::string& path) { opened = path; });
    for (QAction* action : file->actions())
        if (action->text() == QStringLiteral("&2 /dati/vecchio.txt"))
            action->trigger();
    EXPECT_EQ(opened, "/dati/vecchio.txt");
}

} // namespace
} // namespace vnt::testing
