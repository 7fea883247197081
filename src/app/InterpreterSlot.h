#pragma once

#include "app/CommandInterpreter.h"

namespace vnt {

// The interpreter the application object is built with, before the script
// executor exists: the executor needs the channel and the main frame's
// windows, which start-up makes later. Until one is set (and after it is
// cleared) a text is completed unrun, as by CompletingInterpreter.
class InterpreterSlot final : public CommandInterpreter {
public:
    void Set(CommandInterpreter* interpreter) { m_interpreter = interpreter; }
    CommandInterpreter* Get() const { return m_interpreter; }

    void Run(const std::string& text, std::function<void()> finished) override;
    void RunAnswer(const std::string& text, AnswerDataBlocks dataBlocks,
                   std::function<void()> finished) override;
    bool Interprets() const override { return m_interpreter && m_interpreter->Interprets(); }

private:
    CommandInterpreter* m_interpreter = nullptr;
    CompletingInterpreter m_completing;
};

} // namespace vnt
