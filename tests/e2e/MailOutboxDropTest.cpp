/*
 * Sends an outbox of three messages through the real channel to an in-process server and cuts the
 * connection at successive steps, checking that each message arrives exactly once. The tests start
 * only the first message of a run; ChainWindow asks the mailbox for each next one when the chain
 * message reaches it. An undisturbed run is measured first, and its step count sets the range of
 * cuts. After each cut the client reconnects and sends what is left, and the server's store is
 * compared by subject.
 */
#include "LoopbackFixture.h"

#include <map>

#include "forms/model/CurrentTarget.h"
#include "forms/run/ChannelCommandSender.h"
#include "mail/CMailDoc.h"
#include "mail/MailDownloadList.h"
#include "mail/OMailMessage.h"
#include "platform/WindowMessages.h"

namespace vnt::test {
namespace {

class NoWindows final : public MailMessageWindows {
public:
    void OpenMessage(MailMode, const OMailMessage&, const std::string&) override {}
};

// The mailbox window's part in the outbox chain: each completed "STOREMAIL"
// sends the next message.
class ChainWindow final : public MessageTarget {
public:
    CMailDoc* mailbox = nullptr;
    std::intptr_t HandleMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override {
        // mailbox is null until the fixture's constructor body sets it, so a message arriving
        // earlier does nothing.
        if (message == msg::MailOutboxChain && wParam == 0 && lParam == 0 && mailbox)
            mailbox->SendNextOutboxMail(true);
        return 0;
    }
};

// The mailbox over the real channel and vntd: an outbox of three messages
// sent while the connection is cut after every possible number of steps.
class MailOutboxDropTest : public LoopbackFixture {
protected:
    MailOutboxDropTest()
        : sender(*channel, context.mainFrame), chainHandle(peer.queue.Register(chain)),
          mailbox(MailboxServices{sender, target, peer.prompts, peer.directories, windows, downloads,
                                  [] { return std::string("mario"); }, [] { return false; }, chainHandle}) {
        mailbox.OnNewDocument();
        chain.mailbox = &mailbox;
    }
    // The queue must forget the window before chain, a member, is destroyed after this body.
    ~MailOutboxDropTest() override { peer.queue.Unregister(chainHandle); }

    void FillOutbox() {
        for (int i = 0; i < 3; ++i) {
            OMailMessage message;
            message.recipient = "demo";
            message.created = "18/12/26 10:0" + std::to_string(i);
            message.subject = "messaggio " + std::to_string(i);
            message.text = std::string(1200, static_cast<char>('a' + i)); // three frames
            ASSERT_TRUE(mailbox.AddToOutbox(message));
        }
    }
    bool OutboxEmpty() const { return mailbox.Rows(MailboxFolder::Outbox).empty(); }
    // Counts by subject, which FillOutbox keeps distinct: a lost message is a missing key, a
    // doubled one has a count of 2.
    std::map<std::string, int> HeldByServer() {
        std::map<std::string, int> held;
        for (const vntd::StoredMail& mail : server->Mail().Waiting("demo"))
            if (mail.sender == "mario")
                ++held[mail.subject];
        return held;
    }

    ChannelCommandSender sender;
    NoWindows windows;
    // Nothing is fetched here.
    MailDownloadList downloads{{}};
    CurrentTarget target;
    ChainWindow chain;
    WindowHandle chainHandle;
    // Declared last because its constructor is handed the members above, which must exist by then.
    CMailDoc mailbox;
};

TEST_F(MailOutboxDropTest, ThreeMessagesGoInThreeRequestsAndTheFilesStay) {
    ASSERT_TRUE(started.ok) << started.error;
    FillOutbox();
    ASSERT_TRUE(channel->Connect());
    ASSERT_TRUE(mailbox.SendNextOutboxMail(false));
    ASSERT_TRUE(RunUntil([&] { return OutboxEmpty() && !channel->AnyAwaitingAnswer(); }));
    EXPECT_TRUE(RunUntil([&] { return HeldByServer().size() == 3; }));
    for (const auto& [subject, count] : HeldByServer())
        EXPECT_EQ(count, 1) << subject;
    for (const char* file : {"\\outbox\\00000000.MAI", "\\outbox\\00000001.MAI", "\\outbox\\00000002.MAI"})
        EXPECT_TRUE(std::filesystem::exists(peer.directories.ClientPath(file))) << file;
}

TEST_F(MailOutboxDropTest, AConnectionCutAtAnyStepNeverLosesNorDoublesAMessage) {
    ASSERT_TRUE(started.ok) << started.error;
    // How many steps an undisturbed send takes, on a throw-away outbox.
    FillOutbox();
    ASSERT_TRUE(channel->Connect());
    mailbox.SendNextOutboxMail(false);
    int steps = 0;
    // The count goes up at each check, and RunUntil checks before its first round: a send done
    // after 10 rounds gives 11 steps.
    ASSERT_TRUE(RunUntil([&] { return ++steps, OutboxEmpty(); }));
    ASSERT_GT(steps, 3);
    // The loop below repeats the whole exchange for nearly every step, so this bound keeps the
    // test's running time in check.
    ASSERT_LT(steps, 400);

    int cutMidway = 0;
    for (int cut = 1; cut < steps; ++cut) {
        SCOPED_TRACE(cut);
        // A fresh outbox and a fresh server-side mailbox for this round.
        for (const vntd::StoredMail& mail : server->Mail().Waiting("demo"))
            server->Mail().Remove("demo", mail.id);
        FillOutbox();
        if (!channel->IsConnected())
            ASSERT_TRUE(channel->Connect());
        mailbox.SendNextOutboxMail(false);
        int taken = 0;
        // Check n comes after n - 1 rounds, so cut = 1 stops after one round, unless the outbox
        // empties first.
        RunUntil([&] { return ++taken > cut || OutboxEmpty(); });
        channel->Disconnect();
        cutMidway += OutboxEmpty() ? 0 : 1;
        RunUntil([&] { return server->SessionCount() == 0; });
        // What was not confirmed is still in the outbox; the next connection sends it.
        ASSERT_TRUE(channel->Connect());
        mailbox.SendNextOutboxMail(false);
        ASSERT_TRUE(RunUntil([&] { return OutboxEmpty() && !channel->AnyAwaitingAnswer(); }));
        ASSERT_TRUE(RunUntil([&] { return HeldByServer().size() == 3; }));
        for (const auto& [subject, count] : HeldByServer())
            EXPECT_EQ(count, 1) << subject;
    }
    // With 41 steps there are 40 cuts, and at least 21 must leave messages in the outbox;
    // otherwise the loop would hardly exercise an interrupted send.
    EXPECT_GT(cutMidway, steps / 2) << "most cuts fall inside the send";
}

} // namespace
} // namespace vnt::test
