// The offline reader's lists and its deleting of a message with its replies.

#include <filesystem>
#include <gtest/gtest.h>

#include "StoreSamples.h"
#include "forum/store/OFileMessageStore.h"
#include "forum/store/OfflineReaderModel.h"
#include "forum/store/StoreLayout.h"
#include "forum/store/StoreTree.h"
#include "platform/BitmapIds.h"
#include "support/TempDirectory.h"

namespace vnt {
namespace {

// Exercises the offline reader on small stores given as tables of number, parent and list line,
// where parent 0 means a thread of its own. Store writes one area per call; the tests then open
// the reader on the same file, choose and delete, and look at its lists. ExpectArea goes past the
// reader and checks the index entries and message streams on disk, so the reader has to be closed
// first. The last test covers parsing the reply count from a list line.
struct Stored {
    std::uint32_t number, parent;
    const char* line;
};

class OfflineReader : public ::testing::Test {
protected:
    // The store is released by its destructor at the end of the call, which must also commit,
    // since the tests open a reader straight afterwards. A failed ASSERT here leaves only this
    // helper; the test itself goes on.
    void Store(const std::string& forum, const std::string& area, const std::vector<Stored>& messages) {
        OFileMessageStore store(File());
        ASSERT_TRUE(store.Open(forum, area));
        for (const Stored& message : messages) {
            StoredMessageRecord record;
            record.subject = message.line;
            ASSERT_TRUE(store.Add(message.number, message.line, message.parent, record, "testo"));
        }
    }
    std::filesystem::path File() const { return m_folder.File("FORUMMSG.STG"); }

    // The area index as (number, parent) pairs, deleted entries included, and its streams.
    void ExpectArea(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& entries,
                    const std::vector<std::string>& streams) {
        auto file = CompoundFile::Open(File(), FileAccess::ReadOnly);
        ASSERT_TRUE(file);
        const ElementId forum = file.Value()->OpenStorage(CompoundFile::Root, "Viaggi").Value();
        const ElementId area = file.Value()->OpenStorage(forum, "Consigli").Value();
        const std::string index =
            ReadWholeStream(*file.Value(), file.Value()->OpenStream(area, "Index").Value()).Value();
        std::vector<std::pair<std::uint32_t, std::uint32_t>> found;
        // Steps by whole entries; a partial entry at the end of the stream would be ignored and
        // not decoded.
        for (std::size_t at = 0; at + IndexEntrySize <= index.size(); at += IndexEntrySize) {
            const IndexEntry entry = DecodeIndexEntry(std::string_view(index).substr(at, IndexEntrySize));
            found.emplace_back(entry.number, entry.parentNumber);
        }
        EXPECT_EQ(found, entries);
        std::vector<std::string> names;
        for (const ElementInfo& child : file.Value()->List(area).Value())
            if (child.kind == ElementKind::Stream && child.name != u"Index")
                names.push_back(std::string(child.name.begin(), child.name.end()));
        // Sorted as text, so expected names must be in that order as well: "10" comes before "3".
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, streams);
    }

    test::TempDirectory m_folder;
};

// Deleting overwrites both numbers of an index entry with this value and leaves the entry in
// place, so the index does not get shorter.
constexpr std::uint32_t Gone = DeletedNumber;

TEST_F(OfflineReader, DeletingAThreadRootWithTwoRepliesMarksThreeEntriesAndRemovesThreeStreams) {
    // Message 4 replies to 1 but is stored after 3, so the thread is not contiguous in the index.
    // Deleting it must mark entries 0, 1 and 3 and step over entry 2.
    Store("Viaggi", "Consigli",
          {{1, 0, " 2 a: radice"}, {2, 1, "   b: prima"}, {3, 0, " 0 c: sola"}, {4, 1, "   d: seconda"}});
    OfflineReaderModel reader;
    ASSERT_TRUE(reader.Open(File()));
    ASSERT_EQ(reader.MessageCount(), 4);
    ASSERT_EQ(reader.Messages().GetText(0), " 2 a: radice");
    EXPECT_TRUE(reader.HasReplies(0)); // the window asks first
    ASSERT_TRUE(reader.Delete(0));
    EXPECT_EQ(reader.MessageCount(), 1);
    EXPECT_EQ(reader.Messages().GetItemData(0), 3u);
    reader.Close(); // the reader holds the file exclusively
    ExpectArea({{Gone, Gone}, {Gone, Gone}, {3, 0}, {Gone, Gone}}, {"3"});

    // Opening again reads the deletions back from disk, so the next steps do not rest on what the
    // reader kept in memory.
    ASSERT_TRUE(reader.Open(File()));
    EXPECT_FALSE(reader.HasReplies(0)); // a single message: nothing to ask
    ASSERT_TRUE(reader.Delete(0));
    EXPECT_EQ(reader.MessageCount(), 0);
    reader.Close();
    // Four entries remain although no message does: an emptied area keeps its marked index.
    ExpectArea({{Gone, Gone}, {Gone, Gone}, {Gone, Gone}, {Gone, Gone}}, {});
}

TEST_F(OfflineReader, AReplyWhoseParentWasDeletedIsListedAsAThreadOfItsOwn) {
    Store("Viaggi", "Consigli",
          {{1, 0, " 2 a: radice"}, {2, 1, "   b: risposta"}, {3, 2, "   c: alla risposta"}});
    OfflineReaderModel reader;
    ASSERT_TRUE(reader.Open(File()));
    // Messages 1, 2 and 3 form a chain, one level deeper each: 1, 2, 3.
    ASSERT_EQ(reader.Messages().GetItem(2)->Level(), 3);
    ASSERT_TRUE(reader.Delete(0)); // the root and its direct reply only
    ASSERT_EQ(reader.Messages().GetCount(), 1);
    EXPECT_EQ(reader.Messages().GetItemData(0), 3u);
    // The index entry of message 3 still names 2 as its parent, but 2 is gone. The list puts such
    // a message at level 1, so that it does not vanish with its parent.
    EXPECT_EQ(reader.Messages().GetItem(0)->Level(), 1);
    ASSERT_TRUE(reader.Read(3));
    EXPECT_EQ(reader.Read(3)->text, "testo");
}

TEST_F(OfflineReader, ChoosingAForumListsItsAreasAndChoosesTheFirst) {
    Store("Viaggi", "Consigli", {{1, 0, " 0 a: uno"}});
    Store("Viaggi", "Treni", {{5, 0, " 0 b: cinque"}, {6, 0, " 0 c: sei"}});
    Store("Cinema", "Prime", {{9, 0, " 0 d: nove"}});
    OfflineReaderModel reader;
    ASSERT_TRUE(reader.Open(File()));
    EXPECT_EQ(reader.Forums(), (std::vector<std::string>{"Viaggi", "Cinema"}));
    EXPECT_EQ(reader.Areas(), (std::vector<std::string>{"Consigli", "Treni"}));
    ASSERT_TRUE(reader.ChooseArea(1));
    EXPECT_EQ(reader.MessageCount(), 2);
    // Read looks in the chosen area alone; message 1 exists, but in Consigli.
    EXPECT_FALSE(reader.Read(1)); // in the other area
    ASSERT_TRUE(reader.ChooseForum(1));
    EXPECT_EQ(reader.Areas(), std::vector<std::string>{"Prime"});
    // Area 1 was chosen before the change of forum. Keeping that choice would point past the
    // single area of Cinema.
    EXPECT_EQ(reader.ChosenArea(), 0u);
    EXPECT_EQ(reader.Messages().GetItemData(0), 9u);
    EXPECT_FALSE(reader.ChooseForum(2));
    EXPECT_EQ(reader.ChosenForum(), 1u); // a choice that fails changes nothing
}

TEST_F(OfflineReader, AListedStorageThatIsMissingLeavesTheListsAsTheyAre) {
    Store("Viaggi", "Consigli", {{1, 0, " 0 a: uno"}});
    {
        auto file = CompoundFile::Open(File(), FileAccess::ReadWrite);
        ASSERT_TRUE(file);
        const ElementId index = file.Value()->OpenStream(CompoundFile::Root, "Index").Value();
        // Adds a name to the root list without making its storage, so the list and the directory
        // disagree.
        ASSERT_TRUE(file.Value()->Append(index, EncodeNameEntry("Sparito")));
        ASSERT_TRUE(file.Value()->Commit());
    }
    OfflineReaderModel reader;
    ASSERT_TRUE(reader.Open(File()));
    ASSERT_EQ(reader.Forums().size(), 2u);
    // Forums shows both names, because the list comes from the index. The missing storage is
    // noticed when the forum is chosen, and the earlier choice and its message must survive that.
    EXPECT_FALSE(reader.ChooseForum(1));
    EXPECT_EQ(reader.ChosenForum(), 0u);
    EXPECT_EQ(reader.MessageCount(), 1);
}

TEST_F(OfflineReader, AThirtyByteEntryFindsTheThirtyOneCharacterStorageItNames) {
    const std::string title(31, 'T');
    // The storage takes all 31 characters while its index entry has room for 30. Looking up the
    // listed name exactly would find nothing, so the reader has to accept a storage whose name
    // goes on by one more character.
    Store(title, "Area", {{1, 0, " 0 a: uno"}});
    OfflineReaderModel reader;
    ASSERT_TRUE(reader.Open(File()));
    ASSERT_EQ(reader.Forums(), std::vector<std::string>{std::string(30, 'T')});
    EXPECT_EQ(reader.MessageCount(), 1);
}

TEST(AnnouncedReplies, IsTheNumberFromTheSecondCharacter) {
    // The first character is skipped and the number is read from the rest, so " 3 Carla: x" is
    // read as "3 Carla: x" and gives 3.
    EXPECT_EQ(AnnouncedReplies(" 3 Carla: x"), 3);
    EXPECT_EQ(AnnouncedReplies(" 12 Carla"), 12);
    // Further spaces before the digits are passed over, while a reply line such as "   Dario: RE"
    // has no digits there and gives 0.
    EXPECT_EQ(AnnouncedReplies("  4 Carla"), 4);
    EXPECT_EQ(AnnouncedReplies(" 0 Elena"), 0);
    EXPECT_EQ(AnnouncedReplies("   Dario: RE"), 0);
    // The only digit is the skipped first character, so nothing is left to read. The empty string
    // below must also give 0 without reaching for a second character.
    EXPECT_EQ(AnnouncedReplies("7"), 0);
    EXPECT_EQ(AnnouncedReplies(""), 0);
}

} // namespace
} // namespace vnt
