#include "ScriptInterpreter.h"

#include "forms/ScriptExecutor.h"

namespace vnt {

void ScriptInterpreter::Run(const std::string& text, std::function<void()> finished) {
    // The seam carries no data packets yet: actions that need a data block
    // find none (and use an empty text or do nothing, as for a client script).
    m_executor.Execute({text, {}, std::move(finished)});
}

} // namespace vnt
