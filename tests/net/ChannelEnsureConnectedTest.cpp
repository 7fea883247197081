/*
 * Checks what stands between a request and a connection: a first registration is refused at once,
 * otherwise the user is asked, and a yes runs the connect dialog. A certified dialog puts the main
 * frame online, runs the start-up script and arms the outbox timer, while a failed one runs no
 * script and arms no timer.
 */
#include "ChannelFixture.h"
#include "platform/TimerIds.h"

namespace vnt::test {
namespace {

// The user-facing half of connecting: the question, the first-start refusal,
// and what follows a certified connect dialog.
class ChannelEnsureConnectedTest : public ChannelFixture {
protected:
    ChannelEnsureConnectedTest() {
        // Takes the place of the connect dialog: it completes a whole attempt within the call and
        // returns true only if that was certified. The attempt is a local object, so the
        // connection must outlast it.
        frame.dialog = [this](OCommunicationChannel& c) {
            ConnectAttempt attempt(c, context);
            ++dialogs;
            ConnectAll(attempt);
            return attempt.GetOutcome() == ConnectAttempt::Outcome::Certified;
        };
    }
    int dialogs = 0;
};

TEST_F(ChannelEnsureConnectedTest, FirstRegistrationRefusesWithTheCertificationMessage) {
    peer.settings.SetFirstStart(true);
    peer.settings.SetAlreadyCertified(false);
    EXPECT_EQ(channel->AllocateRequest(ORequest::ClientKind, 19, 4), -1);
    ASSERT_EQ(Prompts().Messages().size(), 1u);
    EXPECT_EQ(Prompts().Messages()[0].text, LoadString(ids::CertificationNeeded));
    EXPECT_EQ(dialogs, 0);
}

TEST_F(ChannelEnsureConnectedTest, DecliningTheQuestionLeavesTheChannelClosed) {
    // The answer is scripted first, because EnsureConnected asks the question and acts on the
    // reply within the call.
    Prompts().ScriptAnswer(PromptAnswer::No);
    EXPECT_FALSE(channel->EnsureConnected());
    ASSERT_EQ(Prompts().Messages().size(), 1u);
    EXPECT_EQ(Prompts().Messages()[0].text, OCommunicationChannel::ConnectQuestion);
    EXPECT_EQ(Prompts().Messages()[0].title, "Varneta");
    EXPECT_EQ(Prompts().Messages()[0].owner, NoWindow);
    EXPECT_EQ(dialogs, 0);
}

TEST_F(ChannelEnsureConnectedTest, AcceptingConnectsRunsTheStartUpScriptAndArmsTimer2) {
    Prompts().ScriptAnswer(PromptAnswer::Yes);
    EXPECT_TRUE(channel->EnsureConnected());
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(frame.online);
    EXPECT_EQ(frame.offlineReaderCloses, 1);
    ASSERT_EQ(frame.scripts.size(), 1u);
    EXPECT_EQ(frame.scripts[0], "GO MAIN_FORM\nRETRIEVEMAIL\n");
    EXPECT_TRUE(Queue().HasTimer(context.mainFrame, timers::Outbox));
    EXPECT_EQ(peer.settings.Profile().GetString("User", "Username"), "mario");
    // Already connected: no second dialog.
    EXPECT_TRUE(channel->Connect());
    EXPECT_EQ(dialogs, 1);
}

TEST_F(ChannelEnsureConnectedTest, OpenMainFormLeavesOnlyRetrieveMail) {
    // With the form already open, its GO line is left out of the script.
    frame.mainFormOpen = true;
    EXPECT_TRUE(channel->Connect());
    ASSERT_EQ(frame.scripts.size(), 1u);
    EXPECT_EQ(frame.scripts[0], "RETRIEVEMAIL\n");
}

TEST_F(ChannelEnsureConnectedTest, FailedDialogRunsNoScript) {
    frame.dialog = [](OCommunicationChannel&) { return false; };
    EXPECT_FALSE(channel->Connect());
    EXPECT_TRUE(frame.scripts.empty());
    EXPECT_FALSE(Queue().HasTimer(context.mainFrame, timers::Outbox));
}

TEST_F(ChannelEnsureConnectedTest, SubmitPlaysTheSoundWhenAskedTo) {
    EXPECT_TRUE(channel->Connect());
    // The sound is asked for in two places: by this setting and by the true passed to Submit.
    peer.settings.SetSound(true);
    const int handle = channel->CreateRequest(ORequest::ClientKind, 19, 4);
    channel->AddCommand(handle, "GO X");
    channel->Submit(handle, true, 0, NoWindow);
    EXPECT_EQ(frame.sounds, 1);
}

} // namespace
} // namespace vnt::test
