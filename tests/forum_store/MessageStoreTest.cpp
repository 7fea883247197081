// The store a download writes through: the forum and area it opens, each
// message once, the names it cleans, and the files it will not replace.

#include <filesystem>
#include <gtest/gtest.h>

#include "StoreSamples.h"
#include "forum/store/ForumMessageFile.h"
#include "forum/store/OFileMessageStore.h"
#include "forum/store/OfflineReaderModel.h"
#include "forum/store/StoreLayout.h"
#include "forum/store/StoreTree.h"
#include "platform/Directories.h"
#include "storage/ExternalReaders.h"
#include "support/TempDirectory.h"

namespace vnt {
namespace {

// Checks the writer by reading back the raw streams it leaves: the name lists at the root and in
// each forum, the area index, and one stream per message named by its number. StreamBytes walks
// from the root through the named storages to the last name, which must exist in path, and returns
// the failing step as text so that a comparison shows it. Tests close the store before they read
// the file, since an open store locks out other openers. Later tests cover refused names, locked
// or damaged files, and agreement with other readers.
std::string StreamBytes(const std::filesystem::path& file, const std::vector<std::string>& path) {
    auto opened = CompoundFile::Open(file, FileAccess::ReadOnly);
    if (!opened)
        return "open failed";
    ElementId at = CompoundFile::Root;
    // Stops one short of the end: {"Viaggi", "Index"} opens one storage and leaves "Index" for
    // OpenStream, while {"Index"} opens none and stays at the root.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        auto storage = opened.Value()->OpenStorage(at, path[i]);
        if (!storage)
            return "no storage " + path[i];
        at = storage.Value();
    }
    auto stream = opened.Value()->OpenStream(at, path.back());
    if (!stream)
        return "no stream " + path.back();
    return ReadWholeStream(*opened.Value(), stream.Value()).Value();
}

// GoogleTest builds a new fixture for each test, so each one starts with an empty folder and no
// store file.
class MessageStore : public ::testing::Test {
protected:
    std::filesystem::path File() const { return m_folder.File("FORUMMSG.STG"); }
    test::TempDirectory m_folder;
};

TEST_F(MessageStore, TheSameAreaDownloadedTwiceStoresEachMessageOnce) {
    for (int download = 0; download < 2; ++download) {
        OFileMessageStore store(File());
        ASSERT_TRUE(store.Open("Viaggi", "Consigli"));
        // Numbers 20 to 25, six messages. On the second download they are already stored, and
        // adding them must still report success.
        for (std::uint32_t number = 20; number < 26; ++number)
            EXPECT_TRUE(test::AddSample(store, test::ThreadedMessage("Viaggi", "Consigli", number, 20)));
        store.Close();
        EXPECT_FALSE(store.IsOpen());
    }
    EXPECT_EQ(StreamBytes(File(), {"Index"}), EncodeNameEntry("Viaggi"));
    EXPECT_EQ(StreamBytes(File(), {"Viaggi", "Index"}), EncodeNameEntry("Consigli"));
    // Had the second download appended its entries again, the index would hold 12 instead of 6.
    // The two name lists above would likewise show a second entry.
    EXPECT_EQ(StreamBytes(File(), {"Viaggi", "Consigli", "Index"}).size(), 6 * IndexEntrySize);
    EXPECT_EQ(test::LiveMessages(File()).size(), 6u);
}

TEST_F(MessageStore, ForumsAndAreasAreListedInTheOrderTheyWereMade) {
    OFileMessageStore store(File());
    // The last pair repeats the second, so it must reopen an existing area and add nothing to
    // either list. Each Open follows another without a Close between them.
    const std::vector<std::pair<std::string, std::string>> opened{
        {"Viaggi", "Consigli"}, {"Cinema", "Prime"}, {"Viaggi", "Treni"}, {"Cinema", "Prime"}};
    for (const auto& [forum, area] : opened) {
        ASSERT_TRUE(store.Open(forum, area));
        ASSERT_TRUE(test::AddSample(store, test::ThreadedMessage(forum, area, 1, 1)));
    }
    store.Close();
    // A compound file's directory orders siblings by name length and then by letters, which would
    // put Cinema before Viaggi. The order of creation is therefore kept in the Index streams
    // alone.
    EXPECT_EQ(StreamBytes(File(), {"Index"}), EncodeNameEntry("Viaggi") + EncodeNameEntry("Cinema"));
    EXPECT_EQ(StreamBytes(File(), {"Viaggi", "Index"}),
              EncodeNameEntry("Consigli") + EncodeNameEntry("Treni"));
    EXPECT_EQ(StreamBytes(File(), {"Cinema", "Index"}), EncodeNameEntry("Prime"));
}

TEST_F(MessageStore, ATitleWithAColonAndTwoDotsKeepsItsLengthAsAStorageName) {
    OFileMessageStore store(File());
    // The colon, both dots and the slash each become one space, so the 13 characters of the forum
    // title stay 13. The trailing space has to survive too: trimming it would give a storage of
    // another name.
    ASSERT_TRUE(store.Open("Scienza: c.d.", "Fisica/Chimica"));
    // Made for forum "x" and area "y" on purpose: the place where the message lands comes from the
    // names given to Open.
    const test::SampleMessage message = test::ThreadedMessage("x", "y", 3, 3);
    ASSERT_TRUE(test::AddSample(store, message));
    store.Close();
    EXPECT_EQ(StreamBytes(File(), {"Index"}), EncodeNameEntry("Scienza  c d "));
    EXPECT_EQ(StreamBytes(File(), {"Scienza  c d ", "Index"}), EncodeNameEntry("Fisica Chimica"));
    // A message stream is the fixed-size record followed directly by the text, with nothing after
    // it.
    EXPECT_EQ(StreamBytes(File(), {"Scienza  c d ", "Fisica Chimica", "3"}).size(),
              MessageRecordSize + message.text.size());
}

TEST_F(MessageStore, AMessageWithoutTextIsItsRecordAlone) {
    OFileMessageStore store(File());
    ASSERT_TRUE(store.Open("Viaggi", "Consigli"));
    StoredMessageRecord record;
    record.subject = "vuoto";
    record.length = 12; // what the server announced; no text came
    ASSERT_TRUE(store.Add(5, " 0 Ugo: vuoto", 0, record, ""));
    store.Close();
    const std::string bytes = StreamBytes(File(), {"Viaggi", "Consigli", "5"});
    ASSERT_EQ(bytes.size(), MessageRecordSize);
    // Add writes the length of the text it was given, here 0, over the 12 in the record. Otherwise
    // a reader would expect 12 bytes past the end of the stream.
    EXPECT_EQ(DecodeMessageRecord(bytes)->length, 0u); // says what follows

    OfflineReaderModel reader;
    ASSERT_TRUE(reader.Open(File()));
    // Read works without choosing anything first, because Open has already selected the first
    // forum and its first area.
    auto read = reader.Read(5);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text, "");
    EXPECT_EQ(read->record.subject, "vuoto");
}

TEST_F(MessageStore, RefusesWhatItCannotStore) {
    OFileMessageStore store(File());
    EXPECT_FALSE(store.Add(1, "", 0, {}, "")); // nothing open
    // A compound file name holds at most 31 characters plus its terminator, so 32 is the shortest
    // length that must be refused.
    EXPECT_FALSE(store.Open(std::string(32, 'f'), "Area"));
    ASSERT_TRUE(store.LastError());
    EXPECT_EQ(store.LastError()->kind, StorageError::Kind::InvalidName);
    EXPECT_FALSE(store.Open("Forum", ""));
    EXPECT_FALSE(store.IsOpen());
    // A refused name leaves nothing behind it.
    ASSERT_TRUE(store.Open("Forum", "Area"));
    store.Close();
    // The list holds Forum once: neither the 32-character name nor the attempt with an empty area
    // added an entry.
    EXPECT_EQ(StreamBytes(File(), {"Index"}), EncodeNameEntry("Forum"));
}

TEST_F(MessageStore, AFileHeldByAnotherOpenerOrDamagedIsNeitherUsedNorReplaced) {
    OFileMessageStore download(File());
    ASSERT_TRUE(download.Open("Viaggi", "Consigli"));
    OFileMessageStore second(File());
    EXPECT_FALSE(second.Open("Viaggi", "Consigli"));
    EXPECT_EQ(second.LastError()->kind, StorageError::Kind::Locked);
    OfflineReaderModel reader;
    // The writer's lock keeps out the reader as well as a second writer. A failed Open leaves the
    // reader usable: the same object opens the file once the download has closed.
    EXPECT_FALSE(reader.Open(File()));
    download.Close();
    EXPECT_TRUE(reader.Open(File()));
    reader.Close();

    const std::string damaged = "not a compound file, but somebody's messages";
    // Text shorter than a compound file header and without its signature, so Open must fail while
    // parsing and not because of a lock.
    m_folder.Write("FORUMMSG.STG", damaged);
    OFileMessageStore store(File());
    EXPECT_FALSE(store.Open("Viaggi", "Consigli"));
    // Creating a new store over an unreadable file would destroy what the user might still
    // recover, so the bytes must be exactly as before.
    EXPECT_EQ(m_folder.Read("FORUMMSG.STG"), damaged);
}

TEST_F(MessageStore, TheFactoryWritesIntoTheClientDirectory) {
    const Directories directories(m_folder.Folder("windows"), m_folder.Path(), "vnt");
    auto store = OpenForumMessageStore(directories);
    ASSERT_TRUE(store->Open("Viaggi", "Consigli"));
    ASSERT_TRUE(test::AddSample(*store, test::ThreadedMessage("Viaggi", "Consigli", 4, 4)));
    store->Close();
    EXPECT_EQ(test::LiveMessages(ForumMessageFilePath(directories)).size(), 1u);
    // Checks the place independently of ForumMessageFilePath: the file must lie in the second
    // directory given, not in the "windows" one.
    EXPECT_TRUE(std::filesystem::exists(m_folder.File("FORUMMSG.STG")));
}

TEST_F(MessageStore, AStoreOfManyAreasListsTheSameInOlefileGsfAndCfbList) {
    // The second argument is the number of messages between commits, so the 30 messages of an area
    // reach the file in six steps and not in one.
    OFileMessageStore store(File(), 5);
    // The names mix characters that the store replaces with the byte E0, which must come out as
    // the same letter in each listing. In the last name the space also ends the hex escape; a d
    // directly after it would be read as another digit.
    for (const char* forum : {"Viaggi", "Cinema: prime", "Citt\xE0 d'arte"}) {
        for (const char* area : {"Consigli", "Novit\xE0", "Foto.it"}) {
            ASSERT_TRUE(store.Open(forum, area));
            for (std::uint32_t number = 1; number <= 30; ++number)
                ASSERT_TRUE(test::AddSample(store, test::ThreadedMessage(forum, area, number, 1)));
        }
    }
    store.Close();
    const std::string ours = test::ComparableLines(test::ListingOf(File()));
    // Runs the cfb-list program from the build tree, so it has to be built before this test.
    auto tool = test::RunCommand(std::string(VNT_BINARY_DIR) + "/bin/cfb-list " + File().string());
    ASSERT_EQ(tool.status, 0);
    EXPECT_EQ(test::ComparableLines(tool.text), ours);
    auto olefile = test::OlefileLines(File());
    ASSERT_EQ(olefile.status, 0) << olefile.text;
    EXPECT_EQ(olefile.text, ours);
    auto gsf = test::GsfLines(File());
    ASSERT_EQ(gsf.status, 0) << gsf.text;
    EXPECT_EQ(gsf.text, ours);
}

} // namespace
} // namespace vnt
