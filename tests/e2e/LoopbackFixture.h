#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "core/Server.h"
#include "dialup/ImmediateDialUp.h"
#include "net/ChannelFixture.h"
#include "net/ConnectAttempt.h"
#include "net/OSocketLib.h"
#include "net/OTcpIpChan.h"

namespace vnt::test {

// The client core against an in-process vntd over real loopback sockets on
// ephemeral ports. Both run on the test's thread: each step lets the server
// handle what is ready, then polls the client's sockets and delivers.
class LoopbackFixture : public ::testing::Test {
protected:
    LoopbackFixture()
        : sockets(peer.queue, peer.connection, dialUp), context{peer.queue,       peer.prompts, peer.connection, peer.connection,
                                                              peer.directories, NoWindow,     &frame} {
        context.mainFrame = peer.queue.Register(frame);
        vntd::ServerConfig config;
        config.dataDirectory = peer.Root() / "server";
        std::filesystem::create_directories(config.dataDirectory);
        config.addressPort = 0;
        config.certificationPort = 0;
        config.dataPort = 0;
        config.announcedAddress = "127.0.0.1";
        config.store.hashIterations = 1;
        started = server->Start(config);
        std::string reason;
        server->Users().AddUser("mario", "segreto", {3, 65535, 7}, reason);

        auto& profile = peer.settings.Profile();
        profile.WriteString("System", "TcpipAddr", "127.0.0.1");
        profile.WriteInt("System", "AddressPort", started.ports.address);
        profile.WriteInt("System", "CertificationPort", started.ports.certification);
        profile.WriteInt("System", "UseRAS", 0);
        profile.WriteInt("System", "Sound", 0);
        profile.WriteString("User", "Username", "mario");
        profile.WriteInt("User", "AlreadyCertified", 1);
        peer.settings.Load();
        channel = std::make_unique<OTcpIpChan>(context, frame, sockets);
        frame.channel = channel.get();
        frame.dialog = [this](OCommunicationChannel& c) {
            ConnectAttempt attempt(c, context);
            attempt.Start(user, password);
            RunUntil([&] { return attempt.Finished(); });
            return attempt.GetOutcome() == ConnectAttempt::Outcome::Certified;
        };
    }
    ~LoopbackFixture() override {
        channel.reset();
        peer.queue.Unregister(context.mainFrame);
    }

    // Bounded: gives up after maxSteps rounds of at most a few milliseconds each.
    bool RunUntil(const std::function<bool()>& done, int maxSteps = 20000) {
        for (int step = 0; step < maxSteps; ++step) {
            if (done()) {
                return true;
            }
            if (server) {
                server->RunOnce(0);
            }
            peer.queue.PumpSockets(1);
            peer.queue.PumpAll();
        }
        return done();
    }

    // Submits one request made by fill and waits until its handle is free again
    // or its answer's command reached the main frame.
    int RoundTrip(const std::function<void(int)>& fill, int nameCode = 19) {
        const int handle = channel->CreateRequest(ORequest::ClientKind, nameCode, 4);
        EXPECT_GE(handle, 1);
        fill(handle);
        const std::size_t before = frame.commands.size();
        channel->Submit(handle, true, 0, NoWindow);
        EXPECT_TRUE(RunUntil([&] {
            return frame.commands.size() > before ||
                   channel->Requests().Get(handle).GetState() == ORequest::Free || !channel->IsConnected();
        }));
        return handle;
    }

    NetPeer peer;
    ImmediateDialUp dialUp;
    OSocketLib sockets;
    ChannelTestFrame frame;
    NetContext context;
    std::unique_ptr<vntd::Server> server = std::make_unique<vntd::Server>();
    vntd::StartResult started;
    std::unique_ptr<OTcpIpChan> channel;
    std::string user = "mario";
    std::string password = "segreto";
};

} // namespace vnt::test
