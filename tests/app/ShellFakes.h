#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "app/AppChannel.h"
#include "app/CommandInterpreter.h"
#include "app/StatusBarView.h"
#include "platform/Prompts.h"
#include "support/TempDirectory.h"

namespace vnt::testing {

// A channel that connects when told to and records what the shell asked of it.
class FakeChannel final : public AppChannel {
public:
    bool IsConnected() const override { return connected; }
    bool ConnectAndCertify() override {
        ++connectCalls;
        // With certifies set to false the attempt both fails and leaves the channel disconnected,
        // even if it was connected before.
        connected = certifies;
        return certifies;
    }
    void CloseConnection() override {
        ++closeCalls;
        connected = false;
    }
    std::intptr_t HandleSocketMessage(std::uint32_t message, std::uintptr_t wParam,
                                      std::intptr_t lParam) override {
        socketMessages.push_back({message, wParam, lParam});
        // A fixed non-zero result lets a test see that the channel's own return value was passed
        // back.
        return 7;
    }
    std::uint32_t TimerPeriodMs() const override { return period; }
    void CheckTimeouts() override { ++timeoutChecks; }
    void OnIdle() override { ++idleCalls; }
    bool AnyRequestWaiting() const override { return requestWaiting; }

    struct SocketMessage {
        std::uint32_t message;
        std::uintptr_t wParam;
        std::intptr_t lParam;
    };
    bool connected = false;
    bool certifies = true;
    bool requestWaiting = false;
    std::uint32_t period = 1000;
    int connectCalls = 0, closeCalls = 0, timeoutChecks = 0, idleCalls = 0;
    std::vector<SocketMessage> socketMessages;
};

// Keeps only the latest value per pane or command, so a test sees the final state and not the
// sequence of updates. Reading with at() throws for a pane that was never set, which tells "never
// written" apart from "written as empty".
class RecordingView final : public StatusBarView {
public:
    void SetPaneText(int pane, const std::string& text) override { texts[pane] = text; }
    void SetPaneEnabled(int pane, bool enabled) override { enabled_[pane] = enabled; }
    void SetCommandEnabled(std::uint32_t command, bool enabled) override { commands[command] = enabled; }

    std::map<int, std::string> texts;
    std::map<int, bool> enabled_;
    std::map<std::uint32_t, bool> commands;
};

// Records each message box and answers without blocking. With one answer queued, the first box
// takes it and the second gets Ok. The file and font dialogs return nullopt, as if the user had
// cancelled them.
class RecordingPrompts final : public Prompts {
public:
    PromptAnswer ShowMessage(const MessageBoxRequest& request) override {
        shown.push_back(request);
        if (answers.empty())
            return PromptAnswer::Ok;
        const PromptAnswer answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    std::optional<std::string> OpenFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> SaveFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<FontChoice> ChooseFont(const FontChoice&) override { return std::nullopt; }

    std::vector<MessageBoxRequest> shown;
    // Answers for the next boxes, in order; then every box answers Ok.
    std::vector<PromptAnswer> answers;
};

class RecordingRequest final : public ExecutingRequest {
public:
    // In the initialiser the outer name is the member and the inner one the parameter; completions
    // counts calls, so a double completion is visible.
    explicit RecordingRequest(std::string text) : text(std::move(text)) {}
    std::string CommandText() const override { return text; }
    void Complete() override { ++completions; }

    std::string text;
    int completions = 0;
};

// An interpreter that keeps the scripts and finishes them when the test says.
class HeldInterpreter final : public CommandInterpreter {
public:
    void Run(const std::string& text, std::function<void()> finished) override {
        scripts.push_back(text);
        pending.push_back(std::move(finished));
    }
    void RunAnswer(const std::string& text, AnswerDataBlocks blocks,
                   std::function<void()> finished) override {
        dataBlocks.push_back(std::move(blocks));
        // Passing through Run puts answers into scripts and pending as well, so FinishAll
        // completes both kinds in the order they came in.
        Run(text, std::move(finished));
    }
    void FinishAll() {
        // The callbacks are moved out before they run because one of them may call Run again,
        // which appends to pending. Such a new callback waits for the next FinishAll instead of
        // changing the vector during the loop.
        auto done = std::move(pending);
        pending.clear();
        for (auto& finished : done)
            if (finished)
                finished();
    }
    std::vector<std::string> scripts;
    std::vector<AnswerDataBlocks> dataBlocks;
    std::vector<std::function<void()>> pending;
};

using TemporaryFolder = vnt::test::TempDirectory;

} // namespace vnt::testing
