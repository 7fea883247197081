#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vnt {

// A Viewers setting as a program and its arguments, split at blanks with
// double quotes grouping ("C:\Program Files\v.exe" -x). Nothing in it is
// interpreted further: no shell ever sees it, so ';', '|', '$' and the like
// are plain characters of an argument. None when it names no program.
std::optional<std::vector<std::string>> SplitViewerSetting(std::string_view setting);

// Starts programs without a shell.
class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    // arguments[0] is the program (looked up on PATH when it has no folder).
    // False when it could not be started.
    virtual bool Start(const std::vector<std::string>& arguments) = 0;
};

// posix_spawnp with the arguments as they are; the child is not waited for
// beyond reaping it, and its result is not examined.
class SpawnLauncher final : public ProgramLauncher {
public:
    bool Start(const std::vector<std::string>& arguments) override;
    // Waits for every program started to end (for the tests).
    void WaitForChildren();

private:
    std::vector<pid_t> m_children;
};

} // namespace vnt
