// Throughput of the emulator's file answers: a 64 MiB TESTFILE cut into
// frames and acknowledged one by one, in memory and over loopback.
#include "core/DataSession.h"
#include "core/DiagnosticCommands.h"
#include "core/OutgoingPacket.h"
#include "core/Server.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <filesystem>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::uint32_t FileSize = 64u << 20;

// The frame lives in the packet's scope, so its bytes are copied out. Giving the length explicitly
// keeps zero bytes that would otherwise end the string early.
std::string RequestFrame(unsigned handle, std::string text) {
    auto packet = vntd::OutgoingPacket::Command(std::move(text));
    auto frame = packet.NextFrame(handle, 0, 1, 4);
    return std::string(reinterpret_cast<const char*>(frame->GetWireImage().data()), vnt::OFrame::Size);
}

const std::string Request = RequestFrame(1, "TESTFILE " + std::to_string(FileSize) + " \"bench.bin\"");

void InMemory(benchmark::State& state) {
    vntd::CommandDispatcher dispatcher;
    vntd::RegisterDiagnosticCommands(dispatcher);
    std::ostringstream log;
    // One instant serves every call, so by these timestamps no time passes during a transfer.
    const auto now = vntd::DataSession::Clock::now();
    for (auto _ : state) {
        vntd::DataSession session({1, "bench"}, dispatcher, {}, log);
        session.Receive(Request, now);
        std::size_t received = 0;
        // Each round takes everything pending as written, then feeds back the one-byte
        // acknowledgement that lets the session go on. The transfer is over when an
        // acknowledgement brings no more output.
        while (!session.Pending().empty()) {
            received += session.Pending().size();
            session.Written(session.Pending().size(), now);
            session.Receive("\x40", now);
        }
        benchmark::DoNotOptimize(received);
    }
    // Counts file bytes only, while received also includes the frame headers.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * FileSize);
}
BENCHMARK(InMemory)->Unit(benchmark::kMillisecond);

void Loopback(benchmark::State& state) {
    const auto directory = std::filesystem::temp_directory_path() / "vntd-bench";
    vntd::ServerConfig config;
    config.dataDirectory = directory;
    // Port 0 lets the system pick free ports; the certification port is read back from
    // started.ports.
    config.addressPort = config.certificationPort = config.dataPort = 0;
    config.store.hashIterations = 10;
    vntd::Server server;
    const auto started = server.Start(config);
    if (!started.ok) {
        state.SkipWithError(started.error.c_str());
        return;
    }
    auto connect = [](std::uint16_t port) {
        vntd::UniqueFd fd(::socket(AF_INET, SOCK_STREAM, 0));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::connect(fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address);
        return fd;
    };
    // Client and server share this thread, so the server is run before each non-blocking read; a
    // blocking one would wait for a server that cannot run. Zero means the peer closed or nothing
    // came in 100000 rounds.
    auto readSome = [&](const vntd::UniqueFd& fd, char* buffer, std::size_t size) {
        for (int round = 0; round < 100000; ++round) {
            server.RunOnce(1);
            const ssize_t got = ::recv(fd.Get(), buffer, size, MSG_DONTWAIT);
            if (got > 0)
                return static_cast<std::size_t>(got);
            if (got == 0)
                break;
        }
        return std::size_t{0};
    };
    for (auto _ : state) {
        // Each replacement is as long as what it replaces, so the record stays 45 bytes and unused
        // positions stay zero.
        std::string certification(45, '\0');
        certification[0] = 18;
        certification.replace(1, 4, "demo");
        certification.replace(22, 7, "varneta");
        vntd::UniqueFd desk = connect(started.ports.certification);
        ::send(desk.Get(), certification.data(), certification.size(), MSG_NOSIGNAL);
        char answer[128];
        // The port is in bytes 126 and 127, high byte first: 0x1F and 0x90 give 8080. The casts to
        // unsigned stop 0x90 from being sign-extended.
        readSome(desk, answer, sizeof answer);
        // The answer names the data port the grant waits on.
        const auto port = static_cast<std::uint16_t>(static_cast<std::uint8_t>(answer[126]) << 8 |
                                                     static_cast<std::uint8_t>(answer[127]));
        vntd::UniqueFd data = connect(port);
        ::send(data.Get(), Request.data(), Request.size(), MSG_NOSIGNAL);
        std::uint64_t received = 0;
        // The first frame carries 490 file bytes and later ones 508, rounded up: 1 + 132104 frames
        // of 512 bytes, plus the leading acknowledgement, make 67637761.
        const std::uint64_t expected = 1 + vnt::OFrame::Size * (1 + (FileSize - 490 + 507) / 508);
        char buffer[1024];
        std::size_t inFrame = 0;
        while (received < expected) {
            const std::size_t got = readSome(data, buffer, sizeof buffer);
            if (got == 0) {
                state.SkipWithError("transfer stalled");
                return;
            }
            received += got;
            // The leading acknowledgement byte is not part of a frame.
            inFrame += got;
            // True only on the first read, when nothing had been counted before.
            if (received == got)
                --inFrame;
            // A frame split over reads of 300 and 212 bytes is acknowledged only after the second;
            // bytes beyond it count towards the next frame.
            if (inFrame >= vnt::OFrame::Size) {
                inFrame -= vnt::OFrame::Size;
                ::send(data.Get(), "\x40", 1, MSG_NOSIGNAL);
            }
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * FileSize);
    std::filesystem::remove_all(directory);
}
// Fixed at one transfer, since the library would otherwise choose the number of iterations itself.
BENCHMARK(Loopback)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
