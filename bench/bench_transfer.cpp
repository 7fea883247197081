// Receiving a 64 MiB file through the channel from an in-process vntd over
// loopback, against the stop-and-wait limit of the same exchange (512-byte
// frames, 1-byte acknowledgements) between two plain blocking programs.

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "settings/OSettings.h"
#include "core/Server.h"
#include "dialup/ImmediateDialUp.h"
#include "app/SettingsConnection.h"
#include "net/ChannelUi.h"
#include "net/ConnectAttempt.h"
#include "net/MainFrameIndicators.h"
#include "net/OSocketLib.h"
#include "net/OTcpIpChan.h"
#include "platform/Directories.h"
#include "platform/PolledMessageQueue.h"
#include "support/ScriptedPrompts.h"
#include "platform/WindowMessages.h"

namespace {

constexpr std::uint32_t FileSize = 64u << 20;
constexpr double MiB = 1024.0 * 1024.0;

double ProcessSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

class BenchFrame : public vnt::MessageTarget, public vnt::MainFrameIndicators, public vnt::ChannelUi {
public:
    vnt::OTcpIpChan* channel = nullptr;
    std::function<bool(vnt::OCommunicationChannel&)> dialog;
    std::intptr_t HandleMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override {
        return message == vnt::msg::DataSocket && channel ? channel->OnSocketMessage(message, wParam, lParam)
                                                          : 0;
    }
    void SetOnlineIndicator(bool) override {}
    void SetWaitingIndicator(bool) override {}
    void SetTransferIndicator(bool) override {}
    bool RunConnectDialog(vnt::OCommunicationChannel& c) override { return dialog(c); }
    void StartServiceCounters(std::uint16_t, std::uint16_t, std::uint16_t) override {}
    void ShowServiceCounters(bool) override {}
    bool IsMainFormRoomOpen() override { return true; }
    void CloseOfflineReader() override {}
    void RunStartupScript(const std::string&) override {}
    void PlayDefaultSound() override {}
};

// Seconds of wall time for the whole file through the channel; 0 on failure.
double ChannelTransfer(double& cpuSeconds) {
    const auto root = std::filesystem::temp_directory_path() / ("vnt-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "windows");
    std::filesystem::create_directories(root / "client");
    std::filesystem::create_directories(root / "server");
    double seconds = 0;
    {
        vntd::Server server;
        vntd::ServerConfig config;
        config.dataDirectory = root / "server";
        config.addressPort = config.certificationPort = config.dataPort = 0;
        config.announcedAddress = "127.0.0.1";
        config.store.hashIterations = 1;
        const auto started = server.Start(config);
        std::string reason;
        server.Users().AddUser("bench", "bench", {1, 65535, 0}, reason);

        vnt::PolledMessageQueue queue;
        vnt::ScriptedPrompts prompts;
        vnt::Directories directories(root / "windows", root / "client", "vnt");
        vnt::OSettings settings(vnt::ProfileFile(directories.SettingsFile()), nullptr);
        auto& profile = settings.Profile();
        profile.WriteString("System", "TcpipAddr", "127.0.0.1");
        profile.WriteInt("System", "AddressPort", started.ports.address);
        profile.WriteInt("System", "CertificationPort", started.ports.certification);
        profile.WriteInt("System", "UseRAS", 0);
        profile.WriteInt("System", "Sound", 0);
        profile.WriteString("User", "Username", "bench");
        profile.WriteInt("User", "AlreadyCertified", 1);
        settings.Load();
        BenchFrame frame;
        vnt::SettingsConnection connection(settings);
    vnt::NetContext net{queue, prompts, connection, connection, directories, queue.Register(frame), &frame};
        vnt::ImmediateDialUp dialUp;
        vnt::OSocketLib sockets(queue, connection, dialUp);
        vnt::OTcpIpChan channel(net, frame, sockets);
        frame.channel = &channel;
        auto step = [&] {
            server.RunOnce(0);
            queue.PumpSockets(0);
            queue.PumpAll();
        };
        auto runUntil = [&](const std::function<bool()>& done) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
            while (!done() && std::chrono::steady_clock::now() < deadline) {
                step();
            }
            return done();
        };
        frame.dialog = [&](vnt::OCommunicationChannel& c) {
            vnt::ConnectAttempt attempt(c, net);
            attempt.Start("bench", "bench");
            runUntil([&] { return attempt.Finished(); });
            return attempt.GetOutcome() == vnt::ConnectAttempt::Outcome::Certified;
        };
        if (started.ok && channel.Connect()) {
            const int handle = channel.CreateRequest(vnt::ORequest::ClientKind, 13, 1);
            channel.AddCommand(handle, "TESTFILE " + std::to_string(FileSize) + " \"bench.bin\"");
            const double cpuStart = ProcessSeconds();
            const auto start = std::chrono::steady_clock::now();
            channel.Submit(handle, true, 0, vnt::NoWindow);
            const bool done = runUntil([&] {
                return channel.Requests().Get(static_cast<unsigned>(handle)).GetState() ==
                       vnt::ORequest::Free;
            });
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            cpuSeconds = ProcessSeconds() - cpuStart;
            std::error_code error;
            if (!done ||
                std::filesystem::file_size(directories.ClientPath("\\DLOAD\\bench.bin"), error) != FileSize) {
                seconds = 0;
            }
            channel.Disconnect();
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return seconds;
}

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

// Seconds of wall time for the stop-and-wait baseline; 0 on failure.
double StopAndWaitTransfer(double& cpuSeconds) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 1) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listener);
        return 0;
    }
    constexpr std::size_t Frames = FileSize / 512;
    std::thread sender([&] {
        const int fd = ::accept(listener, nullptr, nullptr);
        char frame[512] = {};
        char ack = 0;
        for (std::size_t i = 0; i < Frames; ++i) {
            if (::send(fd, frame, sizeof frame, MSG_NOSIGNAL) != sizeof frame ||
                ::recv(fd, &ack, 1, 0) != 1) {
                break;
            }
        }
        ::close(fd);
    });
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    double seconds = 0;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        const double cpuStart = ProcessSeconds();
        const auto start = std::chrono::steady_clock::now();
        char frame[512];
        const char ack = 0x40;
        std::size_t received = 0;
        while (received < Frames && ReadFully(fd, frame, sizeof frame) &&
               ::send(fd, &ack, 1, MSG_NOSIGNAL) == 1) {
            ++received;
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpuSeconds = ProcessSeconds() - cpuStart;
        if (received != Frames) {
            seconds = 0;
        }
    }
    ::close(fd);
    sender.join();
    ::close(listener);
    return seconds;
}

void BM_TransferAgainstStopAndWait(benchmark::State& state) {
    for (auto _ : state) {
        double channelCpu = 0;
        double baselineCpu = 0;
        const double channelSeconds = ChannelTransfer(channelCpu);
        const double baselineSeconds = StopAndWaitTransfer(baselineCpu);
        if (channelSeconds <= 0 || baselineSeconds <= 0) {
            state.SkipWithError("transfer failed");
            return;
        }
        const double channelRate = FileSize / MiB / channelSeconds;
        const double baselineRate = FileSize / MiB / baselineSeconds;
        state.counters["channel_MiB_per_s"] = channelRate;
        state.counters["stop_and_wait_MiB_per_s"] = baselineRate;
        state.counters["ratio"] = channelRate / baselineRate; // goal: >= 0.9
        // Both ends run in this process, so this is client and server together.
        state.counters["channel_cpu_ms_per_MiB"] = channelCpu * 1000.0 / (FileSize / MiB);
        state.counters["stop_and_wait_cpu_ms_per_MiB"] = baselineCpu * 1000.0 / (FileSize / MiB);
    }
}

} // namespace

BENCHMARK(BM_TransferAgainstStopAndWait)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK_MAIN();
