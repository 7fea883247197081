/*
 * Follows a forum message through the outbox: saved as a numbered file, listed, turned into a
 * STOREMESSAGE request, and deleted once that request completes. The folder class deals with names
 * and files, while the chain sends one file at a time and moves on when notified. A file on disk
 * therefore stands for a message not yet confirmed, and the failure cases check that it survives.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "forms/RecordingSender.h"
#include "forum/ForumOutbox.h"
#include "forum/ForumOutboxSender.h"
#include "forum/StoreMessageCommand.h"
#include "platform/WindowMessages.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDirectory.h"
#include "widgets/PictureList.h"

namespace vnt {
namespace {

// The fixed fields come back in the command lines below: reply 12, forum 4001, area 3, recipient
// and date give "STOREMESSAGE 12 4001 3 tutti" and the quoted date.
OForumMessage Message(std::string subject, std::string text = "Testo") {
    OForumMessage m;
    m.date = "24/12/98 18:30";
    m.recipient = "tutti";
    m.sender = "mrossi";
    m.subject = std::move(subject);
    m.text = std::move(text);
    m.replyTo = 12;
    m.forumId = 4001;
    m.areaNumber = 3;
    return m;
}

// The temporary folder is declared before the outbox because members are initialised in that order
// and the outbox takes its path from it. The constructor makes OUTBOX itself, since saving does
// not create the folder.
class ForumOutboxTest : public ::testing::Test {
protected:
    ForumOutboxTest() { std::filesystem::create_directory(folder.Path() / "OUTBOX"); }
    std::filesystem::path Outbox() const { return folder.Path() / "OUTBOX"; }
    // One byte is enough for a file that has a message's name but cannot be read as a message.
    void Touch(const char* name) { std::ofstream(Outbox() / name) << "x"; }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& file : outbox.Files())
            names.push_back(file.filename().string());
        // Sorted so that the expectations do not depend on the order in which the files are
        // listed.
        std::sort(names.begin(), names.end());
        return names;
    }

    test::TempDirectory folder;
    ForumOutbox outbox{folder.Path() / "OUTBOX"};
};

// The same outbox object fails to save and later succeeds, so the folder is looked up when used
// and not fixed at construction. The check that OUTBOX is absent relies on a file system that
// tells case apart.
TEST(ForumOutboxFolderTest, InTheClientDirectoryItIsTheMailOutboxWhateverItsCaseAndWhenItWasMade) {
    test::TempDirectory client;
    const ForumOutbox outbox = ForumOutbox::InClientDirectory(client.Path());
    EXPECT_FALSE(outbox.Save(Message("Nessuna cartella"))) << "the client never creates it";
    // The mail makes its folder later, in its own spelling.
    std::filesystem::create_directory(client.Path() / "outbox");
    ASSERT_TRUE(outbox.Save(Message("Uno")));
    EXPECT_TRUE(std::filesystem::exists(client.Path() / "outbox" / "00000001.MSG"));
    EXPECT_FALSE(std::filesystem::exists(client.Path() / "OUTBOX"));
    ASSERT_EQ(outbox.Files().size(), 1u);
    EXPECT_EQ(outbox.Folder(), client.Path() / "outbox");
}

// With files 1 and 3 present the search starts at 2 + 1 = 3 and goes upwards to 4, so the gap at 2
// is not filled. NOTE.TXT stays on disk but is missing from the names, as it is not a message
// file.
TEST_F(ForumOutboxTest, NameIsCountPlusOneThenTheFirstFree) {
    EXPECT_EQ(outbox.NextFileName().filename(), "00000001.MSG");
    Touch("00000001.MSG");
    Touch("00000003.MSG");
    Touch("NOTE.TXT");
    EXPECT_EQ(outbox.NextFileName().filename(), "00000004.MSG") << "count 2, 3 taken";
    ASSERT_TRUE(outbox.Save(Message("Uno")));
    EXPECT_EQ(Names(), (std::vector<std::string>{"00000001.MSG", "00000003.MSG", "00000004.MSG"}));
    const ForumMessageRead read = ReadForumMessageFile(Outbox() / "00000004.MSG");
    ASSERT_TRUE(read.message);
    EXPECT_EQ(read.message->subject, "Uno");
}

// Listing a folder that does not exist gives an empty list instead of an error, so callers can
// treat it as having nothing to send.
TEST_F(ForumOutboxTest, MissingFolderFailsSavingAndLooksEmpty) {
    ForumOutbox missing(folder.Path() / "NOWHERE");
    EXPECT_FALSE(missing.Save(Message("Uno")));
    EXPECT_TRUE(missing.Files().empty());
}

// The row drops the time from "24/12/98 18:30", and its entry number 1 comes from the name
// 00000001.MSG.
TEST_F(ForumOutboxTest, ListShowsRecipientShortDateAndSubjectNumberedByName) {
    ASSERT_TRUE(outbox.Save(Message("Uno")));
    Touch("00000002.MSG"); // unreadable: skipped
    PictureList list;
    outbox.FillOutboxList(list);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetText(0), "tutti\t24/12/98\tUno");
    EXPECT_EQ(list.GetEntryNumber(0), 1u);
}

TEST(StoreMessageCommandTest, LineQuotesDateAndSubjectAndCountsTheText) {
    struct Case {
        const char* name;
        OForumMessage message;
        bool news;
        std::string line;
        bool hasData;
    };
    // A quote inside the subject is doubled, so a subject ending in two quotes ends the field with
    // five: four for the pair and one that closes it. The last number is the length of the text, 3
    // for "abc". An empty text is announced as 0 and brings no data block.
    const Case cases[] = {
        {"plain", Message("Ciao", "abc"), false, "STOREMESSAGE 12 4001 3 tutti \"24/12/98 18:30\" \"Ciao\" 3",
         true},
        {"inner-quotes-doubled", Message("Il \"vero\" \"\"", "x"), false,
         "STOREMESSAGE 12 4001 3 tutti \"24/12/98 18:30\" \"Il \"\"vero\"\" \"\"\"\"\" 1", true},
        {"news", Message("N", "x"), true, "STOREMESSAGE NEWS 12 4001 3 tutti \"24/12/98 18:30\" \"N\" 1",
         true},
        {"empty-text", Message("Vuoto", ""), false,
         "STOREMESSAGE 12 4001 3 tutti \"24/12/98 18:30\" \"Vuoto\" 0", false},
    };
    for (const Case& c : cases) {
        const ServerRequest request = StoreMessageRequest(c.message, c.news);
        EXPECT_EQ(request.command, c.line) << c.name;
        EXPECT_EQ(request.name.code, 26) << c.name;
        EXPECT_EQ(request.name.priority, 2u) << c.name;
        EXPECT_FALSE(request.waitsForAnswer) << c.name;
        ASSERT_EQ(request.data.size(), c.hasData ? 1u : 0u) << c.name;
        if (c.hasData) {
            EXPECT_EQ(request.data[0].tag, 2) << c.name;
            EXPECT_EQ(request.data[0].bytes, c.message.text) << c.name;
        }
    }
}

// The chain works on the outbox inherited from the base fixture, so files saved through one are
// seen by the other. Sender and prompts are declared before it because it is built from them.
class ForumOutboxSenderTest : public ForumOutboxTest {
protected:
    static constexpr WindowHandle Frame = 7;
    test::RecordingSender sender;
    ScriptedPrompts prompts;
    ForumOutboxSender chain{outbox, sender, prompts, Frame};
};

// A notice of 0 means completion: it deletes the file in flight and sends the next one. Other
// values are progress and change nothing, so a message is not lost if its transfer stops halfway.
TEST_F(ForumOutboxSenderTest, FileLeavesOnlyWhenItsRequestCompleted) {
    ASSERT_TRUE(outbox.Save(Message("Uno")));
    ASSERT_TRUE(outbox.Save(Message("Due")));

    ASSERT_TRUE(chain.SendFirstOutboxMessage());
    ASSERT_EQ(sender.requests.size(), 1u);
    EXPECT_EQ(sender.requests[0].notifyMessage, msg::ForumOutboxChain);
    EXPECT_EQ(sender.requests[0].notifyWindow, Frame);
    EXPECT_EQ(sender.requests[0].command.rfind("STOREMESSAGE 12 ", 0), 0u) << "never NEWS from the outbox";
    EXPECT_EQ(Names().size(), 2u) << "accepted is not yet sent";

    chain.OnNotice(40); // progress
    EXPECT_EQ(Names().size(), 2u);

    chain.OnNotice(0);
    EXPECT_EQ(Names().size(), 1u);
    ASSERT_EQ(sender.requests.size(), 2u) << "the next goes at once";
    chain.OnNotice(0);
    EXPECT_TRUE(Names().empty());
    // With nothing in flight a further completion sends nothing.
    chain.OnNotice(0);
    EXPECT_EQ(sender.requests.size(), 2u);
}

// Sending again without a notice picks the same file, hence the two equal commands. One completion
// is then enough to remove it.
TEST_F(ForumOutboxSenderTest, DisconnectionKeepsTheFileForTheNextSend) {
    ASSERT_TRUE(outbox.Save(Message("Uno")));
    ASSERT_TRUE(chain.SendFirstOutboxMessage());
    // The connection drops: the table is reset and no notice comes. Later the
    // outbox is sent again and this time it completes.
    ASSERT_TRUE(chain.SendFirstOutboxMessage());
    chain.OnNotice(0);
    EXPECT_TRUE(Names().empty());
    EXPECT_EQ(sender.requests.size(), 2u);
    EXPECT_EQ(sender.requests[0].command, sender.requests[1].command);
}

TEST_F(ForumOutboxSenderTest, RefusedRequestOrUnreadableFileStopsAndKeepsTheFile) {
    ASSERT_TRUE(outbox.Save(Message("Uno")));
    sender.accept = false;
    EXPECT_FALSE(chain.SendFirstOutboxMessage());
    EXPECT_FALSE(chain.InFlight());
    // The refused request left nothing in flight, so this completion has no file to delete.
    chain.OnNotice(0);
    EXPECT_EQ(Names().size(), 1u);

    // The same name now holds an unreadable byte. This failure shows a message, whereas the
    // refusal before it showed none, as the single prompt proves.
    std::filesystem::remove(Outbox() / "00000001.MSG");
    Touch("00000001.MSG");
    sender.accept = true;
    EXPECT_FALSE(chain.SendFirstOutboxMessage());
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "Impossibile aprire il file.");
    EXPECT_EQ(prompts.Messages()[0].title, "VNT Client - Errore");
    EXPECT_EQ(Names().size(), 1u);
}

} // namespace
} // namespace vnt
