#pragma once

#include <functional>
#include <string>

#include "app/AnswerData.h"

namespace vnt {

// The request whose answer carried a command text, while that text runs.
class ExecutingRequest {
public:
    virtual ~ExecutingRequest() = default;
    // The text of the request's first command packet.
    virtual std::string CommandText() const = 0;
    // Completes the request: its window is notified and its handle released.
    virtual void Complete() = 0;
    // The channel's handle of the request, for replies under it; -1 when none.
    virtual int Handle() const { return -1; }
    // The answer's data packets, which some actions of its script read.
    virtual AnswerDataBlocks DataBlocks() const { return {}; }
};

// The script executor: runs a command text received from the server or a
// client script. finished is called exactly once when the text has run
// (possibly before Run returns); it may be empty.
class CommandInterpreter {
public:
    virtual ~CommandInterpreter() = default;
    virtual void Run(const std::string& text, std::function<void()> finished) = 0;
    // An answer's text with its data packets; an interpreter that reads no
    // data blocks runs the text alone.
    virtual void RunAnswer(const std::string& text, AnswerDataBlocks /*dataBlocks*/,
                           std::function<void()> finished) {
        Run(text, std::move(finished));
    }
    // False for a stand-in that runs nothing, so commands built on scripts can
    // tell the user they are not there yet.
    virtual bool Interprets() const { return true; }
};

// Stands in for the executor until scripts are interpreted: logs the text in
// the script category and finishes at once, so every request is completed and
// no handle stays taken.
class CompletingInterpreter final : public CommandInterpreter {
public:
    void Run(const std::string& text, std::function<void()> finished) override;
    bool Interprets() const override { return false; }
    int RunCount() const { return m_runs; }

private:
    int m_runs = 0;
};

} // namespace vnt
