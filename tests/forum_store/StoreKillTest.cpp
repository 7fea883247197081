// A download or a compression killed (SIGKILL, in a child process) at a
// random moment leaves a file that opens and holds every message committed
// before the kill, and nothing that was never written.

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "StoreSamples.h"
#include "forum/store/CompressMessageFile.h"
#include "forum/store/OFileMessageStore.h"
#include "forum/store/OfflineReaderModel.h"
#include "support/TempDirectory.h"

namespace vnt {
namespace {

// Kills a child process in the middle of writing and inspects the file it leaves. An undisturbed
// run first measures how long the work takes; random delays are then drawn over that span, and
// each round starts from a fresh file, kills the child and checks the messages. The child reports
// its progress through a pipe, and the last number that arrives is the least the file must hold.
// Downloads may lose what was not yet committed, while a compression must leave the complete live
// list at any moment.
constexpr int Areas = 3;
constexpr std::uint32_t MessagesPerArea = 40;
// 40 is a multiple of 8, so each area is committed five times by count before Close, and the whole
// plan of 120 messages fifteen times.
constexpr int CommitEvery = 8;
constexpr int Rounds = 25;

// The order matters: Download stores the messages in this sequence, so a file cut off at any
// commit must hold a leading part of it.
std::vector<test::SampleMessage> Plan() {
    std::vector<test::SampleMessage> plan;
    for (int a = 0; a < Areas; ++a)
        for (std::uint32_t n = 1; n <= MessagesPerArea; ++n)
            plan.push_back(test::ThreadedMessage("Viaggi", "Area " + std::to_string(a), n, 1));
    return plan;
}

// Has to match the line format of test::LiveMessages exactly, because the download test looks
// these strings up among its results.
std::string Shown(const test::SampleMessage& message) {
    return message.forum + "/" + message.area + "/" + std::to_string(message.number) + " " +
           message.record.subject + " " + message.text;
}

// Runs work in a child, killed after delay (never when negative); how long it
// ran and the last number it reported through its pipe before it ended.
struct ChildRun {
    // Both flags stay false when the child exits with an error code or the pipe could not be made;
    // the tests treat that as a failure.
    bool killed = false;
    bool finished = false;
    int lastReport = 0;
    std::chrono::microseconds ran{0};
};
ChildRun RunChild(const std::function<void(int reportTo)>& work, std::chrono::microseconds delay) {
    ChildRun run;
    int ends[2];
    if (::pipe(ends) != 0)
        return run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        // The child leaves through _exit and does not return. Returning would carry on the test in
        // a second process, whose copy of the temporary directory would be cleaned up under the
        // parent.
        work(ends[1]);
        ::_exit(0);
    }
    ::close(ends[1]);
    // The parent has closed its writing end by now; with that end open, the read loop below would
    // never see the end of the pipe.
    if (delay.count() >= 0) {
        std::this_thread::sleep_for(delay);
        ::kill(child, SIGKILL);
    }
    // Reports written before the kill stay in the pipe and are read here. A download sends 18 of
    // them at most, 4 bytes each, so the child does not block on a full pipe while the parent
    // sleeps.
    int value = 0;
    while (::read(ends[0], &value, sizeof value) == sizeof value)
        run.lastReport = value;
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.ran = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    // A child that ended before the signal came counts as finished, not killed. Until waitpid
    // collects it, its process number cannot pass to another process, so the late signal hits
    // nobody else.
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    run.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// Exit code 3 means that a report failed, and 2 in Download that the store did. Either one keeps
// finished false, so the round fails.
void Report(int to, int value) {
    if (::write(to, &value, sizeof value) != sizeof value)
        ::_exit(3);
}

// Downloads the plan area by area, reporting how many messages are committed.
void Download(const std::filesystem::path& file, int reportTo) {
    const std::vector<test::SampleMessage> plan = Plan();
    OFileMessageStore store(file, CommitEvery);
    int stored = 0;
    for (int a = 0; a < Areas; ++a) {
        if (!store.Open("Viaggi", "Area " + std::to_string(a)))
            ::_exit(2);
        for (std::uint32_t n = 0; n < MessagesPerArea; ++n) {
            if (!test::AddSample(store, plan[static_cast<std::size_t>(stored)]))
                ::_exit(2);
            ++stored;
            // Sent after the Add that completes a group of eight, which relies on the commit
            // taking place inside that Add. Reporting any earlier would claim messages that are
            // not yet in the file.
            if ((n + 1) % CommitEvery == 0)
                Report(reportTo, stored);
        }
        store.Close();
        // Repeats the last count, since the 40th message has already triggered a report; with
        // sizes that do not divide evenly, it would cover the rest that Close commits.
        Report(reportTo, stored);
    }
}

std::vector<std::chrono::microseconds> RandomDelays(std::chrono::microseconds span, unsigned seed) {
    std::mt19937 random(seed);
    // The first delay is 0, a kill right after the fork. The others reach a tenth past the
    // measured time: for 20,000 us they lie between 0 and 22,000, so some children may finish.
    std::vector<std::chrono::microseconds> delays{std::chrono::microseconds(0)};
    while (delays.size() < Rounds)
        delays.emplace_back(std::uniform_int_distribution<long>(0, span.count() * 11 / 10)(random));
    return delays;
}

TEST(StoreKill, ADownloadKilledAnywhereKeepsEveryCommittedMessage) {
    test::TempDirectory folder;
    const std::filesystem::path file = folder.File("FORUMMSG.STG");
    const ChildRun whole = RunChild([&](int to) { Download(file, to); }, std::chrono::microseconds(-1));
    ASSERT_TRUE(whole.finished);
    ASSERT_EQ(whole.lastReport, Areas * static_cast<int>(MessagesPerArea));

    const std::vector<test::SampleMessage> plan = Plan();
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed) + ", a whole run " + std::to_string(whole.ran.count()) +
                 " us");
    int killedDuringWrites = 0;
    for (const auto delay : RandomDelays(whole.ran, seed)) {
        SCOPED_TRACE("killed after " + std::to_string(delay.count()) + " us");
        std::filesystem::remove(file);
        const ChildRun run = RunChild([&](int to) { Download(file, to); }, delay);
        ASSERT_TRUE(run.killed || run.finished);
        // Counts kills that came after at least one reported commit. If there were none, the
        // rounds would say nothing about keeping messages, which is why the test ends by requiring
        // one.
        killedDuringWrites += run.killed && run.lastReport > 0 ? 1 : 0;
        // A kill before the file was created is acceptable, provided that no commit had been
        // reported.
        if (!std::filesystem::exists(file)) {
            EXPECT_EQ(run.lastReport, 0);
            continue;
        }
        const std::vector<std::string> found = test::LiveMessages(file);
        // The first found.size() lines of the plan all differ, so if each of them is in this set,
        // there is no room left for a message that was never written.
        const std::set<std::string> foundSet(found.begin(), found.end());
        // More than reported is allowed: a kill between the second commit and its report leaves 16
        // messages with a last report of 8.
        ASSERT_GE(found.size(), static_cast<std::size_t>(run.lastReport)) << (found.empty() ? "" : found[0]);
        ASSERT_LE(found.size(), plan.size());
        // What a commit left: the first messages of the plan, as many as were committed then.
        for (std::size_t i = 0; i < found.size(); ++i)
            ASSERT_EQ(foundSet.count(Shown(plan[i])), 1u) << Shown(plan[i]);

        OFileMessageStore again(file);
        ASSERT_TRUE(again.Open("Viaggi", "Area 0"));
        // Number 999 is outside the plan's 1 to 40. A number already stored would be accepted
        // without writing, and would not show that the file still takes new messages.
        ASSERT_TRUE(test::AddSample(again, test::ThreadedMessage("Viaggi", "Area 0", 999, 999)));
    }
    EXPECT_GT(killedDuringWrites, 0);
}

TEST(StoreKill, ACompressionKilledAnywhereLeavesAFileWithEveryLiveMessage) {
    test::TempDirectory folder;
    const std::filesystem::path base = folder.File("base.stg");
    {
        OFileMessageStore store(base);
        for (int a = 0; a < 4; ++a) {
            const std::string area = "Area " + std::to_string(a);
            ASSERT_TRUE(store.Open("Viaggi", area));
            for (std::uint32_t n = 1; n <= 300; ++n)
                ASSERT_TRUE(test::AddSample(store, test::ThreadedMessage("Viaggi", area, n, 1)));
        }
        // Closed first, because the reader cannot open a file that a store still holds.
        store.Close();
        OfflineReaderModel reader;
        ASSERT_TRUE(reader.Open(base));
        for (std::size_t a = 0; a < 4; ++a) {
            ASSERT_TRUE(reader.ChooseArea(a));
            // Deleting in each area leaves dead entries and unused space, so the compression has
            // real work during which it can be killed.
            for (int line = 0; line < reader.Messages().GetCount(); line += 5)
                ASSERT_TRUE(reader.Delete(line));
        }
    }
    const std::vector<std::string> live = test::LiveMessages(base);
    const MessageFilePaths paths{folder.File("FORUMMSG.STG"), folder.File("FORUMMSG.TMP"),
                                 folder.File("FORUMMSG.BAK")};
    const auto compress = [&](int to) {
        const CompressionResult result = CompressMessageFile(paths);
        // 1 stands for success and 2 for any other outcome; 0, the starting value of lastReport,
        // means that the child ended before it could report.
        Report(to, result.outcome == CompressionResult::Outcome::Compressed ? 1 : 2);
    };
    std::filesystem::copy_file(base, paths.file);
    const ChildRun whole = RunChild(compress, std::chrono::microseconds(-1));
    ASSERT_EQ(whole.lastReport, 1);
    ASSERT_EQ(test::LiveMessages(paths.file), live);

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed) + ", a whole run " + std::to_string(whole.ran.count()) +
                 " us");
    for (const auto delay : RandomDelays(whole.ran, seed)) {
        SCOPED_TRACE("killed after " + std::to_string(delay.count()) + " us");
        // Resets the message file alone. Temporary and backup files from earlier rounds stay where
        // they are, so the runs also have to cope with those.
        std::filesystem::copy_file(base, paths.file, std::filesystem::copy_options::overwrite_existing);
        const ChildRun run = RunChild(compress, delay);
        // A child that was not killed must have reported success; a compression that gave up by
        // itself is a failure even if the file is intact.
        ASSERT_TRUE(run.killed || run.lastReport == 1);
        // Stricter than for a download: the file must exist under its own name with the full list,
        // whether the kill came before, during or after the replacement.
        ASSERT_EQ(test::LiveMessages(paths.file), live);
        // What an interrupted run left beside the file is no obstacle to the next.
        const CompressionResult again = CompressMessageFile(paths);
        ASSERT_EQ(again.outcome, CompressionResult::Outcome::Compressed) << CompressionFailureText(again);
        ASSERT_EQ(test::LiveMessages(paths.file), live);
    }
}

} // namespace
} // namespace vnt
