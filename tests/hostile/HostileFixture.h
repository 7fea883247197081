#pragma once

#include <algorithm>
#include <filesystem>
#include <string>

#include "HostileService.h"
#include "WatchedRoot.h"
#include "e2e/LoopbackFixture.h"

namespace vnt::test {

// The client core against a hostile service, with a good vntd beside it for
// the connection that follows. Every wait is bounded by a number of turns.
class HostileFixture : public LoopbackFixture {
public:
    using LoopbackFixture::channel;
    using LoopbackFixture::frame;
    using LoopbackFixture::peer;
    using LoopbackFixture::server;

    HostileFixture() { std::filesystem::create_directories(peer.Root() / "outside"); }

    void PointAt(int addressPort, int certificationPort) {
        auto& profile = peer.settings.Profile();
        profile.WriteInt("System", "AddressPort", addressPort);
        profile.WriteInt("System", "CertificationPort", certificationPort);
        peer.settings.Load();
    }
    void PointAtHostile() { PointAt(hostile.AddressPort(), hostile.CertificationPort()); }
    void PointAtGood() { PointAt(started.ports.address, started.ports.certification); }

    // A turn of the hostile service, the good one and the client.
    void Turn() {
        hostile.Serve();
        server->RunOnce(0);
        peer.queue.PumpSockets(1);
        peer.queue.PumpAll();
        maxHeldContent = std::max(maxHeldContent, channel->Requests().HeldContentBytes());
    }
    bool Play(const std::function<bool()>& done, int maxTurns = 4000) {
        for (int turn = 0; turn < maxTurns; ++turn) {
            if (done())
                return true;
            Turn();
        }
        return done();
    }
    void PlayFor(int turns) {
        Play([] { return false; }, turns);
    }

    bool ConnectToHostile() {
        PointAtHostile();
        ConnectAttempt attempt(*channel, context);
        attempt.Start(user, password);
        Play([&] { return attempt.Finished(); });
        Play([&] { return hostile.DataConnected(); }, 200);
        return attempt.GetOutcome() == ConnectAttempt::Outcome::Certified && hostile.DataConnected();
    }
    // A command request that waits for its answer.
    int SubmitCommand(const std::string& text) {
        const int handle = channel->CreateRequest(ORequest::ClientKind, 19, 4);
        if (handle < 1)
            return handle;
        channel->AddCommand(handle, text);
        channel->Submit(handle, true, 0, NoWindow);
        return handle;
    }

    // After the hostile session: the next connection, to the good service, works.
    void ExpectRecovery() {
        channel->Disconnect();
        hostile.CloseAll();
        PlayFor(20);
        PointAtGood();
        ASSERT_TRUE(channel->Connect()) << "the next connection";
        const std::size_t before = frame.commands.size();
        const int handle =
            RoundTrip([&](int h) { ASSERT_TRUE(channel->AddCommand(h, "ECHO \"ancora qui\"")); });
        ASSERT_GT(frame.commands.size(), before);
        EXPECT_EQ(channel->GetCommandText(handle), "ECHO \"ancora qui\"\n");
        channel->CompleteRequest(handle);
        channel->Disconnect();
    }

    HostileService hostile;
    // The most received content the request table held at the end of a turn.
    std::size_t maxHeldContent = 0;
};

} // namespace vnt::test
