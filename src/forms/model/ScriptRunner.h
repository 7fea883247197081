#pragma once

#include <string_view>

namespace vnt {

// Runs a client script (a control's event script, a fixed script of the
// client). A script that arrives while another is running waits for it.
class ScriptRunner {
public:
    virtual ~ScriptRunner() = default;
    virtual void ExecuteCommands(std::string_view script) = 0;
};

} // namespace vnt
