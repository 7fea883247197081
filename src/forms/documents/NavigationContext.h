#pragma once

namespace vnt {

class CommandSender;
class CurrentTarget;
class ScriptRunner;

// What the navigation documents and dialogs work with, created by the
// composition root and outliving them: where requests go, the interpreter's
// current target (the documents register themselves as it) and the script
// executor that runs the client's own scripts ("GO CINEMA").
struct NavigationContext {
    CommandSender& sender;
    CurrentTarget& target;
    ScriptRunner& scripts;
};

} // namespace vnt
