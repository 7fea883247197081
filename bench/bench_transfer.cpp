// A download as users have it: vntd in its own process and the client in its
// own, once with the console's loop and once with the GUI's Qt event loop,
// against the stop-and-wait limit of the same line between two processes
// (512-byte frames each acknowledged by one byte, 508 content bytes a frame as
// the channel carries), measured alternately in the same run. Reported: the
// rate ratio to the limit (goal 0.9 to 1.0), CPU milliseconds per MiB at each
// end and, from a shorter pass under strace, system calls per frame at each end.
// The serving ends run on one processor and the receiving ends on another
// (--one-processor puts both on one, where a frame costs the sum of both
// ends' work; --unpinned leaves the placement to the scheduler).
//
// The same program is each of the processes: with --client, --limit-sender
// or --limit-receiver as first argument it plays that part and prints
// "seconds cpu_seconds" on standard output.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ConsoleFrame.h"
#include "app/SettingsConnection.h"
#include "core/Server.h"
#include "dialup/ImmediateDialUp.h"
#include "net/ConnectAttempt.h"
#include "net/OSocketLib.h"
#include "net/OTcpIpChan.h"
#include "platform/Directories.h"
#include "platform/PolledMessageQueue.h"
#include "platform/WindowMessages.h"
#include "platform/qt/QtMessageQueue.h"
#include "settings/OSettings.h"

// Measures how close the client's downloads come to a bare frame-and-acknowledge exchange over
// loopback TCP. With no part named, the program orchestrates: it forks the service, then starts
// itself again for each client or limit process and reads one line of figures back through a pipe.
// A duration of zero from a receiving end marks a failed transfer, so the process may still exit
// with status 0. Placement and the program's own path are globals set in main before the benchmark
// runs. Timed rounds come first, and the passes under strace follow against the same service.
extern char** environ;

namespace {

// The timed size is eight times the counted one: the long transfer makes start-up effects small in
// the rates, while the short one bounds the time spent under strace.
constexpr std::uint32_t TimedFileSize = 32u << 20;
constexpr std::uint32_t CountedFileSize = 4u << 20;
constexpr std::size_t ContentPerFrame = 508;
constexpr int Rounds = 5;
constexpr double MiB = 1024.0 * 1024.0;

// Rounds up, because a partly filled last frame still costs a full exchange. For 4 MiB, 4194304 /
// 508 leaves a remainder of 256 after 8256 frames, so the result is 8257. The limit's two
// processes and the per-frame call counts both use this figure.
std::size_t FramesFor(std::uint32_t size) {
    return (size + ContentPerFrame - 1) / ContentPerFrame;
}

// The figure covers all threads since the process began, so callers take it twice and report the
// difference.
double CpuSecondsOfThisProcess() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// User and system time of another process of ours, from /proc.
double CpuSecondsOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    // The command name in parentheses may itself hold spaces or brackets, so fields are counted
    // from the last closing bracket. An empty line, as when the process has gone, has none and
    // gives 0.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) {
        return 0;
    }
    // Skipping the bracket and the space after it makes the state letter the first field read,
    // which is field 3 of the stat line; hence the index starts at 3.
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int index = 3; fields >> field; ++index) {
        // Fields 14 and 15 are user and system time in clock ticks. With 100 ticks a second, 180
        // and 70 add up to 250 ticks, or 2.5 seconds, so the figure moves in steps of one tick.
        if (index == 14 || index == 15) {
            ticks += std::stod(field);
        }
        if (index == 15) {
            break;
        }
    }
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// What one part reports to the orchestrator. Zero seconds from a receiving end means the transfer
// failed; the limit's sender always reports zero there because only its processor time is used.
struct PartResult {
    double seconds = 0;
    double cpuSeconds = 0;
};

// The two numbers are the part's whole contract on standard output: Spawned::Wait scans them from
// the start of the text, so nothing else may be printed before them. Messages go to standard
// error.
void PrintResult(const PartResult& result) {
    std::printf("%.6f %.6f\n", result.seconds, result.cpuSeconds);
}

// ---- the client, in its own process ----

struct ClientOptions {
    std::string loop; // "console" or "gui"
    int addressPort = 0;
    int certificationPort = 0;
    std::uint32_t fileSize = 0;
};

// The client core wired as the programs wire it, over a throw-away folder.
class ClientSide {
public:
    // The initializers depend on the order of the members: the root path comes first, and the
    // comma expression creates both folders before Directories is built from them. The process id
    // in the path keeps clients that run at the same time apart. The queue parameter is used
    // throughout because m_queue is initialized last.
    ClientSide(vnt::MessageQueue& queue, vnt::Prompts& prompts, vnt::ChannelUi& ui,
               vnt::MainFrameIndicators& frame, vnt::MessageTarget& frameTarget, const ClientOptions& options)
        : m_root(std::filesystem::temp_directory_path() / ("vnt-bench-client-" + std::to_string(::getpid()))),
          m_directories((std::filesystem::create_directories(m_root / "windows"),
                         std::filesystem::create_directories(m_root / "client"), m_root / "windows"),
                        m_root / "client", "vnt"),
          m_settings(vnt::ProfileFile(m_directories.SettingsFile()), nullptr),
          m_connection(m_settings), m_net{queue,        prompts,       m_connection,
                                          m_connection, m_directories, queue.Register(frameTarget),
                                          &frame},
          m_sockets(queue, m_connection, m_dialUp), m_channel(m_net, ui, m_sockets), m_queue(queue) {
        // The profile is filled before Load so that the settings object reads these values. The
        // ports are the ones the service announced, since it takes new ones on each start.
        auto& profile = m_settings.Profile();
        profile.WriteString("System", "TcpipAddr", "127.0.0.1");
        profile.WriteInt("System", "AddressPort", options.addressPort);
        profile.WriteInt("System", "CertificationPort", options.certificationPort);
        profile.WriteInt("System", "UseRAS", 0);
        profile.WriteInt("System", "Sound", 0);
        profile.WriteString("User", "Username", "bench");
        profile.WriteInt("User", "AlreadyCertified", 1);
        m_settings.Load();
    }
    ~ClientSide() {
        // The frame is unregistered here while the channel and sockets still exist, as members are
        // destroyed only after this body. The queue and the frame are held by reference and must
        // outlive this object.
        m_queue.Unregister(m_net.mainFrame);
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

    vnt::OTcpIpChan& Channel() { return m_channel; }
    vnt::NetContext& Net() { return m_net; }
    // Queues one request for a generated file and returns its handle without waiting; the caller's
    // loop does the transfer. For 4 MiB the command reads TESTFILE 4194304 "bench.bin", and
    // Received looks for that same name.
    int Download(std::uint32_t size) {
        const int handle = m_channel.CreateRequest(vnt::ORequest::ClientKind, 13, 1);
        m_channel.AddCommand(handle, "TESTFILE " + std::to_string(size) + " \"bench.bin\"");
        m_channel.Submit(handle, true, 0, vnt::NoWindow);
        return handle;
    }
    // True also when the line is lost, so that a broken transfer ends the loop instead of keeping
    // it waiting for a request that cannot complete. It therefore says nothing about success;
    // Received decides that.
    bool Finished(int handle) const {
        return !m_channel.IsConnected() ||
               m_channel.Requests().Get(static_cast<unsigned>(handle)).GetState() == vnt::ORequest::Free;
    }
    // Compares the length only, not the content. If the file is missing, file_size returns the
    // largest value of its type, which no 32-bit size can equal, so the answer is false without an
    // exception.
    bool Received(std::uint32_t size) const {
        std::error_code error;
        return std::filesystem::file_size(m_directories.ClientPath("\\DLOAD\\bench.bin"), error) == size;
    }

private:
    std::filesystem::path m_root;
    vnt::Directories m_directories;
    vnt::OSettings m_settings;
    vnt::SettingsConnection m_connection;
    vnt::NetContext m_net;
    vnt::ImmediateDialUp m_dialUp;
    vnt::OSocketLib m_sockets;
    vnt::OTcpIpChan m_channel;
    vnt::MessageQueue& m_queue;
};

// The console's own loop: the console frame pumps sockets, messages and timers.
PartResult ConsoleClient(const ClientOptions& options) {
    // Declared before the client because the client keeps references to the queue and the frame;
    // destruction in reverse order then lets its destructor still unregister from the queue.
    vnt::PolledMessageQueue queue;
    std::ostringstream diagnostics;
    vnt::ConsoleFrame frame(queue, diagnostics);
    ClientSide client(queue, frame, frame, frame, frame, options);
    // Attach and the credentials come before Connect, which needs the frame to take part in
    // signing on.
    frame.Attach(client.Channel(), client.Net());
    frame.SetCredentials("bench", "bench");
    queue.SetTimer(client.Net().mainFrame, 1, client.Channel().GetTickInterval());
    if (!client.Channel().Connect()) {
        std::cerr << diagnostics.str();
        // An all-zero result tells the orchestrator that there was no transfer, while the
        // collected diagnostics go to standard error and leave the result line alone.
        return {};
    }
    // Both clocks start after the connection stands, so process start and sign-on stay out of the
    // client's figures.
    const double cpuStart = CpuSecondsOfThisProcess();
    const auto start = std::chrono::steady_clock::now();
    const int handle = client.Download(options.fileSize);
    // The ten-minute bound ends a stalled download. The file is then shorter than asked for, and
    // the size check below turns the result into a failure.
    frame.RunUntil([&] { return client.Finished(handle); }, std::chrono::seconds(600));
    PartResult result{std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                      CpuSecondsOfThisProcess() - cpuStart};
    // The check comes after both clocks have been read, so its cost is not part of the
    // measurement.
    if (!client.Received(options.fileSize)) {
        result.seconds = 0;
    }
    client.Channel().Disconnect();
    return result;
}

// The GUI's loop: the Qt event loop with the application's message queue.
class GuiFrame final : public vnt::MessageTarget,
                       public vnt::MainFrameIndicators,
                       public vnt::ChannelUi,
                       public vnt::Prompts {
public:
    vnt::OTcpIpChan* channel = nullptr;
    vnt::NetContext* net = nullptr;
    std::function<bool()> connectDone;

    // The frame is registered while ClientSide is being built, before GuiClient can set the
    // channel pointer, so messages that arrive without a channel are dropped. Socket messages
    // return the channel's answer; timer 1 drives its Tick.
    std::intptr_t HandleMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override {
        if (message == vnt::msg::DataSocket && channel != nullptr) {
            return channel->OnSocketMessage(message, wParam, lParam);
        }
        if (message == vnt::msg::WM_TIMER && wParam == 1 && channel != nullptr) {
            channel->Tick();
        }
        return 0;
    }
    void SetOnlineIndicator(bool) override {}
    void SetWaitingIndicator(bool) override {}
    void SetTransferIndicator(bool) override {}
    // Replaces the dialog with a sign-on that needs no input, using the account the service
    // creates at start. It blocks in a nested event loop until the attempt finishes, and needs the
    // net pointer, which GuiClient sets before calling Connect.
    bool RunConnectDialog(vnt::OCommunicationChannel& c) override {
        vnt::ConnectAttempt attempt(c, *net);
        attempt.Start("bench", "bench");
        RunLoopUntil([&] { return attempt.Finished(); });
        return attempt.GetOutcome() == vnt::ConnectAttempt::Outcome::Certified;
    }
    void StartServiceCounters(std::uint16_t, std::uint16_t, std::uint16_t) override {}
    void ShowServiceCounters(bool) override {}
    bool IsMainFormRoomOpen() override { return true; }
    void CloseOfflineReader() override {}
    void RunStartupScript(const std::string&) override {}
    void PlayDefaultSound() override {}
    vnt::PromptAnswer ShowMessage(const vnt::MessageBoxRequest& request) override {
        std::cerr << request.text << '\n';
        return vnt::PromptAnswer::Ok;
    }
    std::optional<std::string> OpenFile(const vnt::FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> SaveFile(const vnt::FileDialogRequest&) override { return std::nullopt; }
    std::optional<vnt::FontChoice> ChooseFont(const vnt::FontChoice&) override { return std::nullopt; }

    // The event loop runs until done holds; a slow check timer ends it.
    static void RunLoopUntil(const std::function<bool()>& done) {
        QEventLoop loop;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, [&] {
            if (done()) {
                loop.quit();
            }
        });
        // Testing every 20 milliseconds keeps the check out of the work done for each frame. The
        // end is noticed up to about one interval late, and that delay is part of the measured
        // time: at most 0.02 seconds on a transfer of, say, 0.5 seconds.
        check.start(20);
        // Asking once beforehand avoids waiting a whole interval for something that is already
        // complete.
        if (!done()) {
            loop.exec();
        }
    }
};

PartResult GuiClient(const ClientOptions& options) {
    // QCoreApplication keeps references to argc and argv, so these locals must live as long as it
    // does. It is created before the queue because Qt's timers and events need an application
    // object.
    int argc = 1;
    char name[] = "bench_transfer";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    vnt::QtMessageQueue queue;
    GuiFrame frame;
    ClientSide client(queue, frame, frame, frame, frame, options);
    // Both pointers must be set before Connect, since signing on goes through RunConnectDialog and
    // HandleMessage above.
    frame.channel = &client.Channel();
    frame.net = &client.Net();
    queue.SetTimer(client.Net().mainFrame, 1, client.Channel().GetTickInterval());
    if (!client.Channel().Connect()) {
        return {};
    }
    const double cpuStart = CpuSecondsOfThisProcess();
    const auto start = std::chrono::steady_clock::now();
    const int handle = client.Download(options.fileSize);
    GuiFrame::RunLoopUntil([&] { return client.Finished(handle); });
    PartResult result{std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                      CpuSecondsOfThisProcess() - cpuStart};
    if (!client.Received(options.fileSize)) {
        result.seconds = 0;
    }
    client.Channel().Disconnect();
    return result;
}

// ---- the stop-and-wait limit: two plain blocking processes ----

bool ReadFully(int fd, char* buffer, std::size_t count) {
    while (count > 0) {
        const ssize_t got = ::recv(fd, buffer, count, 0);
        if (got <= 0) {
            return false;
        }
        buffer += got;
        count -= static_cast<std::size_t>(got);
    }
    return true;
}

// Succeeds as soon as the port is listening, even if the sender has not reached accept yet,
// because the kernel completes the connection from the backlog. Returns -1 on failure, otherwise a
// descriptor the caller must close.
int Connected(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The sender waits on its listener (inherited from the orchestrator).
PartResult LimitSender(int listener, std::size_t frames) {
    // The number names a descriptor inherited across the start of this process, not a port.
    // Processor time is counted from after accept, which leaves the wait for the receiver out.
    const int fd = ::accept(listener, nullptr, nullptr);
    const double cpuStart = CpuSecondsOfThisProcess();
    char frame[512] = {};
    char ack = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        // The next frame goes out only after one byte has come back, which makes this
        // stop-and-wait; the value of that byte is not looked at. MSG_NOSIGNAL turns a closed
        // connection into an error return instead of a SIGPIPE that would end the process.
        if (::send(fd, frame, sizeof frame, MSG_NOSIGNAL) != sizeof frame || ::recv(fd, &ack, 1, 0) != 1) {
            break;
        }
    }
    ::close(fd);
    // Stopping early is not reported here: the receiver then sees the connection close before its
    // frame count is reached and marks the run as failed.
    return {0, CpuSecondsOfThisProcess() - cpuStart};
}

PartResult LimitReceiver(int port, std::size_t frames) {
    const int fd = Connected(port);
    if (fd < 0) {
        return {};
    }
    const double cpuStart = CpuSecondsOfThisProcess();
    const auto start = std::chrono::steady_clock::now();
    char frame[512];
    const char ack = 0x40;
    std::size_t received = 0;
    // A frame counts only once it has been read whole and acknowledged, so the two ends go through
    // the same number of exchanges.
    while (received < frames && ReadFully(fd, frame, sizeof frame) &&
           ::send(fd, &ack, 1, MSG_NOSIGNAL) == 1) {
        ++received;
    }
    PartResult result{std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                      CpuSecondsOfThisProcess() - cpuStart};
    if (received != frames) {
        result.seconds = 0;
    }
    ::close(fd);
    return result;
}

int PartMain(int argc, char** argv) {
    const std::string part = argv[1];
    // The arguments after the part are the loop, the address port, the certification port and the
    // size, for example "--client gui 40001 40002 4194304", which makes argc 6. Any loop name
    // other than "gui" runs the console's loop.
    if (part == "--client" && argc == 6) {
        ClientOptions options{argv[2], std::stoi(argv[3]), std::stoi(argv[4]),
                              static_cast<std::uint32_t>(std::stoul(argv[5]))};
        PrintResult(options.loop == "gui" ? GuiClient(options) : ConsoleClient(options));
        return 0;
    }
    if (part == "--limit-sender" && argc == 4) {
        PrintResult(LimitSender(std::stoi(argv[2]), std::stoul(argv[3])));
        return 0;
    }
    if (part == "--limit-receiver" && argc == 4) {
        PrintResult(LimitReceiver(std::stoi(argv[2]), std::stoul(argv[3])));
        return 0;
    }
    std::cerr << "bench_transfer: unknown part\n";
    return 64;
}

// ---- the orchestrator ----

std::string g_self;

// The serving end of every transfer (vntd, the limit's sender) runs on one
// processor and the receiving end (the client, the limit's receiver) on
// another: left to itself the scheduler of a shared machine places the
// limit's two processes and a download's differently from run to run, and a
// wake-up on the same processor costs a fraction of one across processors,
// so the ratio measured the placement more than the programs.
struct Placement {
    int serving = -1;
    int receiving = -1;
    bool Active() const { return serving >= 0; }
};
Placement g_placement;

Placement ChoosePlacement(bool oneProcessor) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // Starting from the allowed set respects a restriction already placed on this process, as by
    // taskset. With processors 2, 3 and 6 allowed, the ends get 2 and 3, or both get 2 with one
    // processor asked for.
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0) {
        return {};
    }
    std::vector<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            cpus.push_back(cpu);
        }
    }
    // With fewer than two processors to choose from nothing is pinned, even if one processor was
    // asked for, and the "processors" counter then shows 0.
    if (cpus.size() < 2) {
        return {};
    }
    return {cpus[0], oneProcessor ? cpus[0] : cpus[1]};
}

// What this process starts while it lives inherits the one processor.
class StartedOn {
public:
    explicit StartedOn(int cpu) {
        // A negative processor means no pinning. The old set must be read successfully first,
        // because without it the destructor would have nothing to restore.
        m_pinned = cpu >= 0 && ::sched_getaffinity(0, sizeof m_original, &m_original) == 0;
        if (m_pinned) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            m_pinned = ::sched_setaffinity(0, sizeof one, &one) == 0;
        }
    }
    ~StartedOn() {
        if (m_pinned) {
            ::sched_setaffinity(0, sizeof m_original, &m_original);
        }
    }
    StartedOn(const StartedOn&) = delete;
    StartedOn& operator=(const StartedOn&) = delete;

private:
    cpu_set_t m_original{};
    bool m_pinned = false;
};

// A process of ours with its standard output in a pipe.
class Spawned {
public:
    // Descriptors without close-on-exec (the limit sender's listener) are inherited.
    explicit Spawned(std::vector<std::string> arguments) {
        int out[2];
        // Close-on-exec keeps both pipe ends out of other children. The copy made on standard
        // output by dup2 does not carry the flag, so the child keeps just that one.
        if (::pipe2(out, O_CLOEXEC) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<char*> argv;
        // The pointers refer into the strings of the by-value parameter, which stays unchanged
        // until the spawn call has used them. The list must end with a null pointer.
        for (auto& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        // The variant with the trailing p searches PATH, which lets a wrapper be given simply as
        // "strace"; the program's own path is absolute and is used as it is.
        if (posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            m_pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        m_out = out[0];
    }
    ~Spawned() {
        if (m_out >= 0) {
            ::close(m_out);
        }
    }
    pid_t Pid() const { return m_pid; }
    // Waits for the end; the part's result, none when it failed.
    std::optional<PartResult> Wait() {
        std::string text;
        char buffer[256];
        ssize_t got = 0;
        // Reads to the end of the pipe before reaping, so a child that writes a lot cannot block
        // on a full pipe while this process waits for it. The end comes only because the
        // constructor closed its own copy of the write end.
        while ((got = ::read(m_out, buffer, sizeof buffer)) > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
        }
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        PartResult result;
        // A result needs a normal exit with status 0 and two numbers, such as "1.250000 0.310000".
        // Zero seconds passes here, as the limit's sender reports it; RunDownload and RunLimit
        // reject it for the receiving end.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
            std::sscanf(text.c_str(), "%lf %lf", &result.seconds, &result.cpuSeconds) != 2 ||
            result.seconds < 0) {
            return std::nullopt;
        }
        return result;
    }

private:
    pid_t m_pid = -1;
    int m_out = -1;
};

// vntd in a child process of its own, serving until it is stopped.
class ServiceProcess {
public:
    ServiceProcess() {
        // Carries the port numbers from the child back to the constructor, which waits for them,
        // so the service is listening by the time a caller sees the object.
        int ports[2];
        if (::pipe(ports) != 0) {
            return;
        }
        m_root = std::filesystem::temp_directory_path() / ("vnt-bench-service-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_root);
        // Lives to the end of the constructor, so the fork happens while pinned. The parent gets
        // its old set back on return; the child never leaves the constructor and stays on its
        // processor.
        const StartedOn serving(g_placement.serving);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ports[0]);
            vntd::Server server;
            vntd::ServerConfig config;
            config.dataDirectory = m_root;
            // Port 0 lets the system pick free ports, so runs do not collide with other services;
            // the chosen numbers come back in the start result.
            config.addressPort = config.certificationPort = config.dataPort = 0;
            config.announcedAddress = "127.0.0.1";
            config.store.hashIterations = 1;
            const auto started = server.Start(config);
            std::string reason;
            // The account is added before the ports are announced, so a client that knows the
            // ports can already sign on.
            server.Users().AddUser("bench", "bench", {1, 65535, 0}, reason);
            // Two zeros stand for a failed start, which Ready turns into false.
            const int announced[2] = {started.ok ? started.ports.address : 0,
                                      started.ok ? started.ports.certification : 0};
            (void)!::write(ports[1], announced, sizeof announced);
            ::close(ports[1]);
            // The child stays here until the destructor's signal ends it, so it never runs on into
            // the benchmark code that it shares with the parent.
            for (;;) {
                server.RunOnce(1000);
            }
        }
        ::close(ports[1]);
        int announced[2] = {0, 0};
        // Eight bytes written at once to a pipe arrive together, so one read is enough. A child
        // that died early, or a failed fork, gives end of file instead and leaves the ports at 0.
        if (::read(ports[0], announced, sizeof announced) == sizeof announced) {
            addressPort = announced[0];
            certificationPort = announced[1];
        }
        ::close(ports[0]);
    }
    ~ServiceProcess() {
        // The child is stopped and reaped before its data folder is removed, so it cannot write
        // there during the removal.
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    bool Ready() const { return m_pid > 0 && addressPort != 0; }
    pid_t Pid() const { return m_pid; }

    int addressPort = 0;
    int certificationPort = 0;

private:
    pid_t m_pid = -1;
    std::filesystem::path m_root;
};

// One transfer seen from both ends: for the limit, the client is the receiver and the server is
// the sender. The seconds come from the receiving end.
struct EndFigures {
    double seconds = 0;
    double clientCpu = 0;
    double serverCpu = 0;
};

std::optional<EndFigures> RunDownload(ServiceProcess& service, const std::string& loop, std::uint32_t size,
                                      const std::vector<std::string>& wrapper = {}) {
    // The wrapper's words come first, so that a command such as strace starts the program with the
    // remaining arguments.
    std::vector<std::string> arguments = wrapper;
    for (const std::string& argument :
         {g_self, std::string("--client"), loop, std::to_string(service.addressPort),
          std::to_string(service.certificationPort), std::to_string(size)}) {
        arguments.push_back(argument);
    }
    // The service lives through all downloads, so its share is the difference of two readings.
    // They enclose the client's whole life, so sign-on counts here although the client's own clock
    // leaves it out.
    const double serverBefore = CpuSecondsOf(service.Pid());
    std::optional<Spawned> client;
    {
        // Only the start needs the pinning, as the child keeps what it inherited; this process is
        // back on its old set before it waits.
        const StartedOn receiving(g_placement.receiving);
        client.emplace(arguments);
    }
    const auto result = client->Wait();
    if (!result || result->seconds <= 0) {
        return std::nullopt;
    }
    return EndFigures{result->seconds, result->cpuSeconds, CpuSecondsOf(service.Pid()) - serverBefore};
}

int Listener(int& port) {
    // Created without close-on-exec on purpose: the limit's sender uses the very same descriptor
    // after it is started. The port is left at 0 for the system to choose and read back with
    // getsockname.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 1) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

std::optional<EndFigures> RunLimit(std::uint32_t size, const std::vector<std::string>& senderWrapper = {},
                                   const std::vector<std::string>& receiverWrapper = {}) {
    int port = 0;
    // Listening starts before either process exists, so the receiver can connect no matter which
    // of the two gets going first.
    const int listener = Listener(port);
    if (listener < 0) {
        return std::nullopt;
    }
    const std::string frames = std::to_string(FramesFor(size));
    std::vector<std::string> senderArguments = senderWrapper;
    // The sender receives the descriptor number and the receiver the port number; both get the
    // same frame count, 66053 for 32 MiB.
    for (const std::string& argument :
         {g_self, std::string("--limit-sender"), std::to_string(listener), frames}) {
        senderArguments.push_back(argument);
    }
    std::vector<std::string> receiverArguments = receiverWrapper;
    for (const std::string& argument :
         {g_self, std::string("--limit-receiver"), std::to_string(port), frames}) {
        receiverArguments.push_back(argument);
    }
    std::optional<Spawned> sender;
    std::optional<Spawned> receiver;
    {
        const StartedOn serving(g_placement.serving);
        sender.emplace(senderArguments);
    }
    {
        const StartedOn receiving(g_placement.receiving);
        receiver.emplace(receiverArguments);
    }
    const auto received = receiver->Wait();
    const auto sent = sender->Wait();
    ::close(listener);
    // Only the receiver's duration is tested, since the sender always reports zero seconds.
    if (!received || !sent || received->seconds <= 0) {
        return std::nullopt;
    }
    return EndFigures{received->seconds, received->cpuSeconds, sent->cpuSeconds};
}

// System calls in one strace -c summary file.
double CountedCalls(const std::filesystem::path& summary) {
    std::ifstream in(summary);
    std::string line;
    double calls = 0;
    while (std::getline(in, line)) {
        // The total line is read by columns: share, seconds, microseconds per call, calls. From
        // "100.00 0.012345 5 2469 12 total" the result is 2469. A missing file or one without that
        // line gives 0.
        if (line.find(" total") != std::string::npos) {
            std::istringstream fields(line);
            double percent = 0, seconds = 0;
            std::string usecs;
            fields >> percent >> seconds >> usecs >> calls;
        }
    }
    return calls;
}

std::vector<std::string> StraceInto(const std::filesystem::path& summary) {
    // With -f threads and child processes are counted too, and -o keeps the summary in a file,
    // away from the standard output that carries the result line.
    return {"strace", "-f", "-c", "-o", summary.string()};
}

struct CallsPerFrame {
    double client = 0;
    double server = 0;
};

std::optional<CallsPerFrame> CountDownloadCalls(ServiceProcess& service, const std::string& loop) {
    const auto folder = std::filesystem::temp_directory_path();
    const auto clientSummary = folder / ("vnt-bench-calls-client-" + std::to_string(::getpid()));
    const auto serverSummary = folder / ("vnt-bench-calls-server-" + std::to_string(::getpid()));
    // The service is traced from before the client starts to after it ends.
    Spawned tracer({"strace", "-c", "-o", serverSummary.string(), "-p", std::to_string(service.Pid())});
    ::usleep(300000);
    const auto figures = RunDownload(service, loop, CountedFileSize, StraceInto(clientSummary));
    ::usleep(300000);
    ::kill(tracer.Pid(), SIGINT);
    // SIGINT makes strace detach and write its summary while the service runs on. Waiting for it
    // to exit ensures the file is complete before it is read; the result is ignored because strace
    // prints none.
    tracer.Wait();
    // Calls for the whole process are spread over the frames, so start-up and sign-on are
    // included: 16514 calls over 8257 frames give 2.0.
    CallsPerFrame calls{CountedCalls(clientSummary) / static_cast<double>(FramesFor(CountedFileSize)),
                        CountedCalls(serverSummary) / static_cast<double>(FramesFor(CountedFileSize))};
    std::filesystem::remove(clientSummary);
    std::filesystem::remove(serverSummary);
    if (!figures) {
        return std::nullopt;
    }
    return calls;
}

std::optional<CallsPerFrame> CountLimitCalls() {
    const auto folder = std::filesystem::temp_directory_path();
    const auto receiverSummary = folder / ("vnt-bench-calls-receiver-" + std::to_string(::getpid()));
    const auto senderSummary = folder / ("vnt-bench-calls-sender-" + std::to_string(::getpid()));
    // RunLimit takes the sender's wrapper first and the receiver's second, while CallsPerFrame
    // below holds the receiving end first; swapping either would exchange the two counters.
    const auto figures = RunLimit(CountedFileSize, StraceInto(senderSummary), StraceInto(receiverSummary));
    CallsPerFrame calls{CountedCalls(receiverSummary) / static_cast<double>(FramesFor(CountedFileSize)),
                        CountedCalls(senderSummary) / static_cast<double>(FramesFor(CountedFileSize))};
    std::filesystem::remove(receiverSummary);
    std::filesystem::remove(senderSummary);
    if (!figures) {
        return std::nullopt;
    }
    return calls;
}

// Takes a copy, because sorting the caller's vector would break the match between index and round
// that the ratios rely on. Five values give the third; an even count gives the upper of the middle
// two, and none gives 0.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// One entry per round in each vector, at the same index. Add divides by the duration, which
// RunLimit and RunDownload guarantee to be above zero. For 32 MiB, 0.5 seconds gives 64 MiB/s and
// 0.4 seconds of processor time gives 12.5 ms per MiB.
struct Series {
    std::vector<double> rate, clientCpu, serverCpu;
    void Add(const EndFigures& figures, std::uint32_t size) {
        const double mebibytes = size / MiB;
        rate.push_back(mebibytes / figures.seconds);
        clientCpu.push_back(figures.clientCpu * 1000.0 / mebibytes);
        serverCpu.push_back(figures.serverCpu * 1000.0 / mebibytes);
    }
};

void BM_DownloadAgainstStopAndWait(benchmark::State& state) {
    for (auto _ : state) {
        ServiceProcess service;
        if (!service.Ready()) {
            state.SkipWithError("vntd did not start");
            return;
        }
        Series limit, console, gui;
        // Alternately, so that a change of the machine's load touches all three alike.
        for (int round = 0; round < Rounds; ++round) {
            const auto limitFigures = RunLimit(TimedFileSize);
            const auto consoleFigures = RunDownload(service, "console", TimedFileSize);
            const auto guiFigures = RunDownload(service, "gui", TimedFileSize);
            // One failure ends the benchmark before anything of that round is added, so the three
            // series keep equal lengths and the ratios can pair them by index.
            if (!limitFigures || !consoleFigures || !guiFigures) {
                state.SkipWithError("a transfer failed");
                return;
            }
            limit.Add(*limitFigures, TimedFileSize);
            console.Add(*consoleFigures, TimedFileSize);
            gui.Add(*guiFigures, TimedFileSize);
        }
        // Each round's rate against the limit of the same round: the load of a
        // shared machine drifts between rounds more than within one.
        const auto ratios = [&](const Series& loop) {
            std::vector<double> perRound;
            for (std::size_t round = 0; round < loop.rate.size(); ++round) {
                perRound.push_back(loop.rate[round] / limit.rate[round]);
            }
            return Median(perRound);
        };
        // 0 unpinned, 1 one processor for both ends, 2 a processor for each end.
        state.counters["processors"] =
            !g_placement.Active() ? 0 : (g_placement.serving == g_placement.receiving ? 1 : 2);
        state.counters["limit_MiB_per_s"] = Median(limit.rate);
        state.counters["console_ratio"] = ratios(console); // goal 0.9 to 1.0
        state.counters["gui_ratio"] = ratios(gui);         // goal 0.9 to 1.0
        // The check against the physical limit: noise only slows a run, so the
        // fastest download may come near the fastest limit run but not past it.
        const auto bestAgainstBestLimit = [&](const Series& loop) {
            return *std::max_element(loop.rate.begin(), loop.rate.end()) /
                   *std::max_element(limit.rate.begin(), limit.rate.end());
        };
        state.counters["console_best_over_best_limit"] = bestAgainstBestLimit(console); // at most 1.0
        state.counters["gui_best_over_best_limit"] = bestAgainstBestLimit(gui);         // at most 1.0
        state.counters["limit_receiver_cpu_ms_per_MiB"] = Median(limit.clientCpu);
        state.counters["limit_sender_cpu_ms_per_MiB"] = Median(limit.serverCpu);
        state.counters["console_client_cpu_ms_per_MiB"] = Median(console.clientCpu);
        state.counters["console_vntd_cpu_ms_per_MiB"] = Median(console.serverCpu);
        state.counters["gui_client_cpu_ms_per_MiB"] = Median(gui.clientCpu);
        state.counters["gui_vntd_cpu_ms_per_MiB"] = Median(gui.serverCpu);

        // Counting under strace slows every call, so it is a pass of its own.
        const auto limitCalls = CountLimitCalls();
        const auto consoleCalls = CountDownloadCalls(service, "console");
        const auto guiCalls = CountDownloadCalls(service, "gui");
        // The call counters are optional: if a transfer under strace fails, they are left out and
        // the timed figures above still stand.
        if (limitCalls && consoleCalls && guiCalls) {
            state.counters["limit_receiver_calls_per_frame"] = limitCalls->client;
            state.counters["limit_sender_calls_per_frame"] = limitCalls->server;
            state.counters["console_client_calls_per_frame"] = consoleCalls->client;
            state.counters["console_vntd_calls_per_frame"] = consoleCalls->server;
            state.counters["gui_client_calls_per_frame"] = guiCalls->client;
            state.counters["gui_vntd_calls_per_frame"] = guiCalls->server;
        }
    }
}

} // namespace

// One iteration suffices because the rounds are inside the function. Real time is used since the
// work is done in other processes, whose processor time this one's would not show.
BENCHMARK(BM_DownloadAgainstStopAndWait)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

int main(int argc, char** argv) {
    // The resolved absolute path lets the program start itself again regardless of the working
    // directory or how it was called.
    g_self = std::filesystem::canonical("/proc/self/exe").string();
    if (argc > 1) {
        const std::string first = argv[1];
        // Parts are handled before anything touches the benchmark library, whose output would mix
        // with the result line.
        if (first == "--client" || first == "--limit-sender" || first == "--limit-receiver") {
            return PartMain(argc, argv);
        }
    }
    // Our own options first; the rest is the benchmark library's.
    const auto take = [&](std::string_view option) {
        const auto found =
            std::find_if(argv + 1, argv + argc, [&](const char* a) { return std::string_view(a) == option; });
        if (found == argv + argc) {
            return false;
        }
        // Closes the gap by shifting the later arguments down one place, and the count is lowered
        // through the reference. From "prog --unpinned --x", "prog --x" remains with argc 2. Only
        // the first occurrence is removed.
        std::copy(found + 1, argv + argc, found);
        --argc;
        return true;
    };
    // Taken out even when --unpinned is also given, so the library does not see it; --unpinned
    // then wins and the placement stays at -1.
    const bool oneProcessor = take("--one-processor");
    if (!take("--unpinned")) {
        g_placement = ChoosePlacement(oneProcessor);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
