#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vnt {

// A program started without a shell in a process group of its own, with a
// secret handed on its standard input (never in its arguments or
// environment) and its standard output and error read back without
// blocking. Polled by its owner; the destructor ends a program still running.
class ChildProcess {
public:
    struct Exit {
        bool normal = false; // exited rather than killed by a signal
        int status = 0;      // exit status, or the signal number
    };

    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // argv[0] is looked up on PATH; extraEnvironment entries are "NAME=value".
    // 0 on success, otherwise the errno of the failure.
    int Start(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnvironment,
              const std::string& standardInput);
    bool Running() const { return m_pid > 0 && !m_exit; }
    // What the program wrote since the last call (both streams, in order).
    std::string ReadOutput();
    // Reaps the program once it has ended; nothing while it runs.
    std::optional<Exit> Poll();
    // SIGTERM to the group, SIGKILL after graceMs; reaps it.
    void Terminate(int graceMs = 2000);
    // Waits up to timeoutMs for the program to end by itself, then terminates it.
    Exit WaitOrTerminate(int timeoutMs);

private:
    pid_t m_pid = -1;
    int m_output = -1;
    std::optional<Exit> m_exit;
};

} // namespace vnt
