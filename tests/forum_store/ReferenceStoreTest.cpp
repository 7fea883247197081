// The reference store reads as its listing says, and the same messages
// stored by our writer (one of them deleted by the reader) list the same way.

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

#include "forum/store/OFileMessageStore.h"
#include "forum/store/OfflineReaderModel.h"
#include "platform/BitmapIds.h"
#include "storage/EditScript.h"
#include "storage/ExternalReaders.h"
#include "support/TempDirectory.h"

namespace vnt {
namespace {

// Takes a reference store as the standard for both directions. The first two tests read a copy of
// it through the offline reader and check lists, records and texts against known values. The third
// takes its messages out, writes them to a new store with our writer, recreates the deleted entry
// by adding and deleting a message, and compares the result with the reference listing, also
// through olefile and gsf. WritableSample gives each test its own copy, so the reference itself
// stays unchanged.
std::filesystem::path WritableSample(const test::TempDirectory& folder) {
    const std::filesystem::path copy = folder.File("FORUMMSG.STG");
    // Without an overwrite option this throws if the copy already exists, so call it once per
    // folder.
    std::filesystem::copy_file(test::ReferenceCfb("store_sample.stg"), copy);
    // The copy can take over a read-only mode from the reference file, which would stop an opener
    // that needs to write. The add option leaves the other permission bits as they are.
    std::filesystem::permissions(copy, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    return copy;
}

// Puts the element lines in a fixed order, so that two listings compare equal when they hold the
// same elements in a different sequence. Rebuilding the text also evens out a missing final line
// break.
std::string SortedElementLines(const std::string& listing) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(test::ElementLines(listing));
    while (std::getline(in, line))
        lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const std::string& each : lines)
        text += each + "\n";
    return text;
}

TEST(ReferenceStore, TheReaderListsItsForumAreaAndThreads) {
    test::TempDirectory folder;
    OfflineReaderModel reader;
    ASSERT_TRUE(reader.Open(WritableSample(folder)));
    EXPECT_EQ(reader.Forums(), std::vector<std::string>{"Viaggi"});
    EXPECT_EQ(reader.Areas(), std::vector<std::string>{"Consigli"});
    EXPECT_EQ(reader.ChosenArea(), 0u);

    const OutlineList& list = reader.Messages();
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(reader.MessageCount(), 3); // the deleted entry is not listed
    EXPECT_EQ(list.GetText(0), " 1 Carla: Sicilia in treno");
    EXPECT_EQ(list.GetItem(0)->Picture(), bitmaps::FolderClosed);
    EXPECT_EQ(list.GetItem(0)->CountText(), "1");
    EXPECT_EQ(list.GetItemData(1), 8u);
    EXPECT_EQ(list.GetItem(1)->Level(), 2);
    EXPECT_EQ(list.GetItem(1)->Picture(), bitmaps::Message);
    EXPECT_EQ(list.GetText(2), " 0 Elena: ostelli a Torino");
    EXPECT_EQ(list.GetItem(2)->Picture(), bitmaps::Message); // announces no reply
    EXPECT_TRUE(reader.HasReplies(0));
    EXPECT_FALSE(reader.HasReplies(2));
}

TEST(ReferenceStore, TheReaderReadsRecordsAndTextsIncludingAnEmptyOne) {
    test::TempDirectory folder;
    OfflineReaderModel reader;
    ASSERT_TRUE(reader.Open(WritableSample(folder)));
    auto first = reader.Read(7);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->record.sender, "carla");
    EXPECT_EQ(first->record.recipient, "");
    EXPECT_EQ(first->record.subject, "Sicilia in treno");
    EXPECT_EQ(first->record.date, "03/05/26 08:30");
    // The length counts the bytes of the text with its line end: 44 characters plus CR and LF make
    // 46.
    EXPECT_EQ(first->record.length, 46u);
    EXPECT_EQ(first->record.replyTo, 0u);
    // The record carries its own spelling of the forum, in capitals here, while the storage is
    // named "Viaggi". The two are separate values and must not be expected to match.
    EXPECT_EQ(first->record.forum, "VIAGGI");
    EXPECT_EQ(first->record.area, "Consigli");
    EXPECT_EQ(first->record.forumId, 3u);
    EXPECT_EQ(first->record.areaNumber, 1);
    EXPECT_EQ(first->text, "Qualcuno ha fatto la tratta Messina-Palermo?\r\n");

    auto reply = reader.Read(8);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->record.replyTo, 7u);
    EXPECT_EQ(reply->text, "Si', tre ore.\r\n");

    // An empty text is a successful read with length 0. It must stay distinct from message 10
    // below, where the read itself fails.
    auto empty = reader.Read(9);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->record.length, 0u);
    EXPECT_EQ(empty->text, "");
    EXPECT_FALSE(reader.Read(10)); // the deleted entry has no stream
}

TEST(ReferenceStore, OurWriterStoresTheSameMessagesAsTheSameTree) {
    test::TempDirectory folder;
    std::vector<StoredMessage> messages;
    std::vector<std::pair<std::string, std::uint32_t>> lines;
    {
        OfflineReaderModel reference;
        ASSERT_TRUE(reference.Open(WritableSample(folder)));
        for (int line = 0; line < reference.Messages().GetCount(); ++line) {
            const COutlineItem* item = reference.Messages().GetItem(line);
            messages.push_back(*reference.Read(item->Number()));
            // Threads hang from a root item at level 0 that stands for no message, so their parent
            // is written as 0. Message 8 gets its parent's number, 7.
            lines.emplace_back(item->Text(), item->Parent()->Level() == 0 ? 0 : item->Parent()->Number());
        }
    }
    const std::filesystem::path ours = folder.File("ours.stg");
    {
        OFileMessageStore store(ours);
        ASSERT_TRUE(store.Open("Viaggi", "Consigli"));
        for (std::size_t i = 0; i < messages.size(); ++i) {
            // Gives the writing order 7, 8, 10, 9. Leaving message 10 out would make the index one
            // entry shorter than the reference; deleting it afterwards leaves a marked entry in
            // third place.
            if (i == 2) // stands where the reference holds a deleted entry
                ASSERT_TRUE(store.Add(10, " 0 Gino: treni notturni", 0, messages[i].record, "da cancellare"));
            ASSERT_TRUE(store.Add(messages[i].number, lines[i].first, lines[i].second, messages[i].record,
                                  messages[i].text));
        }
        store.Close();
    }
    {
        OfflineReaderModel reader;
        ASSERT_TRUE(reader.Open(ours));
        ASSERT_EQ(reader.Messages().GetItemData(2), 10u);
        ASSERT_TRUE(reader.Delete(2));
    }
    const std::string reference = test::ReadText(test::ReferenceCfb("store_sample.listing.txt"));
    // Our writer may lay out the directory in another order than the reference, so both sides are
    // sorted before they are compared.
    EXPECT_EQ(SortedElementLines(test::ListingOf(ours)), SortedElementLines(reference));
    auto olefile = test::OlefileLines(ours);
    ASSERT_EQ(olefile.status, 0) << olefile.text;
    // The same listing serves as the expected text for olefile and gsf, so both outside readers
    // must see the reference tree in our file.
    EXPECT_EQ(olefile.text, test::ComparableLines(reference));
    auto gsf = test::GsfLines(ours);
    ASSERT_EQ(gsf.status, 0) << gsf.text;
    EXPECT_EQ(gsf.text, test::ComparableLines(reference));
}

} // namespace
} // namespace vnt
