/*
 * Runs a program through posix_spawnp with pipes on its standard streams. Start launches it and
 * records the process id and the read end of the output pipe; the owner then calls ReadOutput and
 * Poll repeatedly. Once Poll or Terminate has filled m_exit, the process id is not waited on or
 * signalled again, since the system may reuse a reaped id. ReadOutput does not depend on m_exit,
 * so output left in the pipe can still be fetched after the exit is known.
 */
#include "dialup/ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace vnt {

namespace {

// An exit with status 3 gives {true, 3}; death by SIGKILL gives {false, 9}.
ChildProcess::Exit ExitOf(int status) {
    if (WIFEXITED(status))
        return {true, WEXITSTATUS(status)};
    return {false, WIFSIGNALED(status) ? WTERMSIG(status) : 0};
}

void CloseQuietly(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// A short secret fits the pipe's buffer, so the write never waits on the
// program. A program that already ended must not kill the client with
// SIGPIPE: the signal is held back for the write and a pending one dropped.
void WriteSecret(int fd, const std::string& secret) {
    sigset_t pipeSignal;
    sigset_t previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    std::size_t written = 0;
    bool broken = false;
    while (written < secret.size()) {
        const ssize_t n = ::write(fd, secret.data() + written, secret.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            broken = n < 0 && errno == EPIPE;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // The blocked SIGPIPE stays pending after EPIPE; it has to be taken here, or restoring the
    // mask below would deliver it.
    if (broken) {
        const timespec none{0, 0};
        sigtimedwait(&pipeSignal, nullptr, &none);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

} // namespace

ChildProcess::~ChildProcess() {
    if (Running())
        Terminate(500);
    CloseQuietly(m_output);
}

int ChildProcess::Start(const std::vector<std::string>& argv,
                        const std::vector<std::string>& extraEnvironment, const std::string& standardInput) {
    if (argv.empty())
        return ENOENT;
    int input[2] = {-1, -1};
    int output[2] = {-1, -1};
    if (::pipe2(input, O_CLOEXEC) != 0)
        return errno;
    if (::pipe2(output, O_CLOEXEC) != 0) {
        const int error = errno;
        CloseQuietly(input[0]);
        CloseQuietly(input[1]);
        return error;
    }

    std::vector<std::string> environment;
    for (char** entry = environ; entry && *entry; ++entry)
        environment.emplace_back(*entry);
    // The list must be complete before c_str pointers are taken from it, because growing the
    // vector could move the strings and leave the pointers dangling.
    environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
    std::vector<char*> args;
    for (const std::string& word : argv)
        args.push_back(const_cast<char*>(word.c_str()));
    args.push_back(nullptr);
    std::vector<char*> env;
    for (const std::string& entry : environment)
        env.push_back(const_cast<char*>(entry.c_str()));
    env.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // dup2 clears close-on-exec on the copies, so the standard streams survive the exec while the
    // original pipe descriptors close.
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the child leader of a new group whose id is its own pid, which is what lets
    // Terminate signal -m_pid.
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = -1;
    const int error = ::posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The client must drop the program's ends: a kept output[1] would stop ReadOutput from seeing
    // end of file, and a kept input[0] would stop a write to a dead program from failing with
    // EPIPE.
    CloseQuietly(input[0]);
    CloseQuietly(output[1]);
    if (error != 0) {
        CloseQuietly(input[1]);
        CloseQuietly(output[0]);
        return error;
    }
    m_pid = pid;
    m_exit.reset();
    m_output = output[0];
    ::fcntl(m_output, F_SETFL, ::fcntl(m_output, F_GETFL) | O_NONBLOCK);
    WriteSecret(input[1], standardInput);
    // Closing the write end gives the program end of file after the secret.
    CloseQuietly(input[1]);
    return 0;
}

std::string ChildProcess::ReadOutput() {
    std::string text;
    if (m_output < 0)
        return text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(m_output, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means the write ends are all closed; a pipe that is empty but still open gives
        // EAGAIN instead and keeps the descriptor for the next call.
        if (n == 0)
            CloseQuietly(m_output);
        break;
    }
    return text;
}

std::optional<ChildProcess::Exit> ChildProcess::Poll() {
    if (m_exit || m_pid <= 0)
        return m_exit;
    int status = 0;
    pid_t done = 0;
    do {
        done = ::waitpid(m_pid, &status, WNOHANG);
    } while (done < 0 && errno == EINTR);
    // waitpid gives 0 while the program runs, leaving m_exit empty. An error is recorded as an
    // abnormal exit, so that Running turns false and polling can stop.
    if (done == m_pid)
        m_exit = ExitOf(status);
    else if (done < 0)
        m_exit = Exit{false, 0};
    return m_exit;
}

void ChildProcess::Terminate(int graceMs) {
    if (!Running())
        return;
    ::kill(-m_pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(graceMs);
    while (!Poll() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!m_exit) {
        ::kill(-m_pid, SIGKILL);
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_exit = ExitOf(status);
    }
}

ChildProcess::Exit ChildProcess::WaitOrTerminate(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!Poll() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The forced end may add about 500 ms of grace to the timeout.
    if (!m_exit)
        Terminate(500);
    return m_exit.value_or(Exit{});
}

} // namespace vnt
