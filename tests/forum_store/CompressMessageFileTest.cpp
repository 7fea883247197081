// Compression keeps every live message with its bytes and nothing else, and
// leaves the old file exactly as it was whenever it cannot finish.

#include <filesystem>
#include <gtest/gtest.h>

#include "StoreSamples.h"
#include "forum/store/CompressMessageFile.h"
#include "forum/store/OFileMessageStore.h"
#include "forum/store/OfflineReaderModel.h"
#include "forum/store/StoreLayout.h"
#include "forum/store/StoreTree.h"
#include "platform/Directories.h"
#include "storage/ExternalReaders.h"
#include "support/TempDirectory.h"

namespace vnt {
namespace {

using Outcome = CompressionResult::Outcome;

// Builds a file of 3 forums with 2 areas of 12 messages, 72 in all, then deletes 40 through the
// offline reader. Each test thus starts from a file that holds an emptied forum, an emptied area
// and areas with a few gaps.
class Compression : public ::testing::Test {
protected:
    void SetUp() override {
        m_paths = {m_folder.File("FORUMMSG.STG"), m_folder.File("FORUMMSG.TMP"),
                   m_folder.File("FORUMMSG.BAK")};
        OFileMessageStore store(m_paths.file);
        for (const char* forum : {"Viaggi", "Cinema", "Sport"}) {
            for (const char* area : {"Consigli", "Treni"}) {
                ASSERT_TRUE(store.Open(forum, area));
                // Numbering from 1 gives four threads of three messages in each area, starting at
                // 1, 4, 7 and 10. The rows deleted below rely on that.
                for (std::uint32_t number = 1; number <= 12; ++number)
                    ASSERT_TRUE(test::AddSample(store, test::ThreadedMessage(forum, area, number, 1)));
            }
        }
        // The store must let the file go first, because the reader opens it exclusively.
        store.Close();
        // Every message of Cinema goes, and all of Viaggi/Treni; a few elsewhere.
        OfflineReaderModel reader;
        ASSERT_TRUE(reader.Open(m_paths.file));
        ASSERT_TRUE(reader.ChooseForum(1));
        for (std::size_t area = 0; area < 2; ++area) {
            ASSERT_TRUE(reader.ChooseArea(area));
            // Deleting row 0 takes a whole thread when it heads one, so the loop goes by the
            // remaining count and not by twelve steps.
            while (reader.Messages().GetCount() > 0)
                ASSERT_TRUE(reader.Delete(0));
        }
        ASSERT_TRUE(reader.ChooseForum(0));
        ASSERT_TRUE(reader.ChooseArea(1));
        while (reader.Messages().GetCount() > 0)
            ASSERT_TRUE(reader.Delete(0));
        ASSERT_TRUE(reader.ChooseArea(0));
        // Rows 0 to 2 are the first thread, so row 3 is the head of the second and takes its two
        // replies along: 12 - 3 = 9 messages stay.
        ASSERT_TRUE(reader.Delete(3)); // the second thread: three messages
        ASSERT_TRUE(reader.ChooseForum(2));
        ASSERT_TRUE(reader.Delete(1)); // a reply alone
        reader.Close();
        // Taken once the reader is closed, since listing the file also opens it exclusively. This
        // list is what a compressed file has to reproduce.
        m_live = test::LiveMessages(m_paths.file);
        ASSERT_EQ(m_live.size(), 9u + 24u - 1u);
    }

    // Follows the path of storages down from the root and joins the names in that level's "Index"
    // stream, in stored order, each ended by a semicolon. An empty path gives the forums, a
    // forum's name gives its areas. It reads the compound file directly, so it shows entries that
    // hold no message too. Every name in the path must exist, because the results are taken
    // without a check.
    std::string NameIndex(const std::vector<std::string>& path) {
        auto file = CompoundFile::Open(m_paths.file, FileAccess::ReadOnly);
        ElementId at = CompoundFile::Root;
        for (const std::string& name : path)
            at = file.Value()->OpenStorage(at, name).Value();
        const std::string bytes =
            ReadWholeStream(*file.Value(), file.Value()->OpenStream(at, "Index").Value()).Value();
        std::string names;
        for (const std::string& name : DecodeNameEntries(bytes))
            names += name + ";";
        return names;
    }

    test::TempDirectory m_folder;
    MessageFilePaths m_paths;
    std::vector<std::string> m_live;
};

TEST_F(Compression, KeepsOnlyLiveMessagesAndTheForumsAndAreasThatHoldThem) {
    const auto before = std::filesystem::file_size(m_paths.file);
    const CompressionResult result = CompressMessageFile(m_paths);
    ASSERT_EQ(result.outcome, Outcome::Compressed) << CompressionFailureText(result);
    EXPECT_EQ(result.messages, m_live.size());
    EXPECT_EQ(CompressionFailureText(result), "");
    EXPECT_FALSE(std::filesystem::exists(m_paths.temporary));
    EXPECT_FALSE(std::filesystem::exists(m_paths.backup));
    // 40 of the 72 messages are gone, so the file has to be strictly smaller and not just
    // rewritten.
    EXPECT_LT(std::filesystem::file_size(m_paths.file), before);

    EXPECT_EQ(test::LiveMessages(m_paths.file), m_live);
    // Cinema lost all its messages and disappears as a forum. Viaggi stays but without Treni,
    // while Sport, short of one reply, keeps both areas.
    EXPECT_EQ(NameIndex({}), "Viaggi;Sport;");
    EXPECT_EQ(NameIndex({"Viaggi"}), "Consigli;");
    EXPECT_EQ(NameIndex({"Sport"}), "Consigli;Treni;");
    auto file = CompoundFile::Open(m_paths.file, FileAccess::ReadOnly);
    ASSERT_TRUE(file);
    for (const auto& [forum, area] :
         {std::pair{"Viaggi", "Consigli"}, {"Sport", "Consigli"}, {"Sport", "Treni"}}) {
        const ElementId storage =
            file.Value()
                ->OpenStorage(file.Value()->OpenStorage(CompoundFile::Root, forum).Value(), area)
                .Value();
        const std::string index =
            ReadWholeStream(*file.Value(), file.Value()->OpenStream(storage, "Index").Value()).Value();
        // The index is a run of entries of fixed size. None may still be marked as deleted: the
        // entries of removed messages have to be dropped, not copied with their mark.
        for (std::size_t at = 0; at < index.size(); at += IndexEntrySize)
            EXPECT_FALSE(DecodeIndexEntry(std::string_view(index).substr(at, IndexEntrySize)).Deleted());
    }
    // Closes the handle before the file is read by other means. The olefile listing must then
    // match the listing made by the program's own code, which shows that the result is a sound
    // compound file for an independent reader as well.
    file.Value().reset();
    auto olefile = test::OlefileLines(m_paths.file);
    ASSERT_EQ(olefile.status, 0) << olefile.text;
    EXPECT_EQ(olefile.text, test::ComparableLines(test::ListingOf(m_paths.file)));
}

TEST_F(Compression, AFileInUseIsLeftAsItIsAndTheFailureSaysSo) {
    const std::string before = m_folder.Read("FORUMMSG.STG");
    OfflineReaderModel reader;
    ASSERT_TRUE(reader.Open(m_paths.file));
    const CompressionResult result = CompressMessageFile(m_paths);
    EXPECT_EQ(result.outcome, Outcome::Failed);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->kind, StorageError::Kind::Locked);
    EXPECT_NE(CompressionFailureText(result).find("in uso"), std::string::npos);
    reader.Close();
    // Compared only after the reader has closed, since it holds the file exclusively until then.
    EXPECT_EQ(m_folder.Read("FORUMMSG.STG"), before);
    EXPECT_FALSE(std::filesystem::exists(m_paths.temporary));
}

TEST_F(Compression, ANewFileThatCannotBeMadeOrPutInPlaceLeavesTheOldOne) {
    const std::string before = m_folder.Read("FORUMMSG.STG");
    MessageFilePaths unwritable = m_paths;
    // The folder "missing" does not exist, so the run fails as soon as it tries to create the new
    // file.
    unwritable.temporary = m_folder.File("missing/FORUMMSG.TMP");
    CompressionResult result = CompressMessageFile(unwritable);
    EXPECT_EQ(result.outcome, Outcome::Failed);
    EXPECT_NE(CompressionFailureText(result).find("com'era"), std::string::npos);
    EXPECT_EQ(m_folder.Read("FORUMMSG.STG"), before);

    // A backup name the old file can be neither linked nor copied to stops it before the rename.
    MessageFilePaths noBackup = m_paths;
    // The temporary can be written this time, so the failed run also has to leave none behind.
    noBackup.backup = m_folder.File("missing/FORUMMSG.BAK");
    result = CompressMessageFile(noBackup);
    EXPECT_EQ(result.outcome, Outcome::Failed);
    EXPECT_EQ(m_folder.Read("FORUMMSG.STG"), before);
    EXPECT_FALSE(std::filesystem::exists(m_paths.temporary));

    // A stale temporary and backup of an interrupted run are no obstacle.
    m_folder.Write("FORUMMSG.TMP", "stale");
    m_folder.Write("FORUMMSG.BAK", "stale");
    result = CompressMessageFile(m_paths);
    ASSERT_EQ(result.outcome, Outcome::Compressed) << CompressionFailureText(result);
    // The same file went through two failed runs before this one, so finding every live message
    // again also shows that those runs did it no harm.
    EXPECT_EQ(test::LiveMessages(m_paths.file), m_live);
    EXPECT_FALSE(std::filesystem::exists(m_paths.backup));
}

TEST(CompressionWithoutFile, SaysThereIsNothingToCompress) {
    test::TempDirectory folder;
    // The folder itself serves as the client directory, which is why the checks below look for the
    // files there. A missing store is an outcome of its own with a text to show, and the attempt
    // must not create an empty one.
    const Directories directories(folder.Folder("windows"), folder.Path(), "vnt");
    const CompressionResult result = CompressMessageFile(directories);
    EXPECT_EQ(result.outcome, Outcome::NoFile);
    EXPECT_FALSE(CompressionFailureText(result).empty());
    EXPECT_FALSE(std::filesystem::exists(folder.File("FORUMMSG.STG")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("FORUMMSG.TMP")));
}

} // namespace
} // namespace vnt
