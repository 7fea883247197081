#pragma once

#include "app/CommandInterpreter.h"

namespace vnt {

class ScriptExecutor;

// The application's script executor seam over the form interpreter: a text
// handed to Run is executed (or waits for the running script) and finished
// completes the answer's request once the text has run, before the script's
// collected server commands are sent.
class ScriptInterpreter final : public CommandInterpreter {
public:
    explicit ScriptInterpreter(ScriptExecutor& executor) : m_executor(executor) {}

    void Run(const std::string& text, std::function<void()> finished) override;
    void RunAnswer(const std::string& text, AnswerDataBlocks dataBlocks,
                   std::function<void()> finished) override;

private:
    ScriptExecutor& m_executor;
};

} // namespace vnt
