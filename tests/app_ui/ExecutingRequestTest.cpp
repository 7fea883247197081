/*
 * Follows a request from the arrival of command 101 to the completion of its handle. The fixture
 * starts the application with a channel that answers from maps; a posted command makes the
 * application read the text and data blocks for that handle and give them to the interpreter. The
 * interpreter only holds the script, so a test can look at the executing request before letting
 * the script finish. Finishing is what makes the channel record a completion.
 */
#include <gtest/gtest.h>

#include <map>

#include "app/ShellFixture.h"
#include "platform/WindowMessages.h"

namespace vnt::testing {
namespace {

// A channel holding answers by handle, recording the completions it is asked for.
class AnsweringChannel final : public AppChannel {
public:
    bool IsConnected() const override { return connected; }
    bool ConnectAndCertify() override { return connected = true; }
    void CloseConnection() override { connected = false; }
    std::intptr_t HandleSocketMessage(std::uint32_t, std::uintptr_t, std::intptr_t) override { return 0; }
    std::uint32_t TimerPeriodMs() const override { return 1000; }
    void CheckTimeouts() override {}
    void OnIdle() override {}
    bool AnyRequestWaiting() const override { return false; }
    // An unknown handle gives nullopt, which is distinct from an answer whose text is empty.
    std::optional<std::string> CommandText(int handle) const override {
        auto found = answers.find(handle);
        if (found == answers.end())
            return std::nullopt;
        return found->second;
    }
    // A handle without blocks gives an empty set, so a test that needs only text can leave data
    // unfilled.
    AnswerDataBlocks DataBlocks(int handle) const override {
        auto found = data.find(handle);
        return found == data.end() ? AnswerDataBlocks{} : found->second;
    }
    // Records the handle even if no answer was held for it, so a repeated completion would show up
    // as a second entry. The text is erased but the data blocks are not.
    void CompleteRequest(int handle) override {
        completed.push_back(handle);
        answers.erase(handle);
    }

    bool connected = false;
    std::map<int, std::string> answers;
    std::map<int, AnswerDataBlocks> data;
    std::vector<int> completed;
};

// Command 101 names the request by handle; the script held by the
// interpreter finishes when the test says.
class ExecutingRequestTest : public ShellFixture {
protected:
    ExecutingRequestTest() {
        StartupHooks hooks = Hooks();
        hooks.createChannel = [this]() -> std::unique_ptr<AppChannel> {
            auto made = std::make_unique<AnsweringChannel>();
            // The application receives the channel itself; this pointer only lets the tests fill
            // and inspect it.
            answering = made.get();
            return made;
        };
        started = app.InitInstance(std::move(hooks));
    }
    // Posts the handle as the message's last parameter and pumps the queue, so the command has
    // been handled by the time this returns.
    void Command101(int handle) {
        queue.Post(frame->Handle(), msg::WM_COMMAND, msg::CommandRunReceived, handle);
        queue.PumpAll();
    }

    AnsweringChannel* answering = nullptr;
    bool started = false;
};

TEST_F(ExecutingRequestTest, TextReadByHandleRunsAndCompletesThatHandleOnce) {
    ASSERT_TRUE(started);
    answering->answers[5] = "GO CINEMA\n";
    Command101(5);
    ASSERT_EQ(interpreter.scripts, std::vector<std::string>{"GO CINEMA\n"});
    ASSERT_NE(app.GetExecutingRequest(), nullptr);
    EXPECT_EQ(app.GetExecutingRequest()->Handle(), 5);
    // The script is held, not finished, so the request must still be open here.
    EXPECT_TRUE(answering->completed.empty());
    interpreter.FinishAll();
    EXPECT_EQ(answering->completed, std::vector<int>{5});
    EXPECT_EQ(app.GetExecutingRequest(), nullptr);
}

TEST_F(ExecutingRequestTest, AnswersDataPacketsTravelWithItsText) {
    ASSERT_TRUE(started);
    answering->answers[3] = "SHOWFORUMPOLICY\n";
    // The length 3 is needed: built from the literal alone, the string would stop at the zero byte
    // and hold just "a".
    answering->data[3] = {{0, "Regolamento"}, {9, std::string("a\0b", 3)}};
    Command101(3);
    ASSERT_EQ(interpreter.dataBlocks.size(), 1u);
    EXPECT_EQ(interpreter.dataBlocks[0], (AnswerDataBlocks{{0, "Regolamento"}, {9, std::string("a\0b", 3)}}));
    // Read when command 101 came: the blocks stay while the script runs.
    answering->data.clear();
    ASSERT_NE(app.GetExecutingRequest(), nullptr);
    EXPECT_EQ(app.GetExecutingRequest()->DataBlocks().size(), 2u);
    interpreter.FinishAll();
    EXPECT_EQ(answering->completed, std::vector<int>{3});
}

TEST_F(ExecutingRequestTest, ServerInitiatedHandleZeroIsRunToo) {
    ASSERT_TRUE(started);
    // Zero is a valid handle here and must not be taken to mean that there is no request.
    answering->answers[0] = "RETRIEVEMAIL\n";
    Command101(0);
    interpreter.FinishAll();
    EXPECT_EQ(interpreter.scripts, std::vector<std::string>{"RETRIEVEMAIL\n"});
    EXPECT_EQ(answering->completed, std::vector<int>{0});
}

TEST_F(ExecutingRequestTest, ScriptFinishingAfterTheConnectionClosedCompletesNothing) {
    ASSERT_TRUE(started);
    answering->answers[3] = "GO MAIN_FORM\n";
    Command101(3);
    // The closing steps reset the table: handle 3 may serve a new request by now.
    frame->SetOnlineIndicator(false);
    // Going offline drops the executing request at once, while its script is still pending. The
    // late finish below must then leave the channel alone.
    EXPECT_EQ(app.GetExecutingRequest(), nullptr);
    interpreter.FinishAll();
    EXPECT_TRUE(answering->completed.empty());
}

TEST_F(ExecutingRequestTest, EachOfTwoOverlappingScriptsCompletesItsOwnRequest) {
    ASSERT_TRUE(started);
    answering->answers[2] = "A\n";
    answering->answers[4] = "B\n";
    Command101(2);
    Command101(4);
    EXPECT_EQ(app.GetExecutingRequest()->Handle(), 4);
    // The finishers are taken out of the interpreter to be run one by one, oldest first:
    // finishers[0] belongs to handle 2, finishers[1] to handle 4.
    auto finishers = std::move(interpreter.pending);
    interpreter.pending.clear();
    ASSERT_EQ(finishers.size(), 2u);
    finishers[0]();
    // The older script's end leaves the newer one executing.
    ASSERT_NE(app.GetExecutingRequest(), nullptr);
    EXPECT_EQ(app.GetExecutingRequest()->Handle(), 4);
    finishers[1]();
    // Each finisher completes the handle it started with, not whichever request is executing at
    // that moment.
    EXPECT_EQ(answering->completed, (std::vector<int>{2, 4}));
    EXPECT_EQ(app.GetExecutingRequest(), nullptr);
}

TEST_F(ExecutingRequestTest, HandleWithoutAnAnswerRunsNothing) {
    ASSERT_TRUE(started);
    // No answer is stored under 9, so CommandText gives nullopt; neither a script nor a completion
    // may follow.
    Command101(9);
    EXPECT_TRUE(interpreter.scripts.empty());
    EXPECT_TRUE(answering->completed.empty());
}

} // namespace
} // namespace vnt::testing
