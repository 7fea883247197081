/*
 * Drives the shell's channel-facing interface over the fixture's fakes, both before and after the
 * main frame exists. Calls go in through the interface and their effects are read back from the
 * recorded pane texts, interpreter scripts and prompts. Tests that need the frame or the
 * interpreter call Start first. Optional parts such as the connect dialog, the beep and the
 * service windows are callbacks set later, and each must be harmless while unset.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ShellFixture.h"
#include "app/ShellChannelUi.h"
#include "net/NetContext.h"
#include "net/OCommunicationChannel.h"
#include "platform/Resources.h"

namespace vnt::testing {
namespace {

// A channel without transport: enough to be handed to the connect dialog.
class IdleChannel final : public OCommunicationChannel {
public:
    using OCommunicationChannel::OCommunicationChannel;
    void OpenConnection(WindowHandle) override {}
};

class ShellChannelUiTest : public ShellFixture {
protected:
    // The members are initialised in declaration order, so net and ui already exist when link is
    // built from them.
    ShellChannelUiTest() : net{queue, prompts, connection, connection, directories}, ui(app), link(net, ui) {}

    NetContext net;
    ShellChannelUi ui;
    IdleChannel link;
};

TEST_F(ShellChannelUiTest, BeforeTheFrameExistsNothingIsReached) {
    ui.StartServiceCounters(1, 2, 3);
    ui.ShowServiceCounters(true);
    // Without a frame the refusal is silent; after Start the same call shows a message box.
    EXPECT_FALSE(ui.RunConnectDialog(link));
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(ShellChannelUiTest, CountersAndScriptsReachFrameAndInterpreter) {
    Start();
    ui.StartServiceCounters(4, 65535, 2);
    // The 65535 passed as seconds means no time allowance, so the pane ends after the day count
    // without a clock.
    EXPECT_EQ(view.texts.at(4), "2msg 4gg ");
    ui.ShowServiceCounters(false);
    EXPECT_EQ(view.texts.at(4), "");
    ui.RunStartupScript("GO MAIN_FORM\nRETRIEVEMAIL\n");
    ASSERT_EQ(interpreter.scripts.size(), 1u);
    EXPECT_EQ(interpreter.scripts[0], "GO MAIN_FORM\nRETRIEVEMAIL\n");
}

TEST_F(ShellChannelUiTest, MainFormRoomAndListsAreThoseOfTheServiceWindows) {
    Start();
    EXPECT_FALSE(ui.IsMainFormRoomOpen()) << "no service windows yet";
    bool roomOpen = false;
    int clears = 0;
    ui.SetMainFormWindows([&] { return roomOpen; }, [&] { ++clears; });
    EXPECT_FALSE(ui.IsMainFormRoomOpen());
    // Changing the captured flag after registration must show through, so the callback has to be
    // asked on each query rather than its first result kept.
    roomOpen = true;
    EXPECT_TRUE(ui.IsMainFormRoomOpen());

    // Only a script that asks for the main form again gets its lists refilled.
    ui.RunStartupScript("RETRIEVEMAIL\n");
    EXPECT_EQ(clears, 0);
    ui.RunStartupScript("GO MAIN_FORM\nRETRIEVEMAIL\n");
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(interpreter.scripts.size(), 2u);
}

TEST_F(ShellChannelUiTest, ConnectDialogRunsWhenGivenOtherwiseTheChannelCannotOpen) {
    Start();
    EXPECT_FALSE(ui.RunConnectDialog(link));
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].title, LoadString(10006));
    EXPECT_EQ(prompts.shown[0].text, LoadString(10016));

    OCommunicationChannel* seen = nullptr;
    ui.SetConnectDialog([&](OCommunicationChannel& channel) {
        seen = &channel;
        return true;
    });
    EXPECT_TRUE(ui.RunConnectDialog(link));
    EXPECT_EQ(seen, &link);

    int beeps = 0;
    // This call comes before a beep is set and must do nothing, which is why the final count is 1
    // and not 2.
    ui.PlayDefaultSound();
    ui.SetBeep([&] { ++beeps; });
    ui.PlayDefaultSound();
    EXPECT_EQ(beeps, 1);
}

} // namespace
} // namespace vnt::testing
