/*
 * Follows a DialAttempt to its end, either against the emulated modem or by posting dial events
 * straight to its window handle. The events pass through the message queue, change the status text
 * and settle the outcome, and an observer records what is reported. Time is the queue's own clock,
 * so a call advances only when a test pumps the queue or moves that clock. The last tests put
 * RasDialUpConnection on top, with a callback in the place of the dialog.
 */
#include "dialup/DialAttempt.h"

#include "dialup/DialUpFixture.h"
#include "dialup/EmulatedLine.h"
#include "dialup/RasDialUpConnection.h"
#include "dialup/UpdatePhonebookEntry.h"

namespace vnt::test {
namespace {

// Keeps the notifications in the order they arrive, so a test can check the sequence of texts and
// that the end is reported exactly once.
class RecordingObserver : public DialAttempt::Observer {
public:
    void OnStatusText(const std::string& text) override { texts.push_back(text); }
    void OnFinished(DialAttempt::Outcome outcome) override { outcomes.push_back(outcome); }
    std::vector<std::string> texts;
    std::vector<DialAttempt::Outcome> outcomes;
};

class DialAttemptTest : public DialUpFixture {
protected:
    // The observer is set before Start() so that the first states are recorded too. The attempt is
    // given only its address; as a fixture member it outlives the attempts, which are local to the
    // tests.
    std::unique_ptr<DialAttempt> Started() {
        auto attempt = std::make_unique<DialAttempt>(Services());
        attempt->SetObserver(&observer);
        attempt->Start();
        return attempt;
    }
    RecordingObserver observer;
};

TEST_F(DialAttemptTest, TheEmulatedModemWalksTheStatesAndTheLineComesUp) {
    auto attempt = Started();
    // Start() sets this text before any event has been handled. It ends in dots, unlike the text
    // of state 2, and it does not reach the observer, whose first text is the opening of the port.
    EXPECT_EQ(attempt->StatusText(), "Chiamata in corso...");
    EXPECT_FALSE(attempt->Finished());
    ASSERT_TRUE(RunUntil([&] { return attempt->Finished(); }));

    EXPECT_EQ(attempt->GetOutcome(), DialAttempt::Outcome::Connected);
    EXPECT_EQ(observer.outcomes, std::vector<DialAttempt::Outcome>{DialAttempt::Outcome::Connected});
    ASSERT_GE(observer.texts.size(), 5u);
    EXPECT_EQ(observer.texts.front(), "Apertura della porta");
    EXPECT_EQ(observer.texts[2], "Chiamata in corso");
    EXPECT_EQ(observer.texts.back(), "Connesso");
    EXPECT_NE(std::find(observer.texts.begin(), observer.texts.end(), "Verificato"), observer.texts.end());
    // The call takes the time a modem takes, on the queue's clock.
    EXPECT_GE(queue.Now(), EmulatedLine::CallDurationMs());
    EXPECT_NE(attempt->Connection(), ras::NoConnection);
    EXPECT_EQ(Access().OpenConnections(), 1u);
    EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(DialAttemptTest, AConnectedStateWithoutErrorEndsWithSuccessAndShowsConnesso) {
    auto attempt = std::make_unique<DialAttempt>(Services());
    attempt->SetObserver(&observer);
    // The attempt was not started; the event is posted by hand, with the state first and the error
    // code after it. Error 0 with the connected state is what counts as success.
    queue.Post(attempt->Handle(), ras::DialEvent, ras::state::Connected, 0);
    queue.PumpAll();
    EXPECT_EQ(attempt->GetOutcome(), DialAttempt::Outcome::Connected);
    EXPECT_EQ(attempt->StatusText(), "Connesso");
}

TEST_F(DialAttemptTest, AStateWithAnErrorStopsHangsUpAndFails) {
    // Written before the start because the number is taken from the settings when the call is
    // made. The emulated modem reports no answer for this text.
    settings.Profile().WriteString("Preferences", "TelPrimary", "nessuno");
    auto attempt = Started();
    ASSERT_TRUE(RunUntil([&] { return attempt->Finished(); }));
    EXPECT_EQ(attempt->GetOutcome(), DialAttempt::Outcome::Failed);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "Nessuna risposta.");
    EXPECT_EQ(prompts.Messages()[0].icon, PromptIcon::Stop);
    EXPECT_EQ(prompts.Messages()[0].owner, attempt->Handle());
    EXPECT_EQ(Access().OpenConnections(), 0u);
}

TEST_F(DialAttemptTest, UnknownStateErrorsReadAsUndefined) {
    auto attempt = std::make_unique<DialAttempt>(Services());
    // 4242 is 0x1092, which lies between the known states 0x1003 and 0x2000, and 9999 has no error
    // text. Both fallbacks therefore show in one event: one as the status, the other in the
    // message.
    queue.Post(attempt->Handle(), ras::DialEvent, 4242, 9999);
    queue.PumpAll();
    EXPECT_EQ(attempt->StatusText(), "Errore non definito");
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "Undefined RAS Dial Error.");
    EXPECT_EQ(attempt->GetOutcome(), DialAttempt::Outcome::Failed);
}

TEST_F(DialAttemptTest, ADroppedLineIsNoSuccess) {
    auto attempt = std::make_unique<DialAttempt>(Services());
    // The error code is 0, so it is the state alone that makes the attempt fail.
    queue.Post(attempt->Handle(), ras::DialEvent, ras::state::Disconnected, 0);
    queue.PumpAll();
    EXPECT_EQ(attempt->StatusText(), "Disconnesso");
    EXPECT_EQ(attempt->GetOutcome(), DialAttempt::Outcome::Failed);
}

TEST_F(DialAttemptTest, ACallThatCannotStartIsReportedAndFails) {
    // The entry names a modem that is no longer configured.
    dialUp.devices = {{"modem", "Vecchio"}};
    // Stores an entry that names the modem configured at this moment. The entry lives in the
    // phonebook file, so it survives the reset of the layer below and still names "Vecchio" when
    // the new layer knows only "Nuovo".
    UpdatePhonebookEntry(Access(), prompts, "02,1");
    access.reset();
    dialUp.devices = {{"modem", "Nuovo"}};
    DialAttempt attempt(Services());
    attempt.Start();
    EXPECT_EQ(attempt.GetOutcome(), DialAttempt::Outcome::Failed);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "Il dispositivo non esiste.");
    EXPECT_EQ(prompts.Messages()[0].title, "");
    EXPECT_EQ(Access().OpenConnections(), 0u);
}

TEST_F(DialAttemptTest, CancelHangsUpAndNothingIsReportedAfterwards) {
    auto attempt = Started();
    // 300 ms into the call the connection is open but the attempt has not finished, so Cancel()
    // has something to hang up.
    queue.AdvanceTime(300);
    ASSERT_EQ(Access().OpenConnections(), 1u);
    const std::size_t seen = observer.texts.size();
    attempt->Cancel();
    EXPECT_EQ(attempt->GetOutcome(), DialAttempt::Outcome::Failed);
    EXPECT_EQ(Access().OpenConnections(), 0u);
    // Ten more seconds on the clock give events still waiting the chance to arrive. The number of
    // recorded texts must not change.
    queue.AdvanceTime(10000);
    queue.PumpAll();
    EXPECT_EQ(observer.texts.size(), seen);
    EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(DialAttemptTest, ALineAlreadyUpIsSuccessAtOnce) {
    auto first = Started();
    ASSERT_TRUE(RunUntil([&] { return first->Finished(); }));
    DialAttempt second(Services());
    second.Start();
    // Checked straight after Start() without pumping: the second attempt takes over the open
    // connection, with the same handle, and does not dial.
    EXPECT_EQ(second.GetOutcome(), DialAttempt::Outcome::Connected);
    EXPECT_EQ(second.Connection(), first->Connection());
}

TEST_F(DialAttemptTest, TheConnectionDialsHangsUpAndDialsAgain) {
    int shown = 0;
    // Stands in for the dialog: it starts the attempt and returns once that has finished. Dial()
    // then turns the outcome into a handle, or into nothing.
    RasDialUpConnection connection(Services(), [&](DialAttempt& attempt) {
        ++shown;
        attempt.Start();
        RunUntil([&] { return attempt.Finished(); });
    });
    const std::optional<DialUpConnection::Handle> first = connection.Dial();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(Access().OpenConnections(), 1u);
    connection.HangUp(*first);
    EXPECT_EQ(Access().OpenConnections(), 0u);

    const std::uint64_t before = queue.Now();
    const std::optional<DialUpConnection::Handle> second = connection.Dial();
    ASSERT_TRUE(second.has_value());
    EXPECT_NE(*second, *first);
    EXPECT_GE(queue.Now() - before, EmulatedLine::CallDurationMs()); // dialled, not reused
    EXPECT_EQ(shown, 2);
    connection.HangUp(*second);
}

TEST_F(DialAttemptTest, AClosedDialogCancelsTheCall) {
    // Returns after 500 ms with the call still under way, as a dialog closed early would. Dial()
    // must then give no handle and leave no connection open.
    RasDialUpConnection connection(Services(), [&](DialAttempt& attempt) {
        attempt.Start();
        queue.AdvanceTime(500);
    });
    EXPECT_FALSE(connection.Dial().has_value());
    EXPECT_EQ(Access().OpenConnections(), 0u);
}

} // namespace
} // namespace vnt::test
