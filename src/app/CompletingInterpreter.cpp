/*
 * Ends a script without running it: counts the call, logs the text's length only, then calls
 * finished unless empty.
 */
#include "app/CommandInterpreter.h"

#include "platform/Log.h"

namespace vnt {

void CompletingInterpreter::Run(const std::string& text, std::function<void()> finished) {
    ++m_runs;
    if (log::Enabled(log::Script))
        log::Stream(log::Script) << "script not interpreted yet (" << text.size() << " bytes)\n";
    if (finished)
        finished();
}

} // namespace vnt
