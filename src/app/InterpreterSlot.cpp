/*
 * Passes each script to the interpreter that is set, or else to the completing member. The pointer
 * is not owned, so clear it before that interpreter is destroyed.
 */
#include "app/InterpreterSlot.h"

namespace vnt {

void InterpreterSlot::Run(const std::string& text, std::function<void()> finished) {
    if (m_interpreter)
        m_interpreter->Run(text, std::move(finished));
    else
        m_completing.Run(text, std::move(finished));
}

void InterpreterSlot::RunAnswer(const std::string& text, AnswerDataBlocks dataBlocks,
                                std::function<void()> finished) {
    // With no interpreter set, the data blocks are dropped.
    if (m_interpreter)
        m_interpreter->RunAnswer(text, std::move(dataBlocks), std::move(finished));
    else
        m_completing.Run(text, std::move(finished));
}

} // namespace vnt
