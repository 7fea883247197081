// Load on the emulator from N subscribers at once, each a separate process
// (this program started again with --bench-client): it asks the address
// server, certifies as demo with the real hash cost, opens its data
// connection and runs a short session (three ECHO requests). Meanwhile one
// session already running in this process sends ECHO after ECHO, and its
// round trips are the latency a running session sees while the others
// certify. Reported per N: sessions per second, failures, and the running
// session's median and worst round trip.
#include "core/IncomingRequest.h"
#include "core/OutgoingPacket.h"
#include "core/Server.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Puts a server under a burst of short sessions while one long-lived session measures its own
// response time. Subscribers runs the server on one thread and a prober on another, spawns copies
// of this program and waits for them all; each copy goes through RunClient, which uses the same
// OpenSession and Echo as the prober and reports success by its exit status. The atomic burst flag
// stops the prober, and its round trips are read after it has been joined. The server thread runs
// across all iterations and is stopped through an event descriptor at the end.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

vntd::UniqueFd Connect(std::uint16_t port) {
    // Close-on-exec keeps the prober's connection out of the clients spawned while it is open.
    vntd::UniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    timeval bound{60, 0}; // a stalled server fails the client rather than hanging the run
    ::setsockopt(fd.Get(), SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
    ::setsockopt(fd.Get(), SOL_SOCKET, SO_SNDTIMEO, &bound, sizeof bound);
    // Stop-and-wait frames: without this, a delayed ACK adds 40 ms to every request.
    const int on = 1;
    ::setsockopt(fd.Get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return vntd::UniqueFd();
    return fd;
}

// Continues after a partial send. A closed connection gives false instead of a SIGPIPE that would
// end the process, and the send timeout gives false as well.
bool SendAll(const vntd::UniqueFd& fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = ::send(fd.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// Reads exactly count bytes, or up to the close when count is 0.
bool ReadExactly(const vntd::UniqueFd& fd, std::size_t count, std::string& bytes) {
    bytes.clear();
    char buffer[1024];
    while (count == 0 || bytes.size() < count) {
        // Never asks for more than is still missing, so bytes of a following frame stay in the
        // socket for the next call.
        const std::size_t want = count == 0 ? sizeof buffer : std::min(sizeof buffer, count - bytes.size());
        const ssize_t got = ::recv(fd.Get(), buffer, want, 0);
        // A close is success when reading to the end, even if nothing came, so OpenSession checks
        // for an empty answer itself. With a fixed count it means the data was cut short.
        if (got == 0)
            return count == 0;
        if (got < 0)
            return false;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

// One request of one frame, acknowledged, then its answer read and acknowledged.
bool Echo(const vntd::UniqueFd& fd, unsigned handle) {
    auto packet = vntd::OutgoingPacket::Command("ECHO \"carico\"");
    const auto frame = packet.NextFrame(handle, 0, 1, 4);
    std::string bytes;
    if (!SendAll(fd, std::string_view(reinterpret_cast<const char*>(frame->GetWireImage().data()),
                                      vnt::OFrame::Size)) ||
        !ReadExactly(fd, 1, bytes) || bytes != "\x40")
        return false;
    vntd::IncomingRequest answer;
    vntd::ReceiveLimits limits;
    // Bounds the answer, so a server that never completes it makes the call fail rather than loop
    // on. The acknowledgement goes out before the frame is examined, the last one included.
    for (int frames = 0; frames < 16; ++frames) {
        if (!ReadExactly(fd, vnt::OFrame::Size, bytes) || !SendAll(fd, "\x40"))
            return false;
        vnt::OFrame received;
        std::memcpy(received.GetWireImage().data(), bytes.data(), vnt::OFrame::Size);
        if (answer.AddFrame(received, limits) == vntd::IncomingRequest::Outcome::Complete)
            return true;
    }
    return false;
}

// Address, certification, data connection: the open data connection, or none.
vntd::UniqueFd OpenSession(std::uint16_t addressPort, std::uint16_t certificationPort) {
    std::string bytes;
    vntd::UniqueFd address = Connect(addressPort);
    // The address server's answer is required but not used: the certification port comes from the
    // caller.
    if (!address.Valid() || !ReadExactly(address, 0, bytes) || bytes.empty())
        return {};
    // The fields are laid over a zero-filled record at fixed offsets. Each replace removes as many
    // bytes as it inserts, so the length stays 45 and the rest of a field stays zero.
    std::string frame(45, '\0');
    frame[0] = 18;
    frame.replace(1, 4, "demo");
    frame.replace(22, 7, "varneta");
    frame.replace(38, 5, "2.10a");
    vntd::UniqueFd desk = Connect(certificationPort);
    if (!desk.Valid() || !SendAll(desk, frame) || !ReadExactly(desk, 128, bytes) || bytes[1] != 12)
        return {};
    // The data port is in the last two bytes, high byte first: 0x9C and 0x40 give 40000. The casts
    // to unsigned matter, since a plain char of 0x9C may be negative and would spoil the upper
    // bits.
    const auto port = static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[126]) << 8 |
                                                 static_cast<std::uint8_t>(bytes[127]));
    return Connect(port);
}

// The exit status is the whole report: the parent counts a nonzero one as a failed session.
int RunClient(std::uint16_t addressPort, std::uint16_t certificationPort) {
    const vntd::UniqueFd session = OpenSession(addressPort, certificationPort);
    if (!session.Valid())
        return 1;
    for (unsigned handle = 1; handle <= 3; ++handle)
        if (!Echo(session, handle))
            return 1;
    return 0;
}

std::string SelfPath() {
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

void Subscribers(benchmark::State& state) {
    const auto clients = static_cast<int>(state.range(0));
    const auto directory =
        std::filesystem::temp_directory_path() / ("vntd-load-" + std::to_string(::getpid()));
    std::filesystem::remove_all(directory);
    vntd::ServerConfig config;
    config.dataDirectory = directory;
    config.addressPort = config.certificationPort = config.dataPort = 0;
    // Every client comes from 127.0.0.1: the per-address cap is lifted for the run.
    config.caps.perAddress = 100000;
    vntd::Server server;
    const auto started = server.Start(config);
    // Returning is fine at this point because no thread has been started yet.
    if (!started.ok) {
        state.SkipWithError(started.error.c_str());
        return;
    }
    const vntd::UniqueFd stop(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    std::thread loop([&] { server.RunUntilStopped(stop.Get()); });
    const std::string self = SelfPath();
    const std::string address = std::to_string(started.ports.address);
    const std::string certification = std::to_string(started.ports.certification);

    double failures = 0, sessions = 0, medianMs = 0, worstMs = 0;
    for (auto _ : state) {
        // Opened before the clock starts, so its own certification is not part of the measured
        // burst.
        const vntd::UniqueFd probe = OpenSession(started.ports.address, started.ports.certification);
        if (!probe.Valid()) {
            state.SkipWithError("the running session could not open");
            // Leaves the loop rather than the function: the server thread must still be stopped
            // and joined below, as destroying a joinable std::thread terminates the program.
            break;
        }
        std::atomic<bool> burst{true};
        std::vector<double> roundTrips;
        std::thread prober([&] {
            // Handles run from 1 to 15 and then start again, since 15 % 15 + 1 is 1.
            for (unsigned handle = 1; burst; handle = handle % 15 + 1) {
                const auto start = Clock::now();
                if (!Echo(probe, handle))
                    break;
                roundTrips.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            }
        });
        const auto start = Clock::now();
        std::vector<pid_t> children;
        for (int i = 0; i < clients; ++i) {
            char* argv[] = {const_cast<char*>(self.c_str()), const_cast<char*>("--bench-client"),
                            const_cast<char*>(address.c_str()), const_cast<char*>(certification.c_str()),
                            nullptr};
            pid_t child = 0;
            if (::posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, environ) == 0)
                children.push_back(child);
            else
                ++failures;
        }
        // Waiting in spawn order does not distort the time, which runs until the last client has
        // ended whatever the order. A client killed by a signal counts as failed too.
        for (const pid_t child : children) {
            int status = 0;
            if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
                ++failures;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        // The time has been taken already, so finishing the prober's last ECHO is not charged to
        // the clients. The join must come before roundTrips is read, as the vector has no lock.
        burst = false;
        prober.join();
        state.SetIterationTime(seconds);
        sessions += (clients - failures) / seconds;
        if (!roundTrips.empty()) {
            std::sort(roundTrips.begin(), roundTrips.end());
            // These are overwritten in each iteration, so the counters show the last one that had
            // samples; with ten samples the sixth smallest is taken.
            medianMs = roundTrips[roundTrips.size() / 2];
            worstMs = roundTrips.back();
        }
    }
    // An event descriptor takes exactly eight bytes, hence the 64-bit value.
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(stop.Get(), &one, sizeof one);
    loop.join();
    std::filesystem::remove_all(directory);
    // Sums over the iterations are divided by their number, so rates of 50, 40 and 60 are reported
    // as 50.
    state.counters["sessions_per_s"] = benchmark::Counter(sessions, benchmark::Counter::kAvgIterations);
    state.counters["failures"] = benchmark::Counter(failures, benchmark::Counter::kAvgIterations);
    state.counters["running_median_ms"] = medianMs;
    state.counters["running_worst_ms"] = worstMs;
}
// Manual time makes the library use the span given to SetIterationTime, which leaves out opening
// and ending the running session.
BENCHMARK(Subscribers)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Arg(300)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Handled before the benchmark library starts, so a spawned client does its session and exits
    // without running benchmarks itself.
    if (argc == 4 && std::strcmp(argv[1], "--bench-client") == 0)
        return RunClient(static_cast<std::uint16_t>(std::atoi(argv[2])),
                         static_cast<std::uint16_t>(std::atoi(argv[3])));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
