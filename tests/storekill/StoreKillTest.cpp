// A client killed (SIGKILL) in the middle of a store write leaves every store
// readable and keeps every write that had returned. The writer is a child
// process that writes one kind of store in a loop; it is killed after a
// random delay, many times over the same files.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "download/DloadListFile.h"
#include "forms/documents/FavouritesFile.h"
#include "mail/AddressBook.h"
#include "mail/MailCounter.h"
#include "mail/MailFolder.h"
#include "mail/MailIndex.h"
#include "mail/OMailMessage.h"
#include "platform/Directories.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDirectory.h"

namespace vnt::test {
namespace {

constexpr int Kills = 100;

// Starts the writer, kills it after delay and returns the last iteration it
// reported as done, if any.
std::optional<long> RunAndKill(const std::string& kind, const std::filesystem::path& root,
                               std::chrono::microseconds delay) {
    int out[2];
    if (::pipe(out) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execl(VNT_STORE_WRITER, VNT_STORE_WRITER, kind.c_str(), root.c_str(), nullptr);
        ::_exit(127);
    }
    ::close(out[1]);
    // The delay counts from the first completed write, so each kill falls in the loop.
    std::string reported;
    char buffer[4096];
    pollfd polled{out[0], POLLIN, 0};
    if (::poll(&polled, 1, 10000) > 0) {
        const ssize_t got = ::read(out[0], buffer, sizeof buffer);
        if (got > 0)
            reported.append(buffer, static_cast<std::size_t>(got));
    }
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;)
        reported.append(buffer, static_cast<std::size_t>(got));
    ::close(out[0]);
    const std::size_t end = reported.rfind('\n');
    if (end == std::string::npos)
        return std::nullopt;
    const std::size_t start = reported.rfind('\n', end - 1);
    return std::stol(reported.substr(start == std::string::npos ? 0 : start + 1, end));
}

class StoreKillTest : public ::testing::Test {
protected:
    StoreKillTest() : directories(temp.Folder("windows"), temp.Folder("client"), "vnt") {
        std::filesystem::create_directories(directories.ClientDirectory() / "inbox");
        std::filesystem::create_directories(directories.ClientDirectory() / "dload");
    }
    std::filesystem::path Root() const { return directories.ClientDirectory().parent_path(); }

    // Kills the writer Kills times at random moments, checking after each.
    template <typename Check> void KillRepeatedly(const std::string& kind, Check check) {
        std::mt19937 random(20261218);
        std::uniform_int_distribution<int> microseconds(0, 10000);
        for (int round = 0; round < Kills; ++round) {
            const std::chrono::microseconds delay(microseconds(random));
            SCOPED_TRACE("round " + std::to_string(round) + ", killed after " +
                         std::to_string(delay.count()) + " us");
            const std::optional<long> done = RunAndKill(kind, Root(), delay);
            ASSERT_TRUE(done) << "the writer wrote nothing";
            check(*done);
        }
        // Each temporary left behind is a kill that fell inside a write.
        int inside = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Root()))
            inside += entry.path().filename().string().find(".tmp") != std::string::npos ? 1 : 0;
        std::printf("[ killed   ] %s: %d of %d kills inside a write\n", kind.c_str(), inside, Kills);
    }

    TempDirectory temp;
    Directories directories;
};

TEST_F(StoreKillTest, MailFolderKeepsEveryFiledMessageReadable) {
    long total = 0;
    KillRepeatedly("mail", [&](long done) {
        total += done + 1;
        const auto rows = ReadMailIndexRows(directories.ClientPath(InboxFolder.indexFile));
        EXPECT_GE(static_cast<long>(rows.size()), total) << "a filed message lost from the index";
        for (const MailIndexRow& row : rows) {
            ScriptedPrompts prompts;
            OMailMessage message;
            const auto file =
                directories.ClientPath(std::string(InboxFolder.folder) + MailFileName(row.number));
            ASSERT_TRUE(message.LoadFromFile(file.string(), prompts)) << file;
            EXPECT_EQ(message.subject.rfind("messaggio ", 0), 0u) << file;
        }
        total = static_cast<long>(rows.size());
        EXPECT_GE(ReadMailCounter(directories.ClientPath(InboxFolder.counterFile)),
                  rows.empty() ? 0 : rows.back().number);
    });
}

TEST_F(StoreKillTest, CounterHoldsTheLastNumberWrittenOrTheOneBeing) {
    KillRepeatedly("counter", [&](long done) {
        const auto counter =
            static_cast<long>(ReadMailCounter(directories.ClientPath(InboxFolder.counterFile)));
        EXPECT_TRUE(counter == done || counter == done + 1) << counter << " after " << done;
    });
}

TEST_F(StoreKillTest, DownloadListKeepsEveryEntryWritten) {
    KillRepeatedly("dload", [&](long done) {
        const auto entries = DloadListFile(directories.ClientDirectory() / "dload" / "dload.ini").Load();
        // Each run starts again at 1 and rewrites the same keys.
        ASSERT_GE(static_cast<long>(entries.size()), done);
        for (const ODloadItem& item : entries)
            EXPECT_EQ(item.name, "file" + std::to_string(item.id) + ".bin");
    });
}

TEST_F(StoreKillTest, AddressBookEntriesStayWhole) {
    KillRepeatedly("rubrica", [&](long entries) {
        const AddressBook book(directories.ClientPath(AddressBook::FileName), "varneta.it");
        // The write under way when the writer died either happened or not.
        EXPECT_LE(std::labs(static_cast<long>(book.Entries().size()) - entries), 1) << entries;
        for (const AddressBook::Entry& entry : book.Entries())
            EXPECT_EQ(entry.name.substr(4), entry.address.substr(6)) << entry.name << " / " << entry.address;
    });
}

TEST_F(StoreKillTest, FavouritesStayWhole) {
    KillRepeatedly("servizi", [&](long done) {
        const auto contents = FavouritesFile(directories.ClientDirectory()).Load();
        const auto expected = std::min<long>(done + 1, FavouritesFile::MaxFavourites);
        EXPECT_GE(static_cast<long>(contents.favourites.size()), expected);
        for (const Favourite& favourite : contents.favourites)
            EXPECT_EQ(favourite.name.substr(8), favourite.description.substr(12)) << favourite.name;
    });
}

} // namespace
} // namespace vnt::test
