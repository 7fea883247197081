// A store of 10,000 messages, written as downloads write it, deleted in part
// by the reader and compressed: olefile reads it as we do before and after,
// and the reader finds the same live messages.

#include <filesystem>
#include <gtest/gtest.h>

#include "StoreSamples.h"
#include "forum/store/CompressMessageFile.h"
#include "forum/store/OFileMessageStore.h"
#include "forum/store/OfflineReaderModel.h"
#include "storage/ExternalReaders.h"
#include "support/TempDirectory.h"

namespace vnt {
namespace {

// Builds a message store through the writer, thins it out through the offline reader, then
// compresses it, checking the content after each stage. The stages share the file named in paths
// and run in separate scopes, so one opener has let go before the next one starts. Two kinds of
// check run side by side: the list of live messages, and the full element listing compared with
// olefile's. The live list taken after the deletions is what compression must reproduce.
constexpr int Forums = 4;
constexpr int AreasPerForum = 5;
constexpr std::uint32_t MessagesPerArea = 500;

TEST(ManyMessages, TenThousandWrittenDeletedInPartAndCompressedReadTheSameInOlefile) {
    test::TempDirectory folder;
    const MessageFilePaths paths{folder.File("FORUMMSG.STG"), folder.File("FORUMMSG.TMP"),
                                 folder.File("FORUMMSG.BAK")};
    {
        OFileMessageStore store(paths.file);
        for (int f = 0; f < Forums; ++f) {
            for (int a = 0; a < AreasPerForum; ++a) {
                const std::string forum = "Forum " + std::to_string(f), area = "Area " + std::to_string(a);
                ASSERT_TRUE(store.Open(forum, area));
                // Each area gets its own block of numbers: forum 0, area 0 starts at 1, and forum
                // 3, area 4 has index 19, so it runs from 19001 to 19500. With 500 messages to a
                // block of 1000, no two areas share a number.
                const std::uint32_t first = 1 + static_cast<std::uint32_t>((f * AreasPerForum + a)) * 1000;
                for (std::uint32_t n = first; n < first + MessagesPerArea; ++n)
                    ASSERT_TRUE(test::AddSample(store, test::ThreadedMessage(forum, area, n, first)));
                store.Close();
            }
        }
    }
    // 7u << 20 is 7,340,032 bytes. With 512-byte sectors, the 109 FAT sectors listed in the header
    // cover 109 * 128 * 512 = 7,143,424 bytes, so a smaller store would leave the longer FAT chain
    // untested.
    EXPECT_GT(std::filesystem::file_size(paths.file), 7u << 20); // past what the header's FAT list reaches
    ASSERT_EQ(test::LiveMessages(paths.file).size(), 10000u);
    {
        // Every fifth thread of every other area goes, and all of the last forum's first area.
        OfflineReaderModel reader;
        ASSERT_TRUE(reader.Open(paths.file));
        for (std::size_t f = 0; f < Forums; ++f) {
            ASSERT_TRUE(reader.ChooseForum(f));
            // Even forums start at area 0 and odd ones at area 1, so forum 3 loses messages from
            // areas 1 and 3 here and its area 0 is still whole for the loop below.
            for (std::size_t a = f % 2; a < AreasPerForum; a += 2) {
                ASSERT_TRUE(reader.ChooseArea(a));
                // GetCount is asked again on each pass because Delete shortens the list; a count
                // taken beforehand would run past the end.
                for (int line = 0; line < reader.Messages().GetCount(); line += 4 * 3)
                    ASSERT_TRUE(reader.Delete(line));
            }
        }
        ASSERT_TRUE(reader.ChooseForum(Forums - 1));
        ASSERT_TRUE(reader.ChooseArea(0));
        while (reader.Messages().GetCount() > 0)
            ASSERT_TRUE(reader.Delete(0));
    }
    const std::vector<std::string> live = test::LiveMessages(paths.file);
    // Emptying one area accounts for 500 messages, so falling below 9000 needs more than 500
    // deletions from the alternating loop as well.
    ASSERT_LT(live.size(), 9000u);
    auto edited = test::OlefileLines(paths.file);
    ASSERT_EQ(edited.status, 0) << edited.text.substr(0, 2000);
    EXPECT_EQ(edited.text, test::ComparableLines(test::ListingOf(paths.file)));

    const auto before = std::filesystem::file_size(paths.file);
    const CompressionResult result = CompressMessageFile(paths);
    ASSERT_EQ(result.outcome, CompressionResult::Outcome::Compressed) << CompressionFailureText(result);
    EXPECT_EQ(result.messages, live.size());
    EXPECT_LT(std::filesystem::file_size(paths.file), before);
    EXPECT_EQ(test::LiveMessages(paths.file), live);
    const std::string ours = test::ComparableLines(test::ListingOf(paths.file));
    // An area with no live message left is dropped by compression, storage included.
    EXPECT_EQ(ours.find("/Forum 3/Area 0"), std::string::npos);
    auto compressed = test::OlefileLines(paths.file);
    ASSERT_EQ(compressed.status, 0) << compressed.text.substr(0, 2000);
    EXPECT_EQ(compressed.text, ours);
}

} // namespace
} // namespace vnt
