#include "client/ScriptInterpreter.h"

#include "forms/run/ScriptExecutor.h"

namespace vnt {

void ScriptInterpreter::Run(const std::string& text, std::function<void()> finished) {
    // A text without an answer: actions that need a data block find none.
    m_executor.Execute({text, {}, std::move(finished)});
}

void ScriptInterpreter::RunAnswer(const std::string& text, AnswerDataBlocks dataBlocks,
                                  std::function<void()> finished) {
    m_executor.Execute({text, std::move(dataBlocks), std::move(finished)});
}

} // namespace vnt
