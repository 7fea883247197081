/*
 * Splits a viewer setting into a program and its arguments, and starts such programs without
 * waiting for them. The launcher keeps the process ids it started, so that ended ones can be
 * reaped at the next start or in WaitForChildren.
 */
#include "viewers/ExternalProgram.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace vnt {

std::optional<std::vector<std::string>> SplitViewerSetting(std::string_view setting) {
    std::vector<std::string> arguments;
    std::string current;
    bool quoted = false;
    bool inArgument = false;
    for (char c : setting) {
        if (c == '"') {
            // Quotes are dropped but mark an argument as begun, so "" yields an empty one:
            // "/opt/my viewer" -n "" gives three arguments, the last empty.
            quoted = !quoted;
            inArgument = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inArgument)
                arguments.push_back(std::move(current));
            // A moved-from string has unspecified content, so it is cleared before reuse.
            current.clear();
            inArgument = false;
        } else {
            current.push_back(c);
            inArgument = true;
        }
    }
    if (inArgument)
        arguments.push_back(std::move(current));
    if (arguments.empty() || arguments.front().empty())
        return std::nullopt;
    return arguments;
}

bool SpawnLauncher::Start(const std::vector<std::string>& arguments) {
    if (arguments.empty())
        return false;
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    // The pointers borrow from arguments, which must stay unchanged until the spawn returns.
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // Viewers that ended since the last start are reaped here, so they
    // leave no zombies behind and nobody waits for a running one.
    std::erase_if(m_children, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    m_children.push_back(child);
    return true;
}

void SpawnLauncher::WaitForChildren() {
    for (pid_t child : m_children)
        waitpid(child, nullptr, 0);
    m_children.clear();
}

} // namespace vnt
