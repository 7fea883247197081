/*
 * Checks the storage of messages on disk. Filing a message takes a number from the folder's
 * counter file, writes the message under that number and adds a row to the folder's index; the
 * tests compare these three files after normal filing, a wrap, a lost counter and a deletion.
 * Others save and load single messages, with scripted prompts in place of dialogs, and parse the
 * counter text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "mail/MailCounter.h"
#include "mail/MailIndex.h"
#include "mail/MailStore.h"
#include "mail/OMailMessage.h"
#include "platform/Directories.h"
#include "platform/ProfileFile.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDirectory.h"

namespace vnt {
namespace {

class MailStoreTest : public testing::Test {
protected:
    MailStoreTest() : directories(temp.Folder("windows"), temp.Folder("client"), "vnt") {}

    std::string Client(const std::string& relative) const {
        return test::ReadFile(temp.Path() / "client" / relative);
    }
    bool ClientHas(const std::string& relative) const {
        return std::filesystem::exists(temp.Path() / "client" / relative);
    }
    // Builds the key with the index's own helper, so the tests need to know just the number.
    std::string IndexValue(const std::string& index, std::uint32_t number) const {
        return ProfileFile(temp.Path() / "client" / index).GetString(MailIndexSection, MailIndexKey(number));
    }
    // Kind and attachment keep their defaults, which the index shows as kind N.
    static OMailMessage Message(const std::string& subject) {
        OMailMessage message;
        message.sender = "mario";
        message.recipient = "anna";
        message.created = "18/12/26 10:15";
        message.subject = subject;
        message.text = "testo\r\n";
        return message;
    }

    // Must be declared before directories: members are built in declaration order, and the
    // constructor takes the folders from temp.
    test::TempDirectory temp;
    Directories directories;
    ScriptedPrompts prompts;
};

TEST_F(MailStoreTest, FirstMessageIsNumberZeroAndTheCounterBecomesOne) {
    OMailMessage message = Message("primo");
    // The result is the number given to the message, while progn.dat then holds the next one to
    // use.
    EXPECT_EQ(StoreInFolder(message, directories, InboxFolder, prompts), 0u);
    EXPECT_TRUE(ClientHas("inbox/00000000.MAI"));
    EXPECT_EQ(Client("inbox/progn.dat"), "1");
    EXPECT_EQ(IndexValue("inbox/inbox.ini", 0), "N\xA7mario\xA7"
                                                "18/12/26 10:15\xA7primo");
    EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(MailStoreTest, TheMailboxListsWhatWasFiledInFilingOrder) {
    OMailMessage first = Message("uno");
    OMailMessage second = Message("due");
    // This checks that a number was returned at all; the first one is 0 and still passes.
    ASSERT_TRUE(StoreInFolder(first, directories, InboxFolder, prompts));
    ASSERT_TRUE(StoreInFolder(second, directories, InboxFolder, prompts));
    const std::vector<MailIndexRow> rows = ReadMailIndexRows(temp.Path() / "client/inbox/inbox.ini");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].number, 1u);
    EXPECT_EQ(rows[1].kind, 'N');
    EXPECT_EQ(rows[1].columns, "mario\t18/12/26 10:15\tdue");
}

TEST_F(MailStoreTest, CounterWrapsFromTheLastNumberToOne) {
    temp.Write("client/inbox/progn.dat", "99999998");
    OMailMessage message = Message("ultimo");
    EXPECT_EQ(StoreInFolder(message, directories, InboxFolder, prompts), 99999998u);
    EXPECT_TRUE(ClientHas("inbox/99999998.MAI"));
    // The wrap goes to 1, not 0. Number 0 comes from a counter that is missing or cannot be read.
    EXPECT_EQ(Client("inbox/progn.dat"), "1");
}

TEST_F(MailStoreTest, OutboxIndexNamesTheRecipientAndAnAttachmentForcesKindA) {
    OMailMessage message = Message("con file");
    // The attachment overrides this kind: A appears both in the index and as the last byte of the
    // message file.
    message.kind = 'H';
    message.attachment = "/tmp/foto.gif";
    EXPECT_EQ(StoreInFolder(message, directories, OutboxFolder, prompts), 0u);
    // The outbox row names the recipient, where an inbox row names the sender.
    EXPECT_EQ(IndexValue("outbox/outbox.ini", 0), "A\xA7"
                                                  "anna\xA7"
                                                  "18/12/26 10:15\xA7"
                                                  "con file");
    EXPECT_EQ(Client("outbox/00000000.MAI").back(), 'A');
}

TEST_F(MailStoreTest, SeparatorInsideAFieldIsABlankInTheIndexOnly) {
    // \xA7 separates the columns of the index, so left in the subject it would add a column. The
    // message file can keep it because its strings carry their lengths.
    OMailMessage message = Message("a\xA7"
                                   "b");
    ASSERT_EQ(StoreInFolder(message, directories, InboxFolder, prompts), 0u);
    EXPECT_EQ(IndexValue("inbox/inbox.ini", 0), "N\xA7mario\xA7"
                                                "18/12/26 10:15\xA7"
                                                "a b");
    OMailMessage back;
    ASSERT_TRUE(back.LoadFromFile((temp.Path() / "client/inbox/00000000.MAI").string(), prompts));
    EXPECT_EQ(back.subject, "a\xA7"
                            "b");
}

TEST_F(MailStoreTest, LostCounterNeverCostsAStoredMessage) {
    OMailMessage first = Message("uno");
    OMailMessage second = Message("due");
    ASSERT_EQ(StoreInFolder(first, directories, InboxFolder, prompts), 0u);
    ASSERT_EQ(StoreInFolder(second, directories, InboxFolder, prompts), 1u);
    const std::string kept = Client("inbox/00000000.MAI");
    std::filesystem::remove(temp.Path() / "client/inbox/progn.dat");

    OMailMessage third = Message("tre");
    // Without the counter, numbering starts again from 0, but messages 0 and 1 exist, so the
    // number moves on to 2 and the counter is rewritten as 3.
    EXPECT_EQ(StoreInFolder(third, directories, InboxFolder, prompts), 2u);
    EXPECT_EQ(Client("inbox/00000000.MAI"), kept);
    EXPECT_EQ(Client("inbox/progn.dat"), "3");
    EXPECT_EQ(IndexValue("inbox/inbox.ini", 0), "N\xA7mario\xA7"
                                                "18/12/26 10:15\xA7uno");
}

TEST_F(MailStoreTest, WrapPassesOverNumbersStillInUse) {
    temp.Write("client/inbox/progn.dat", "99999998");
    // These files have no index rows, so it is the file on disk that marks a number as used. The
    // search goes from 99999998 to 1 and stops at 2, the first free one.
    temp.Write("client/inbox/99999998.MAI", "old");
    temp.Write("client/inbox/00000001.MAI", "old");
    OMailMessage message = Message("dopo");
    EXPECT_EQ(StoreInFolder(message, directories, InboxFolder, prompts), 2u);
    EXPECT_EQ(Client("inbox/99999998.MAI"), "old");
    EXPECT_EQ(Client("inbox/progn.dat"), "3");
}

TEST_F(MailStoreTest, DeleteRemovesTheFileAndTheKeyAndIgnoresAMissingFile) {
    OMailMessage message = Message("via");
    ASSERT_EQ(StoreInFolder(message, directories, OutboxFolder, prompts), 0u);
    DeleteStoredMail(directories, 0, OutboxFolder);
    EXPECT_FALSE(ClientHas("outbox/00000000.MAI"));
    EXPECT_FALSE(
        ProfileFile(temp.Path() / "client/outbox/outbox.ini").HasKey(MailIndexSection, "MSG00000000"));
    // Here both the file and the key are already gone; the call must simply return.
    DeleteStoredMail(directories, 0, OutboxFolder);
}

TEST_F(MailStoreTest, TextExportChosenInTheDialogThenTheMailFormWithoutIt) {
    OMailMessage message = Message("esporta");
    const std::string path = (temp.Path() / "client/copia.txt").string();
    prompts.ScriptPath(path);
    // Filters count from 0, so 1 picks the text entry checked below through filters.at(1).
    prompts.ScriptFilter(1);
    ASSERT_TRUE(message.SaveToFileAsked(prompts));
    EXPECT_EQ(test::ReadFile(path).substr(0, 10), "Mittente: ");
    // The choice of text form lasts for one save. If it stayed set, the SaveToFile below would
    // write text again and the message could not be loaded back.
    EXPECT_FALSE(message.textExport);
    ASSERT_EQ(prompts.SaveDialogs().size(), 1u);
    EXPECT_EQ(prompts.SaveDialogs()[0].filters.at(1).description, "Posta elettronica (Testo)");
    EXPECT_EQ(prompts.SaveDialogs()[0].defaultExtension, "mai");

    // The path still ends in .txt, so the extension does not decide the form.
    ASSERT_TRUE(message.SaveToFile(path, prompts));
    OMailMessage back;
    ASSERT_TRUE(back.LoadFromFile(path, prompts));
    EXPECT_EQ(back.subject, "esporta");
}

TEST_F(MailStoreTest, CancelledSaveDialogWritesNothing) {
    OMailMessage message = Message("no");
    // A path of nullopt plays the user cancelling the dialog.
    prompts.ScriptPath(std::nullopt);
    EXPECT_FALSE(message.SaveToFileAsked(prompts));
}

TEST_F(MailStoreTest, DamagedOrMissingFileShows10014AndChangesNothing) {
    // The first byte announces a string of five characters, but two follow.
    const std::string damaged = temp.Write("client/rotto.MAI", "\x05"
                                                               "ab")
                                    .string();
    for (const std::string& path : {damaged, (temp.Path() / "client/assente.MAI").string()}) {
        OMailMessage message = Message("intatto");
        EXPECT_FALSE(message.LoadFromFile(path, prompts));
        // A failed load leaves the message as it was, with no fields partly replaced.
        EXPECT_EQ(message.subject, "intatto");
    }
    ASSERT_EQ(prompts.Messages().size(), 2u);
    EXPECT_EQ(prompts.Messages()[0].text, "Impossibile aprire il file.");
    EXPECT_EQ(prompts.Messages()[0].title, "VNT Client - Errore");
    EXPECT_EQ(prompts.Messages()[0].icon, PromptIcon::Stop);
}

TEST_F(MailStoreTest, UnwritableFileShows10026) {
    OMailMessage message = Message("x");
    // The parent folders do not exist, and saving does not create them.
    EXPECT_FALSE(message.SaveToFile((temp.Path() / "nessuna/cartella/x.mai").string(), prompts));
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "Non \xE8 stato possibile salvare nel file specificato.");
}

TEST_F(MailStoreTest, LastSentRoundTripsThroughTempMai) {
    OMailMessage message = Message("ultimo inviato");
    ASSERT_TRUE(message.SaveLastSent(directories, prompts));
    // On a file system that distinguishes case these are two different folders, so either spelling
    // is accepted.
    EXPECT_TRUE(ClientHas("OUTBOX/TEMP.MAI") || ClientHas("outbox/TEMP.MAI"));
    OMailMessage back;
    ASSERT_TRUE(back.LoadLastSent(directories, prompts));
    EXPECT_EQ(back.subject, "ultimo inviato");
}

struct CounterCase {
    const char* name;
    std::string bytes;
    std::uint32_t value;
};

class CounterFile : public testing::TestWithParam<CounterCase> {};

TEST_P(CounterFile, ParsesTheLeadingDigitsOfTheFirstTenBytes) {
    EXPECT_EQ(ParseMailCounter(GetParam().bytes), GetParam().value);
}

// "00000000054" has eleven characters; the first ten end in 5, so the value is 5 and not 54. A
// number above 99999998 counts as 0, as does text that does not begin with a digit.
INSTANTIATE_TEST_SUITE_P(Cases, CounterFile,
                         testing::Values(CounterCase{"empty", "", 0}, CounterCase{"one", "1", 1},
                                         CounterCase{"trailing_text", "12abc", 12},
                                         CounterCase{"line_end", "7\r\n", 7},
                                         CounterCase{"only_ten_bytes", "00000000054", 5},
                                         CounterCase{"not_a_number", "-4", 0},
                                         CounterCase{"past_last_number", "99999999", 0},
                                         CounterCase{"last_number", "99999998", 99999998}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MailCounter, NextNumberWrapsToOne) {
    EXPECT_EQ(NextMailNumber(0), 1u);
    EXPECT_EQ(NextMailNumber(99999997), 99999998u);
    EXPECT_EQ(NextMailNumber(99999998), 1u);
}

} // namespace
} // namespace vnt
