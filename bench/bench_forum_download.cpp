// The bulk download of the 2,000-message archive area of the seeded forum
// from an in-process vntd over loopback: the headers, then one GETMESSAGE
// per message through the download's two phases, against the stop-and-wait
// limit (512-byte frames, 1-byte acknowledgements) of the same frames
// between two plain blocking programs. The answers' scripts are read here
// with the emulator's command parser, not by the client's interpreter.

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <chrono>
#include <filesystem>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "app/SettingsConnection.h"
#include "core/CommandText.h"
#include "core/Server.h"
#include "dialup/ImmediateDialUp.h"
#include "forms/model/OForumInfo.h"
#include "forms/run/ChannelCommandSender.h"
#include "forum/ForumDownload.h"
#include "forum/ForumThreads.h"
#include "forum/InMemoryMessageStore.h"
#include "net/ChannelUi.h"
#include "net/ConnectAttempt.h"
#include "net/MainFrameIndicators.h"
#include "net/OPacket.h"
#include "net/OSocketLib.h"
#include "net/OTcpIpChan.h"
#include "platform/Directories.h"
#include "platform/PolledMessageQueue.h"
#include "platform/WindowMessages.h"
#include "settings/OSettings.h"
#include "support/ScriptedPrompts.h"
#include "widgets/OutlineList.h"

namespace {

// The area number also stands as a literal 9 in the RETRIEVEMSG command of ForumDownloadRun, so
// the two must change together.
constexpr int Archive = 9;
// This does not limit the download; it is the exact count a run must have stored to be accepted.
constexpr std::size_t Messages = 2000;

// Counts the frames the client sends.
class CountingChannel final : public vnt::OTcpIpChan {
public:
    using vnt::OTcpIpChan::OTcpIpChan;
    void SendFrame(const vnt::OFrame& frame) override {
        // The count rises only once the base class has returned, and it includes the frames of
        // connecting, which the caller subtracts.
        vnt::OTcpIpChan::SendFrame(frame);
        ++sent;
    }
    std::size_t sent = 0;
};

// The main frame and the messages page of the benchmark: runs each answer's
// headers and messages into the threads and the download, then completes it.
class BenchWindows : public vnt::MessageTarget, public vnt::MainFrameIndicators, public vnt::ChannelUi {
public:
    // These pointers are filled in after the window is registered with the queue, hence the null
    // check on channel in HandleMessage. The threads, the download and dialog are used unchecked
    // and must be set before Connect().
    CountingChannel* channel = nullptr;
    vnt::ForumThreads* threads = nullptr;
    vnt::ForumDownload* download = nullptr;
    std::function<bool(vnt::OCommunicationChannel&)> dialog;
    // Estimated frames of the answers (about 500 content bytes each).
    std::size_t received = 0;

    // For a received answer lParam is the request's handle. The download's two phases also arrive
    // here as queued messages, so the download advances only while the queue is being pumped.
    std::intptr_t HandleMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override {
        if (message == vnt::msg::DataSocket && channel)
            return channel->OnSocketMessage(message, wParam, lParam);
        if (message == vnt::msg::WM_COMMAND && wParam == vnt::msg::CommandRunReceived)
            RunAnswer(static_cast<int>(lParam));
        else if (message == vnt::msg::ForumDownloadStep)
            download->OnFirstPhase(wParam, lParam);
        else if (message == vnt::msg::ForumDownloadDone)
            download->OnSecondPhase(wParam, lParam);
        return 0;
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

private:
    void RunAnswer(int handle) {
        const vnt::ORequest& request = channel->Requests().Get(static_cast<unsigned>(handle));
        // A packet counts as one frame plus one for each full 500 bytes: 1,200 bytes count as 3,
        // and an empty packet as 1.
        for (const auto& packet : request.Packets())
            received += 1 + packet->GetLength() / 500;
        const std::optional<std::string> script = channel->GetCommandText(handle);
        // The message body travels beside the script under its own tag, one per answer, so each
        // FORUMMSG in an answer would get the same text. Without the tag the text is stored empty.
        const std::string* text = request.GetDataByTag(3);
        for (const vntd::CommandCall& call : vntd::CommandCall::ParseAll(script.value_or(""))) {
            if (call.keyword == "ADDMSGHEADER") {
                threads->AddMessageHeader(call.Text(0),
                                          static_cast<std::uint32_t>(call.Number(1).value_or(0)),
                                          static_cast<std::uint32_t>(call.Number(2).value_or(0)),
                                          static_cast<std::uint32_t>(call.Number(3).value_or(0)), Archive);
            } else if (call.keyword == "FORUMMSG") {
                vnt::ForumMessageFields fields;
                fields.number = static_cast<std::int32_t>(call.Number(0).value_or(0));
                fields.replyTo = static_cast<std::int32_t>(call.Number(1).value_or(0));
                fields.sender = call.Text(2);
                fields.subject = call.Text(5);
                fields.text = text ? *text : std::string();
                download->Store(fields);
            }
        }
        // Completion comes last because request and text still refer to the channel's data while
        // the script is being run.
        channel->CompleteRequest(handle);
    }
};

// The defaults double as the failure result: if the server or the connection does not start,
// seconds stays 0 and the benchmark reports an error.
struct DownloadRun {
    double seconds = 0;
    std::size_t stored = 0;
    std::size_t frames = 0;
};

// Runs server and client in one thread over loopback, with a fresh folder tree for each. Only the
// headers and the messages are timed; starting the server and logging in come before the clock.
DownloadRun ForumDownloadRun() {
    const auto root =
        std::filesystem::temp_directory_path() / ("vnt-bench-forum-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "windows");
    std::filesystem::create_directories(root / "client");
    std::filesystem::create_directories(root / "server");
    DownloadRun run;
    {
        // The server, settings and channel live in this inner block so that they are destroyed
        // before the folder they were given is removed.
        vntd::Server server;
        vntd::ServerConfig config;
        config.dataDirectory = root / "server";
        // Port 0 lets the system choose free ports; the chosen numbers come back in started.ports
        // and go into the client's profile below.
        config.addressPort = config.certificationPort = config.dataPort = 0;
        config.announcedAddress = "127.0.0.1";
        config.store.hashIterations = 1;
        const auto started = server.Start(config);
        std::string reason;
        // The same name and password are given to attempt.Start() below, and the profile repeats
        // the name; they have to agree for the login to succeed.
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
        profile.WriteString("User", "Username", "bench");
        profile.WriteInt("User", "AlreadyCertified", 1);
        settings.Load();
        BenchWindows windows;
        vnt::SettingsConnection connection(settings);
        const vnt::WindowHandle window = queue.Register(windows);
        vnt::NetContext net{queue, prompts, connection, connection, directories, window, &windows};
        vnt::ImmediateDialUp dialUp;
        vnt::OSocketLib sockets(queue, connection, dialUp);
        CountingChannel channel(net, windows, sockets);
        windows.channel = &channel;

        vnt::OForumInfo info;
        info.forumId = 4001;
        info.title = "Viaggi e vacanze";
        info.areaNumber = Archive;
        vnt::OutlineList list;
        vnt::ForumThreads threads(list);
        vnt::ChannelCommandSender sender(channel, window);
        vnt::InMemoryMessageStore store;
        bool downloadMode = false;
        bool finished = false;
        vnt::ForumDownloadUi ui;
        ui.page = window;
        // This callback is the signal that the download has ended; the last runUntil waits for it.
        ui.closeProgress = [&finished] { finished = true; };
        vnt::ForumDownload download(threads, sender, store, downloadMode, ui);
        windows.threads = &threads;
        windows.download = &download;

        // Gives server and client turns in one thread. The zero waits matter: a call that blocked
        // for one side would stop the other from producing what it waits for. Returns false if
        // five minutes pass without done() becoming true.
        auto runUntil = [&](const std::function<bool()>& done) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
            auto tick = std::chrono::steady_clock::now();
            while (!done() && std::chrono::steady_clock::now() < deadline) {
                server.RunOnce(0);
                queue.PumpSockets(0);
                queue.PumpAll();
                // The main frame's timer 1: once a second.
                if (std::chrono::steady_clock::now() - tick >= std::chrono::seconds(1)) {
                    // The next second counts from this tick, so a late tick is not made up for.
                    // Each runUntil call also starts its own count, and one shorter than a second
                    // never ticks.
                    tick = std::chrono::steady_clock::now();
                    channel.Tick();
                }
            }
            return done();
        };
        // Stands in for the connect dialog and runs inside channel.Connect(), so it has to keep
        // the server and the queue turning itself. A timeout needs no check of its own, since only
        // the Certified outcome counts as success.
        windows.dialog = [&](vnt::OCommunicationChannel& c) {
            vnt::ConnectAttempt attempt(c, net);
            attempt.Start("bench", "bench");
            runUntil([&] { return attempt.Finished(); });
            return attempt.GetOutcome() == vnt::ConnectAttempt::Outcome::Certified;
        };
        if (started.ok && channel.Connect()) {
            const auto start = std::chrono::steady_clock::now();
            const std::size_t sentBefore = channel.sent;
            vnt::ServerRequest headers;
            headers.name = vnt::request::ForumVisit;
            headers.command = "RETRIEVEMSG 4001 9 01/01/80";
            sender.Send(headers);
            // Both conditions are needed: a filled list alone could mean that only part of the
            // headers has come in, and an idle channel alone does not show that there are any.
            runUntil([&] { return list.GetCount() > 0 && !channel.AnyAwaitingAnswer(); });
            download.Prepare(info, Archive, "Archivio");
            // The first phase is posted rather than called, so it reaches OnFirstPhase through
            // HandleMessage like the later steps. Prepare() must come before it.
            queue.Post(window, vnt::msg::ForumDownloadStep, 1, 0);
            runUntil([&] { return finished; });
            run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            run.stored = store.Messages(info.title, "Archivio").size();
            // Frames of both directions: those sent are counted exactly since the login, those
            // received are the estimate made in RunAnswer.
            run.frames = channel.sent - sentBefore + windows.received;
            channel.Disconnect();
        }
        queue.Unregister(window);
    }
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return run;
}

// Seconds for frames 512-byte frames sent one at a time, each acknowledged.
double StopAndWait(std::size_t frames) {
    // The address is bound with port 0, and getsockname writes the port the system chose back into
    // it, which is how the connect below finds the listener. A return of 0 means failure.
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
    std::thread peer([&] {
        const int fd = ::accept(listener, nullptr, nullptr);
        char frame[512];
        const char ack = 0x40;
        for (std::size_t i = 0; i < frames; ++i) {
            std::size_t got = 0;
            // TCP keeps no frame boundaries, so a frame may arrive as, say, 300 and then 212
            // bytes. The break leaves only this inner loop; the size check after it ends the outer
            // one.
            while (got < sizeof frame) {
                const ssize_t n = ::recv(fd, frame + got, sizeof frame - got, 0);
                if (n <= 0)
                    break;
                got += static_cast<std::size_t>(n);
            }
            if (got != sizeof frame || ::send(fd, &ack, 1, MSG_NOSIGNAL) != 1)
                break;
        }
        ::close(fd);
    });
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    double seconds = 0;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        const auto start = std::chrono::steady_clock::now();
        char frame[512] = {};
        char ack = 0;
        std::size_t done = 0;
        // The next frame leaves only after the previous one's acknowledgement, so there is never
        // more than one under way. MSG_NOSIGNAL turns a closed peer into a failed send instead of
        // a SIGPIPE.
        while (done < frames && ::send(fd, frame, sizeof frame, MSG_NOSIGNAL) == sizeof frame &&
               ::recv(fd, &ack, 1, 0) == 1)
            ++done;
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // A broken-off exchange would give the time of fewer frames and flatter the baseline, so
        // it is reported as a failure.
        if (done != frames)
            seconds = 0;
    }
    ::close(fd);
    // Closing fd first lets a peer still waiting in recv see the end of the stream and leave. The
    // join must precede the return because the thread uses this function's locals by reference.
    peer.join();
    ::close(listener);
    return seconds;
}

void BM_ForumBulkDownload(benchmark::State& state) {
    for (auto _ : state) {
        const DownloadRun run = ForumDownloadRun();
        if (run.seconds <= 0 || run.stored != Messages) {
            state.SkipWithError("download failed");
            return;
        }
        const double baseline = StopAndWait(run.frames);
        if (baseline <= 0) {
            state.SkipWithError("baseline failed");
            return;
        }
        state.counters["messages_per_s"] = static_cast<double>(run.stored) / run.seconds;
        state.counters["stop_and_wait_messages_per_s"] = static_cast<double>(run.stored) / baseline;
        // Above 1 the download beats stop-and-wait. With 2,000 messages in 2 s against a baseline
        // of 0.5 s, the rates are 1,000 and 4,000 per second and the ratio 0.25.
        state.counters["ratio"] = baseline / run.seconds;
        state.counters["frames"] = static_cast<double>(run.frames);
    }
}

} // namespace

// The time printed for the iteration also covers server start, login and the baseline; the
// download's own speed is in the counters.
BENCHMARK(BM_ForumBulkDownload)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK_MAIN();
