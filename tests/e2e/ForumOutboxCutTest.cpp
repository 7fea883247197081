#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "LoopbackFixture.h"
#include "forms/run/ChannelCommandSender.h"
#include "forum/ForumOutbox.h"
#include "forum/ForumOutboxSender.h"
#include "platform/WindowMessages.h"
#include "support/ScriptedPrompts.h"

namespace vnt::test {
namespace {

// A channel whose connection can be cut right after its n-th data frame.
class CuttingChannel final : public OTcpIpChan {
public:
    using OTcpIpChan::OTcpIpChan;
    void SendFrame(const OFrame& frame) override {
        OTcpIpChan::SendFrame(frame);
        if (++sent == cutAfter)
            cutDue = true;
    }
    int sent = 0;
    int cutAfter = -1;
    bool cutDue = false;
};

// The main frame's part of the chain: WM_USER+251 to the outbox sender.
class ChainWindow final : public MessageTarget {
public:
    std::intptr_t HandleMessage(std::uint32_t message, std::uintptr_t, std::intptr_t lParam) override {
        if (message == msg::ForumOutboxChain && outbox)
            outbox->OnNotice(lParam);
        return 0;
    }
    ForumOutboxSender* outbox = nullptr;
};

class ForumOutboxCutTest : public LoopbackFixture {
protected:
    ForumOutboxCutTest() {
        channel = std::make_unique<CuttingChannel>(context, frame, sockets);
        frame.channel = channel.get();
        chainWindow = peer.queue.Register(chain);
        std::filesystem::create_directories(peer.Root() / "OUTBOX");
    }
    ~ForumOutboxCutTest() override { peer.queue.Unregister(chainWindow); }
    CuttingChannel& Cutting() { return static_cast<CuttingChannel&>(*channel); }
    // The main frame's timer 1 ticks the channel once a second of wall time;
    // bounded by a minute.
    bool RunTicking(const std::function<bool()>& done,
                    std::chrono::steady_clock::duration limit = std::chrono::minutes(1)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        auto tick = std::chrono::steady_clock::now();
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            RunUntil(done, 50);
            if (std::chrono::steady_clock::now() - tick >= std::chrono::seconds(1)) {
                tick = std::chrono::steady_clock::now();
                channel->Tick();
            }
        }
        return done();
    }

    // Sends what the outbox holds until it is empty. A send that makes no
    // progress for a few seconds (the user sees nothing happen) is given up:
    // the user disconnects, connects again and sends once more.
    bool Drain(ForumOutboxSender& chainSender) {
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (!channel->IsConnected()) {
                if (!channel->Connect())
                    return false;
                // A frame sent at once after a connection was seen to stay
                // unacknowledged under load.
                RunUntil([] { return false; }, 200);
            }
            if (!outbox.Files().empty() && !chainSender.SendFirstOutboxMessage())
                return false;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            std::size_t left = outbox.Files().size();
            while (left > 0 && std::chrono::steady_clock::now() < deadline) {
                RunTicking([&] { return outbox.Files().size() < left; }, std::chrono::seconds(1));
                left = std::min(left, outbox.Files().size());
            }
            if (outbox.Files().empty())
                return true;
            ++stalls;
            channel->Disconnect();
        }
        return outbox.Files().empty();
    }

    // Messages long enough to take several frames each.
    void Fill(const std::string& tag, int count) {
        for (int i = 0; i < count; ++i) {
            OForumMessage m;
            m.date = "24/12/98 18:30";
            m.recipient = "tutti";
            m.sender = "mario";
            m.subject = tag + " " + std::to_string(i);
            m.text = std::string(1300, static_cast<char>('a' + i)) + "\r\nfine";
            m.forumId = 4001;
            m.areaNumber = 1;
            ASSERT_TRUE(outbox.Save(m));
        }
    }
    std::int64_t Stored(const std::string& subject) {
        auto statement =
            server->Content().Database().Prepare("SELECT count(*) FROM forum_messages WHERE subject = ?");
        statement.Bind(1, subject);
        return statement.Step() ? statement.Int(0) : -1;
    }

    ForumOutbox outbox{peer.Root() / "OUTBOX"};
    ChainWindow chain;
    WindowHandle chainWindow = NoWindow;
    ScriptedPrompts prompts;
    int stalls = 0;
};

TEST_F(ForumOutboxCutTest, CutAtEveryFramePositionLosesNothingAndDuplicatesNothing) {
    ASSERT_TRUE(started.ok);
    ChannelCommandSender sender(*channel, context.mainFrame);
    ForumOutboxSender chainSender(outbox, sender, prompts, chainWindow);
    chain.outbox = &chainSender;
    constexpr int Messages = 3;

    // Uncut, to learn how many frames the outbox takes.
    Fill("intero", Messages);
    const int before = Cutting().sent;
    ASSERT_TRUE(Drain(chainSender)) << outbox.Files().size() << " left";
    const int frames = Cutting().sent - before;
    ASSERT_GE(frames, Messages * 3);

    for (int cut = 1; cut <= frames; ++cut) {
        SCOPED_TRACE("cut after frame " + std::to_string(cut));
        const std::string tag = "taglio " + std::to_string(cut);
        Fill(tag, Messages);
        if (!channel->IsConnected())
            ASSERT_TRUE(channel->Connect());
        Cutting().cutAfter = Cutting().sent + cut;
        Cutting().cutDue = false;
        ASSERT_TRUE(chainSender.SendFirstOutboxMessage());
        RunTicking([&] { return Cutting().cutDue || outbox.Files().empty(); });
        if (Cutting().cutDue)
            channel->Disconnect();
        // The next connection sends what is left.
        ASSERT_TRUE(Drain(chainSender)) << outbox.Files().size() << " left";
        // The server stores the last one as it takes its last frame.
        RunTicking([&] {
            for (int i = 0; i < Messages; ++i)
                if (Stored(tag + " " + std::to_string(i)) == 0)
                    return false;
            return true;
        });
        for (int i = 0; i < Messages; ++i)
            EXPECT_EQ(Stored(tag + " " + std::to_string(i)), 1) << i;
    }
    EXPECT_TRUE(prompts.Messages().empty());
    // Sends given up and started again by the "user" (each kept its files).
    RecordProperty("stalls", stalls);
}

} // namespace
} // namespace vnt::test
