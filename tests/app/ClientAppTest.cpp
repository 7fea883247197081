/*
 * Checks start-up, exit, idle work and the running of a received command, with the fixture's
 * doubles recording what happens. The start-up tests take working hooks from Hooks(), replace one
 * or two and call InitInstance, which needs the phonebook library, the channel and the main frame
 * in that order. What was created or shown then tells how far it got. The command tests call
 * Start() first and work on the running shell.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ShellFixture.h"
#include "platform/FileAttributes.h"
#include "platform/Resources.h"
#include "platform/WindowMessages.h"

namespace vnt::testing {
namespace {

using ClientAppStartup = ShellFixture;

TEST_F(ClientAppStartup, MissingPhonebookLibraryStopsBeforeAnythingElse) {
    StartupHooks hooks = Hooks();
    hooks.loadPhonebookLibrary = [] { return false; };
    EXPECT_FALSE(app.InitInstance(std::move(hooks)));
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, "Impossibile trovare il file RNAPH.DLL");
    EXPECT_EQ(prompts.shown[0].title, "");
    // The box comes up before a frame exists, so it has no owner window.
    EXPECT_EQ(prompts.shown[0].owner, NoWindow);
    EXPECT_EQ(prompts.shown[0].icon, PromptIcon::Stop);
    EXPECT_EQ(channel, nullptr);
    EXPECT_EQ(frame, nullptr);
}

TEST_F(ClientAppStartup, ChannelFailureShowsErrorBoxAndCreatesNoFrame) {
    StartupHooks hooks = Hooks();
    // An empty pointer is how this hook reports that no channel could be made.
    hooks.createChannel = [] { return std::unique_ptr<AppChannel>(); };
    EXPECT_FALSE(app.InitInstance(std::move(hooks)));
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].icon, PromptIcon::Stop);
    EXPECT_EQ(prompts.shown[0].title, LoadString(10006));
    EXPECT_EQ(prompts.shown[0].text, LoadString(10016));
    EXPECT_EQ(frame, nullptr);
}

// A missing frame stops start-up like the failures above, but without a message box.
TEST_F(ClientAppStartup, FrameFailureFailsSilently) {
    StartupHooks hooks = Hooks();
    hooks.createMainFrame = []() -> MainFrameCore* { return nullptr; };
    EXPECT_FALSE(app.InitInstance(std::move(hooks)));
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(ClientAppStartup, SuccessLoadsSettingsStartsChannelTimerAndMakesSocketIniReadOnly) {
    {
        // Each stream is a temporary that closes at the end of its statement, so both files are
        // complete before InitInstance runs.
        std::ofstream(directories.SocketIni()) << "[SLIP]\nNumber=1\n";
        std::ofstream(directories.SettingsFile()) << "[User]\nUsername=demo\n";
    }
    bool loaded = false;
    StartupHooks hooks = Hooks();
    // The assignment is also the result: it notes the call and returns true, so start-up goes on.
    hooks.loadPhonebookLibrary = [&] { return loaded = true; };
    ASSERT_TRUE(app.InitInstance(std::move(hooks)));
    EXPECT_TRUE(loaded);
    EXPECT_EQ(settings.GetUserName(), "demo");
    EXPECT_TRUE(IsReadOnly(directories.SocketIni()));
    EXPECT_EQ(app.ClientDirectory(), directories.ClientDirectory());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(queue.HasTimer(frame->Handle(), 1));
    // Three ticks in 3000 ms, and one timeout check by the channel for each of them.
    EXPECT_EQ(queue.AdvanceTime(3000), 3);
    EXPECT_EQ(channel->timeoutChecks, 3);
    EXPECT_TRUE(prompts.shown.empty());
    // No document of the table exists in this build yet.
    EXPECT_EQ(app.RegisteredTemplateCount(), 0u);
}

// A second ExitInstance must find the library already released and leave it alone.
TEST_F(ClientAppStartup, ExitReleasesPhonebookLibraryOnce) {
    int releases = 0;
    StartupHooks hooks = Hooks();
    hooks.loadPhonebookLibrary = [] { return true; };
    hooks.releasePhonebookLibrary = [&] { ++releases; };
    ASSERT_TRUE(app.InitInstance(std::move(hooks)));
    app.ExitInstance();
    app.ExitInstance();
    EXPECT_EQ(releases, 1);
}

// One idle pass both calls the channel's hook and passes the command states to the view.
TEST_F(ClientAppStartup, IdleRunsChannelHookThenEnabling) {
    Start();
    queue.RunIdle();
    EXPECT_EQ(channel->idleCalls, 1);
    EXPECT_TRUE(view.commands.at(32774));
    EXPECT_FALSE(view.commands.at(32806));
}

TEST(ClientAppAbout, Text) {
    EXPECT_EQ(CClientApp::AboutText(), "Client 32 Bit - V. 2.10a");
}

using ReceivedCommand = ShellFixture;

// Handing over the text does not complete the request: it stays the executing one until the
// interpreter calls back. Then it is completed once and the app drops its pointer, which must not
// outlive the request.
TEST_F(ReceivedCommand, HandsTextToInterpreterAndCompletesRequestWhenDone) {
    Start();
    RecordingRequest request("GO MAIN_FORM\nRETRIEVEMAIL\n");
    app.SetExecutingRequest(&request);
    queue.Post(frame->Handle(), msg::WM_COMMAND, msg::CommandRunReceived, 0);
    queue.PumpAll();
    ASSERT_EQ(interpreter.scripts.size(), 1u);
    EXPECT_EQ(interpreter.scripts[0], "GO MAIN_FORM\nRETRIEVEMAIL\n");
    EXPECT_EQ(request.completions, 0);
    EXPECT_EQ(app.GetExecutingRequest(), &request);
    interpreter.FinishAll();
    EXPECT_EQ(request.completions, 1);
    EXPECT_EQ(app.GetExecutingRequest(), nullptr);
}

// The indicator reflects the channel's queue, not the end of one command: while another request
// waits it stays on, and only then is it cleared along with the text of pane 1.
TEST_F(ReceivedCommand, ClearsWaitingOnlyWhenNoRequestWaits) {
    Start();
    frame->SetWaitingIndicator(true);
    channel->requestWaiting = true;
    app.RunReceivedCommand();
    EXPECT_TRUE(frame->Indicators().Waiting());
    channel->requestWaiting = false;
    app.RunReceivedCommand();
    EXPECT_FALSE(frame->Indicators().Waiting());
    EXPECT_EQ(view.texts.at(1), "");
    EXPECT_TRUE(interpreter.scripts.empty()); // no executing request: nothing to run
}

// The callback is called without any script being interpreted, so whoever waits for it is not held
// up. An empty callback is allowed: two runs, one of them without a callback, give a count of 2
// but only 1 finish.
TEST(CompletingInterpreterTest, FinishesAtOnce) {
    CompletingInterpreter interpreter;
    int finished = 0;
    interpreter.Run("GO CINEMA\n", [&] { ++finished; });
    interpreter.Run("X\n", {});
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(interpreter.RunCount(), 2);
    EXPECT_FALSE(interpreter.Interprets());
}

} // namespace
} // namespace vnt::testing
