// A writer killed (SIGKILL, in a child process) at any of its writes leaves
// a file that opens, holds exactly what the last commit before the kill held
// (or, killed after the header went out, what the commit in progress held),
// takes new writes, and reads the same in olefile.

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "EditScript.h"
#include "ExternalReaders.h"
#include "support/TempDirectory.h"

namespace vnt {
namespace {

// Passes everything to the file below and kills its own process just before
// the write (or resize) numbered killAt; counts them when killAt is 0.
class DyingDevice final : public SectorDevice {
public:
    DyingDevice(std::unique_ptr<SectorDevice> inner, long killAt)
        : m_inner(std::move(inner)), m_killAt(killAt) {}
    StorageStatus ReadAt(std::uint64_t offset, char* data, std::size_t size) override {
        return m_inner->ReadAt(offset, data, size);
    }
    StorageStatus WriteAt(std::uint64_t offset, std::string_view bytes) override {
        Count();
        return m_inner->WriteAt(offset, bytes);
    }
    StorageStatus Resize(std::uint64_t size) override {
        Count();
        return m_inner->Resize(size);
    }
    StorageStatus Sync() override { return m_inner->Sync(); }
    std::uint64_t Size() const override { return m_inner->Size(); }
    bool Writable() const override { return m_inner->Writable(); }
    long Writes() const { return m_writes; }

private:
    void Count() {
        if (++m_writes == m_killAt)
            ::kill(::getpid(), SIGKILL);
    }
    std::unique_ptr<SectorDevice> m_inner;
    long m_killAt;
    long m_writes = 0;
};

constexpr int Elements = 60;

// What the writer does, the way the message store does it: streams in a few
// storages, an index that grows by one entry per stream, now and then a
// stream destroyed, a commit every six elements. onCommit gets the number of
// commits so far and says whether to go on.
bool RunPlan(CompoundFile& file, const std::function<bool(int)>& onCommit) {
    int commits = 0;
    const ElementId index = file.CreateStream(CompoundFile::Root, "Index").Value();
    for (int i = 0; i < Elements; ++i) {
        const std::string area = "Area " + std::to_string(i % 3);
        auto storage = file.OpenStorage(CompoundFile::Root, area);
        if (!storage)
            storage = file.CreateStorage(CompoundFile::Root, area);
        const ElementId stream = file.CreateStream(storage.Value(), std::to_string(i)).Value();
        const std::size_t size = i % 10 == 0 ? 5000 + i : 100 + i * 13;
        if (!file.Write(stream, 0, test::GeneratedBytes(size, i)) ||
            !file.Append(index, test::GeneratedBytes(308, 1000 + i)))
            return false;
        if (i % 10 == 5 &&
            !file.Destroy(file.OpenStorage(CompoundFile::Root, "Area " + std::to_string((i - 3) % 3)).Value(),
                          std::to_string(i - 3)))
            return false;
        if (i % 6 == 5) {
            if (!file.Commit() || !onCommit(++commits))
                return true;
        }
    }
    return true;
}

std::string ElementsOf(const CompoundFile& file) {
    return test::ElementLines(test::ListingOf(file));
}

class CompoundCrash : public ::testing::Test {
protected:
    void SetUp() override {
        m_base = m_folder.File("base.cfb");
        auto base = CompoundFile::Create(m_base);
        ASSERT_TRUE(base);
        ASSERT_TRUE(
            test::ReplayEditScript(*base.Value(), "streamgen\tKept/old\t3000\t1\nstreamgen\tbig\t9000\t2\n"));
        base.Value().reset();
        // The tree after each number of commits, from the same plan run in memory.
        for (int stopAt = 0;; ++stopAt) {
            auto memory = CompoundFile::Load(MemoryDevice(test::ReadText(m_base.string())));
            ASSERT_TRUE(memory);
            int reached = 0;
            ASSERT_TRUE(RunPlan(*memory.Value(), [&](int commits) {
                reached = commits;
                return commits < stopAt;
            }));
            if (stopAt == 0) {
                auto untouched = CompoundFile::Load(MemoryDevice(test::ReadText(m_base.string())));
                m_expected.push_back(ElementsOf(*untouched.Value()));
                continue;
            }
            if (reached < stopAt)
                break;
            m_expected.push_back(ElementsOf(*memory.Value()));
        }
        ASSERT_EQ(m_expected.size(), 1u + Elements / 6);
    }

    // Runs the plan in a child on a copy of the base file, killed at write
    // killAt (never when 0); the number of commits it finished, or -1.
    int RunChild(const std::filesystem::path& path, long killAt, long* writes = nullptr) {
        std::filesystem::copy_file(m_base, path, std::filesystem::copy_options::overwrite_existing);
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0)
            return -1;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeEnds[0]);
            auto device = OpenFileDevice(path, FileAccess::ReadWrite, false);
            if (!device)
                ::_exit(2);
            auto dying = std::make_unique<DyingDevice>(std::move(device.Value()), killAt);
            DyingDevice* counter = dying.get();
            auto file = CompoundFile::Load(std::move(dying));
            if (!file)
                ::_exit(3);
            const bool done = RunPlan(*file.Value(), [&](int commits) {
                return ::write(pipeEnds[1], &commits, sizeof commits) == sizeof commits;
            });
            const long total = counter->Writes();
            if (::write(pipeEnds[1], &total, sizeof total) != sizeof total || !done)
                ::_exit(4);
            ::_exit(0);
        }
        ::close(pipeEnds[1]);
        int commits = 0, value = 0;
        long total = 0;
        // Commit numbers come as ints; a finished run ends with its write count.
        std::string received;
        char buffer[64];
        ssize_t got;
        while ((got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
            received.append(buffer, static_cast<std::size_t>(got));
        ::close(pipeEnds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        const bool finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!killed && !finished)
            return -1;
        const std::size_t ints =
            finished ? (received.size() - sizeof total) / sizeof value : received.size() / sizeof value;
        for (std::size_t i = 0; i < ints; ++i)
            std::memcpy(&commits, received.data() + i * sizeof value, sizeof value);
        if (finished && writes != nullptr)
            std::memcpy(writes, received.data() + ints * sizeof value, sizeof total);
        return commits;
    }

    test::TempDirectory m_folder;
    std::filesystem::path m_base;
    std::vector<std::string> m_expected;
};

TEST_F(CompoundCrash, AKillAtAnyWriteLeavesTheLastCommitReadable) {
    const std::filesystem::path path = m_folder.File("crash.cfb");
    long totalWrites = 0;
    ASSERT_EQ(RunChild(path, 0, &totalWrites), Elements / 6);
    ASSERT_GT(totalWrites, 50);

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(totalWrites) + " writes");
    std::mt19937 random(seed);
    std::vector<long> killPoints{1, 2, totalWrites};
    for (int i = 0; i < 40; ++i)
        killPoints.push_back(std::uniform_int_distribution<long>(1, totalWrites)(random));
    for (std::size_t round = 0; round < killPoints.size(); ++round) {
        const long killAt = killPoints[round];
        SCOPED_TRACE("killed at write " + std::to_string(killAt));
        const int commits = RunChild(path, killAt);
        ASSERT_GE(commits, 0);
        auto file = CompoundFile::Open(path, FileAccess::ReadWrite);
        ASSERT_TRUE(file) << file.Error().Describe();
        const std::string found = ElementsOf(*file.Value());
        const bool asCommitted = found == m_expected[static_cast<std::size_t>(commits)];
        const bool asNextCommit =
            static_cast<std::size_t>(commits) + 1 < m_expected.size() && found == m_expected[commits + 1];
        EXPECT_TRUE(asCommitted || asNextCommit) << commits << " commits reported; found:\n" << found;
        // The recovered file takes new writes.
        ASSERT_TRUE(test::ReplayEditScript(*file.Value(), "streamgen\tafter\t5000\t9\n"));
        file.Value().reset();
        if (round < 5) { // olefile on a few, to keep the test quick
            auto olefile = test::OlefileLines(path);
            ASSERT_EQ(olefile.status, 0) << olefile.text;
        }
    }
}

} // namespace
} // namespace vnt
