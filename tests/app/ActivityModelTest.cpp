#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "app/ActivityModel.h"
#include "app/DownloadListActivity.h"
#include "app/ForumOutboxActivity.h"
#include "app/MailOutboxActivity.h"
#include "download/DloadListFile.h"
#include "forum/ForumOutbox.h"
#include "mail/MailIndex.h"
#include "mail/MailStore.h"
#include "mail/OMailMessage.h"
#include "platform/Directories.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDirectory.h"

namespace vnt {
namespace {

// The queues as the mailbox and the download manager leave them while offline:
// files written by their own writers, read back by the activity sources.
class ActivityModelTest : public testing::Test {
protected:
    // The lambdas read the fixture's members when they are called instead of holding copies, so a
    // test can replace sendAll or flip a flag after construction and the sources see it at once.
    ActivityModelTest()
        : directories(temp.Folder("windows"), temp.Folder("client"), "vnt"),
          mail(directories,
               {[this] { return sendAll(); }, [this] { return mailSending; }, [this] { ++outboxChanges; }}),
          downloads(directories, {[this] { return start(); }, [this] { return fetching; },
                                  [this](std::uint32_t id, std::int32_t origin) {
                                      // While removeOpen is unset the answer is false, which here
                                      // means that no download list is open.
                                      return removeOpen && removeOpen(id, origin);
                                  }}) {
        model.AddSource(mail);
        model.AddSource(downloads);
    }

    // Returns the number the mail was stored under, from which the tests get its file name or
    // delete it.
    std::uint32_t QueueMail(const std::string& subject) {
        OMailMessage message;
        message.sender = "mario";
        message.recipient = "anna";
        message.created = "18/12/26 10:15";
        message.subject = subject;
        message.text = "testo\r\n";
        ScriptedPrompts prompts;
        return StoreInFolder(message, directories, OutboxFolder, prompts).value();
    }
    // A failed ASSERT_TRUE leaves this helper only: the failure is recorded, but the calling test
    // goes on.
    void QueueDownload(std::uint32_t id, const std::string& name) {
        ODloadItem item;
        item.id = id;
        item.name = name;
        item.size = 12;
        item.origin = dload::OriginOfferedFile;
        item.persistent = true;
        ASSERT_TRUE(DloadListFile(DloadListPath(directories)).Write(item));
    }

    // Members are built in this order, so the folders, hooks and flags exist before the two
    // sources that use them. The model comes last and is therefore destroyed before the sources it
    // was given.
    test::TempDirectory temp;
    Directories directories;
    std::function<ActivityOutcome()> sendAll = [] { return ActivityOutcome{}; };
    std::function<ActivityOutcome()> start = [] { return ActivityOutcome{}; };
    std::function<bool(std::uint32_t, std::int32_t)> removeOpen;
    bool mailSending = false;
    bool fetching = false;
    int outboxChanges = 0;
    MailOutboxActivity mail;
    DownloadListActivity downloads;
    ActivityModel model;
};

TEST_F(ActivityModelTest, ListsQueuedMailAndDownloadsWaiting) {
    QueueMail("Saluti");
    QueueDownload(7, "GIOCO.ZIP");
    model.Refresh();
    // Asserted, since the lines below index the entries and must not run on a shorter list.
    ASSERT_EQ(model.Entries().size(), 2u);
    EXPECT_EQ(model.Entries()[0].title, "anna: Saluti");
    EXPECT_EQ(model.Entries()[0].kind, "Posta");
    EXPECT_EQ(model.Entries()[1].title, "GIOCO.ZIP (12 KB)");
    for (const ActivityEntry& entry : model.Entries())
        EXPECT_EQ(entry.state, ActivityState::Waiting);
    EXPECT_EQ(model.PendingCount(), 2u);
}

TEST_F(ActivityModelTest, EmptyOrDamagedQueuesListNothingWrong) {
    model.Refresh();
    EXPECT_TRUE(model.Entries().empty());
    // An index key whose mail file is gone is not sent by the chain: not listed.
    const std::uint32_t number = QueueMail("Perso");
    std::filesystem::remove(temp.Path() / "client/outbox" / MailFileName(number));
    // The key looks like a download's, but its value has no separators to split it into fields, so
    // no entry may come of it.
    temp.Write("client/dload/dload.ini", "[Files]\nDL00000001=senza separatori\n");
    model.Refresh();
    EXPECT_TRUE(model.Entries().empty());
}

// Each source has its own running flag, and it marks just the first entry of that queue. Of the
// four entries, 0 and 2 are therefore Sending, while 1 and 3 wait behind them.
TEST_F(ActivityModelTest, HeadOfARunningChainIsSending) {
    QueueMail("Primo");
    QueueMail("Secondo");
    QueueDownload(1, "A.ZIP");
    QueueDownload(2, "B.ZIP");
    mailSending = true;
    fetching = true;
    model.Refresh();
    ASSERT_EQ(model.Entries().size(), 4u);
    EXPECT_EQ(model.Entries()[0].state, ActivityState::Sending);
    EXPECT_EQ(model.Entries()[1].state, ActivityState::Waiting);
    EXPECT_EQ(model.Entries()[2].state, ActivityState::Sending);
    EXPECT_EQ(model.Entries()[3].state, ActivityState::Waiting);
}

// Sent is found by comparison: the first Refresh lists both items, they vanish from their files,
// and the second Refresh keeps them as Sent instead of dropping them. They no longer count as
// pending but stay listed until ClearSent.
TEST_F(ActivityModelTest, EntryThatLeavesItsQueueIsSentAndClearable) {
    const std::uint32_t number = QueueMail("Saluti");
    QueueDownload(7, "GIOCO.ZIP");
    model.Refresh();
    // The chain files the mail away and the download list drops its line.
    DeleteStoredMail(directories, number, OutboxFolder);
    ODloadItem done;
    // The id alone is enough for Erase to find the line.
    done.id = 7;
    ASSERT_TRUE(DloadListFile(DloadListPath(directories)).Erase(done));
    model.Refresh();
    ASSERT_EQ(model.Entries().size(), 2u);
    EXPECT_EQ(model.Entries()[0].state, ActivityState::Sent);
    EXPECT_EQ(model.Entries()[1].state, ActivityState::Sent);
    EXPECT_EQ(model.PendingCount(), 0u);
    model.ClearSent();
    EXPECT_TRUE(model.Entries().empty());
}

// The mail stays in the outbox throughout, so the failure is known to the model only. Refresh
// finds the same mail again and must not turn it back to Waiting, or the reason would be lost
// before the user could read it.
TEST_F(ActivityModelTest, SendThatCannotStartIsFailedWithReasonUntilRetried) {
    QueueMail("Saluti");
    sendAll = [] { return ActivityOutcome{false, "Non sei collegato"}; };
    model.Refresh();
    EXPECT_FALSE(model.Act(0, ActivityAction::SendNow).done);
    ASSERT_EQ(model.Entries().size(), 1u);
    EXPECT_EQ(model.Entries()[0].state, ActivityState::Failed);
    EXPECT_EQ(model.Entries()[0].reason, "Non sei collegato");
    model.Refresh();
    EXPECT_EQ(model.Entries()[0].state, ActivityState::Failed) << "a refresh keeps the failure";
    int sends = 0;
    sendAll = [&sends] {
        ++sends;
        return ActivityOutcome{};
    };
    // Retry calls sendAll again. Its success only means that sending could start, so the entry
    // goes back to Waiting and not to Sent, and the old reason is cleared.
    EXPECT_TRUE(model.Act(0, ActivityAction::Retry).done);
    EXPECT_EQ(sends, 1);
    EXPECT_EQ(model.Entries()[0].state, ActivityState::Waiting);
    EXPECT_TRUE(model.Entries()[0].reason.empty());
}

// Each removal moves the later entries up, so index 0 is the mail first, then download 7, then
// download 8. Were a removed item taken for a sent one, it would still be listed and the last
// check would fail.
TEST_F(ActivityModelTest, RemovedEntriesLeaveTheFilesAndAreNotListedAsSent) {
    const std::uint32_t number = QueueMail("Saluti");
    QueueDownload(7, "GIOCO.ZIP");
    QueueDownload(8, "ALTRO.ZIP");
    model.Refresh();
    ASSERT_TRUE(model.Act(0, ActivityAction::Remove).done);
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "client/outbox" / MailFileName(number)));
    EXPECT_EQ(outboxChanges, 1);
    // No download list open: the line goes from dload.ini itself.
    ASSERT_TRUE(model.Act(0, ActivityAction::Remove).done);
    const auto left = DloadListFile(DloadListPath(directories)).Load();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].id, 8u);
    // An open list removes it itself (and rewrites the file).
    std::uint32_t removedId = 0;
    // Plays the open list. The id and origin it receives show that the source passes on the values
    // of the queued item, here 8 and the origin set in QueueDownload.
    removeOpen = [&](std::uint32_t id, std::int32_t origin) {
        removedId = id;
        EXPECT_EQ(origin, dload::OriginOfferedFile);
        ODloadItem item;
        item.id = id;
        return DloadListFile(DloadListPath(directories)).Erase(item);
    };
    ASSERT_TRUE(model.Act(0, ActivityAction::Remove).done);
    EXPECT_EQ(removedId, 8u);
    EXPECT_TRUE(model.Entries().empty());
}

// With no entries, index 0 is already out of range and is refused. Later the mail is deleted
// between two refreshes, which makes its entry Sent: there is nothing to retry, so Retry gives a
// reason, while Remove still takes the entry off the list.
TEST_F(ActivityModelTest, ActOutOfRangeOrOnSentEntrySaysWhy) {
    EXPECT_FALSE(model.Act(0, ActivityAction::SendNow).done);
    const std::uint32_t number = QueueMail("Saluti");
    model.Refresh();
    DeleteStoredMail(directories, number, OutboxFolder);
    model.Refresh();
    const ActivityOutcome outcome = model.Act(0, ActivityAction::Retry);
    EXPECT_FALSE(outcome.done);
    EXPECT_FALSE(outcome.reason.empty());
    EXPECT_TRUE(model.Act(0, ActivityAction::Remove).done);
    EXPECT_TRUE(model.Entries().empty());
}

// The forum outbox: one entry per .MSG file, the one on its way sending, a
// damaged file failed (the chain stops at it), removal inside the folder only.
TEST(ForumOutboxActivityTest, ListsTheOutboxFilesWithTheirStatesAndRemovesOnlyThem) {
    test::TempDirectory temp;
    std::filesystem::create_directory(temp.Path() / "outbox");
    const ForumOutbox outbox = ForumOutbox::InClientDirectory(temp.Path());
    OForumMessage message;
    message.recipient = "tutti";
    message.subject = "Primo";
    message.forum = "VACANZE";
    ASSERT_TRUE(outbox.Save(message));
    message.subject = "Secondo";
    ASSERT_TRUE(outbox.Save(message));
    temp.Write("outbox/00000003.MSG", "\x09troppo");
    temp.Write("keep.txt", "x");

    std::optional<std::filesystem::path> sending = temp.Path() / "outbox" / "00000002.MSG";
    int changes = 0;
    int sends = 0;
    ForumOutboxActivity activity(outbox, {[&sends] {
                                              ++sends;
                                              return ActivityOutcome{};
                                          },
                                          [&sending] { return sending; }, [&changes] { ++changes; }});
    ActivityModel model;
    model.AddSource(activity);
    model.Refresh();
    ASSERT_EQ(model.Entries().size(), 3u);
    std::map<std::string, ActivityEntry> byKey;
    for (const ActivityEntry& entry : model.Entries())
        byKey[entry.key] = entry;
    EXPECT_EQ(byKey["00000001.MSG"].title, "VACANZE - tutti: Primo");
    EXPECT_EQ(byKey["00000001.MSG"].kind, "Forum");
    EXPECT_EQ(byKey["00000001.MSG"].state, ActivityState::Waiting);
    EXPECT_EQ(byKey["00000002.MSG"].state, ActivityState::Sending);
    EXPECT_EQ(byKey["00000003.MSG"].state, ActivityState::Failed);
    EXPECT_EQ(byKey["00000003.MSG"].reason, "File danneggiato");

    ActivityEntry outside = byKey["00000001.MSG"];
    outside.key = "../keep.txt";
    EXPECT_FALSE(activity.Act(outside, ActivityAction::Remove).done);
    EXPECT_TRUE(std::filesystem::exists(temp.Path() / "keep.txt"));
    EXPECT_TRUE(activity.Act(byKey["00000001.MSG"], ActivityAction::Retry).done);
    EXPECT_EQ(sends, 1);
    EXPECT_TRUE(activity.Act(byKey["00000003.MSG"], ActivityAction::Remove).done);
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "outbox" / "00000003.MSG"));
    EXPECT_EQ(changes, 1);
}

} // namespace
} // namespace vnt
