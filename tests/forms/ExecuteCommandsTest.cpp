/*
 * Runs whole scripts through the executor and checks what reaches the fakes behind it: messages
 * shown, requests sent, rooms and documents opened, and the current target. Actions take effect
 * while the script is read, whereas server commands are collected and sent as one request
 * afterwards. A begin word opens a block, control words add to a form block, and attributes go to
 * the open control or else to the block. The block takes effect when its end word, another block
 * or the end of the script closes it. The shared log records events in order, which several tests
 * compare as a whole.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FormsFixture.h"

namespace vnt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// How a script's commands reach the user and the server.
struct ScriptCase {
    const char* name;
    const char* script;
    std::vector<std::string> messages;
    std::vector<std::string> sent;
};

// Joins the fixture to the table, so each row starts with a fresh executor and empty records.
class ScriptCases : public InterpreterFixture, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ScriptCases, ShowsAndSends) {
    Run(GetParam().script);
    EXPECT_EQ(MessageTexts(), GetParam().messages);
    EXPECT_EQ(SentCommands(), GetParam().sent);
}

// MSGBOX without an argument still runs and shows an empty message, whereas YES in first place
// stops the script before MSGBOX is reached. The accented letter in the long message is the single
// byte E8, so the expected text has to keep that encoding.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptCases,
    ::testing::Values(
        // A word of one argument given two runs once; the extra word is dropped.
        ScriptCase{"one-argument-word-drops-extra", "MSGBOX x y", {"x"}, {}},
        ScriptCase{"ends-right-after-command", "MSGBOX ciao", {"ciao"}, {}},
        ScriptCase{"white-space-only", " \t\r\n  ", {}, {}},
        // The source text travels, quotes and line feed as written.
        ScriptCase{"quoted-go-forwarded-as-written", "GO \"CINEMA\"\n", {}, {"GO \"CINEMA\"\n"}},
        ScriptCase{"server-commands-in-script-order",
                   "GO A\nMSGBOX hi\nGETMAIL 3\nRETRIEVEMAIL\n",
                   {"hi"},
                   {"GO A\nGETMAIL 3\nRETRIEVEMAIL\n"}},
        ScriptCase{"unknown-words-skipped", "PIPPO MSGBOX ok", {"ok"}, {}},
        ScriptCase{"option-word-first-stops", "YES MSGBOX never", {}, {}},
        ScriptCase{"inert-code-does-nothing", "INERT\nMSGBOX after", {"after"}, {}},
        ScriptCase{"ignored-action", "OLDACTION", {}, {}},
        ScriptCase{"missing-argument-still-runs", "MSGBOX", {""}, {}},
        ScriptCase{"unsupported-action",
                   "NEWACTION",
                   {"E' giunto un comando da Varneta che non \xE8 supportato da questo client.\n"
                    "Se ne consiglia l'aggiornamento"},
                   {}}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == '-')
                c = '_';
        return name;
    });

// GO A is read first but sent last: USERFOUND acts at once, then the answered request is
// completed, and only then does the new request leave. Sending before the completion would change
// the log.
TEST_F(InterpreterFixture, CollectedCommandsTravelAsOneInterpreterRequestAfterTheActions) {
    RunAnswer("GO A\nUSERFOUND x y\nGETMAIL 3\nRETRIEVEMAIL\n");
    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(sender.sent[0].name.code, 19);
    EXPECT_EQ(sender.sent[0].name.priority, 4u);
    EXPECT_TRUE(sender.sent[0].waitsForAnswer);
    EXPECT_THAT(log, ElementsAre("user:x:y", "completed", "send:GO A\nGETMAIL 3\nRETRIEVEMAIL\n"));
}

// Completion does not depend on a command having run. The parser stops at once on an empty script,
// and the request it answers must be closed all the same.
TEST_F(InterpreterFixture, EmptyAnswerStillCompletesItsRequest) {
    RunAnswer("");
    EXPECT_THAT(log, ElementsAre("completed"));
    EXPECT_THAT(sender.sent, IsEmpty());
}

TEST_F(InterpreterFixture, AnswerOfUnknownWordsCompletesOnce) {
    RunAnswer("PIPPO PLUTO");
    EXPECT_THAT(log, ElementsAre("completed"));
}

TEST_F(InterpreterFixture, ScriptArrivingDuringModalDialogWaitsForTheFirst) {
    // Called while the policy dialog is open, so the second script arrives in the middle of the
    // first. It must only be queued at that point, which the waiting count of 1 confirms.
    client.whileModal = [this] {
        executor->ExecuteCommands("USERFOUND inner 1\nGETMAIL 9\n");
        log.push_back(executor->WaitingScripts() == 1 ? "queued" : "not-queued");
    };
    // Part 7 of the answer supplies the text the policy dialog shows. After the dialog the first
    // script finishes entirely, its request included, before the queued one starts. The inner
    // script logs no completion because it was handed to ExecuteCommands directly and answers no
    // request.
    RunAnswer("FORUMPOLICY x\nUSERFOUND outer 2\nGO A\n", {{7, "regole"}});
    EXPECT_THAT(log, ElementsAre("policy:regole", "queued", "user:outer:2", "completed", "send:GO A\n",
                                 "user:inner:1", "send:GETMAIL 9\n"));
    EXPECT_FALSE(executor->Running());
}

// Control ids are given out from 5000 in the order of the script. Opening the room also makes it
// the current target and leaves no form pending.
TEST_F(InterpreterFixture, FormBlockOfThreeControlsOpensOneRoomWithIdsFrom5000) {
    Run("BEGINFORM \"CINEMA\" \"Cinema oggi\" 12\n"
        "PUSHBUTTON ok\nENDPUSHBUTTON\n"
        "EDITFIELD titolo\nENDEDITFIELD\n"
        "STATICTEXT nota\nENDSTATICTEXT\n"
        "ENDFORM\n");
    ASSERT_EQ(rooms.rooms.size(), 1u);
    const OForm& form = *rooms.rooms[0]->form;
    EXPECT_EQ(form.Name(), "CINEMA");
    EXPECT_EQ(form.Title(), "Cinema oggi");
    EXPECT_EQ(form.Number(), 12);
    ASSERT_EQ(form.Controls().size(), 3u);
    EXPECT_EQ(form.Controls()[0]->Id(), 5000);
    EXPECT_EQ(form.Controls()[1]->Id(), 5001);
    EXPECT_EQ(form.Controls()[2]->Id(), 5002);
    EXPECT_EQ(form.Controls()[1]->Class(), ControlClass::Edit);
    EXPECT_EQ(Target().Kind(), TargetKind::Room);
    EXPECT_EQ(Target().Document(), rooms.rooms[0].get());
    EXPECT_EQ(executor->State().pendingForm, nullptr);
}

// The end of the script closes the open block, so the room opens without ENDROOM. A block begun
// without a number gets 0.
TEST_F(InterpreterFixture, FormBlockNeverEndedStillOpensItsRoom) {
    Run("BEGINROOM R \"Titolo\"\nPUSHBUTTON b\n");
    ASSERT_EQ(rooms.rooms.size(), 1u);
    EXPECT_EQ(rooms.rooms[0]->form->Controls().size(), 1u);
    EXPECT_EQ(rooms.rooms[0]->form->Number(), 0);
}

// BEGINFORM B closes A, whose room opens with its single button, and the end of the script closes
// B. Ids start again at 5000 for the second form.
TEST_F(InterpreterFixture, SecondFormBlockEndsTheFirst) {
    Run("BEGINFORM A \"a\" 0\nPUSHBUTTON one\nBEGINFORM B \"b\" 0\nPUSHBUTTON two\nPUSHBUTTON three\n");
    ASSERT_EQ(rooms.rooms.size(), 2u);
    EXPECT_EQ(rooms.rooms[0]->form->Controls().size(), 1u);
    EXPECT_EQ(rooms.rooms[1]->form->Controls().size(), 2u);
    EXPECT_EQ(rooms.rooms[1]->form->Controls()[0]->Id(), 5000);
}

// Attributes given before any control override what the begin word set, so the later title
// replaces the first.
TEST_F(InterpreterFixture, BlockAttributesSetTitleAndNumber) {
    Run("BEGINROOM R \"vecchio\"\nSETTEXT \"nuovo\"\nSETNUMBER 44\nENDROOM\n");
    ASSERT_EQ(rooms.rooms.size(), 1u);
    EXPECT_EQ(rooms.rooms[0]->form->Title(), "nuovo");
    EXPECT_EQ(rooms.rooms[0]->form->Number(), 44);
}

// The same SETTEXT goes to the edit field while that is open and to the form once ENDEDITFIELD has
// closed it.
TEST_F(InterpreterFixture, ControlAttributesAndEventScriptsGoToTheOpenControl) {
    Run("BEGINFORM F \"t\" 0\n"
        "EDITFIELD nome\nSETPOS 10 20 30 40\nSETTEXT \"Mario\"\nSETDATATYPE 39\nSETPASSWORD YES\n"
        "SETBKCOLOR 256 1 2\nENDEDITFIELD\n"
        "SETTEXT \"titolo\"\n"
        "LISTBOX lista\nONDBLCLICK \"GO X\"\nONCLICK \"GO Y\"\nSETTABSTOPS 2 10 20\nENDLISTBOX\n"
        "ENDFORM\n");
    ASSERT_EQ(rooms.rooms.size(), 1u);
    const OForm& form = *rooms.rooms[0]->form;
    const OFormControl& edit = *form.Controls()[0];
    // SETPOS gives left, top, width and height, and the fixture's measures double them: right is
    // (10 + 30) * 2 = 80 and bottom is (20 + 40) * 2 = 120.
    EXPECT_EQ(edit.Rectangle().left, 20);
    EXPECT_EQ(edit.Rectangle().top, 40);
    EXPECT_EQ(edit.Rectangle().right, 80);
    EXPECT_EQ(edit.Rectangle().bottom, 120);
    EXPECT_EQ(edit.Text(), "Mario");
    EXPECT_EQ(edit.DataType(), 39);
    EXPECT_TRUE(edit.Password());
    // Only the low byte of a colour part is kept, so 256 becomes 0.
    EXPECT_EQ(edit.BackgroundColour(), (Rgb{0, 1, 2}));
    // After the control's end the attribute belongs to the block.
    EXPECT_EQ(form.Title(), "titolo");
    const OFormControl& list = *form.Controls()[1];
    EXPECT_EQ(list.DoubleClickScript(), "GO X");
    // A list box has no click script.
    EXPECT_EQ(list.ClickScript(), "");
    // The first number of SETTABSTOPS is the count, here 2, and is not itself a tab stop.
    EXPECT_EQ(list.TabStops(), (std::vector<int>{10, 20}));
    // Scripts stored in controls are not forwarded.
    EXPECT_THAT(sender.sent, IsEmpty());
}

// The right edge would be (1000000000 + 1000000000) * 2, beyond the range of int, and is held at
// the largest value. The left edge just fits, and the negative height gives (0 - 5) * 2 = -10.
TEST_F(InterpreterFixture, PositionOfHugeNumbersDoesNotOverflow) {
    Run("BEGINFORM F \"t\" 0\nPUSHBUTTON b\nSETPOS 1000000000 0 1000000000 -5\n");
    ASSERT_EQ(rooms.rooms.size(), 1u);
    const PixelRect& rect = rooms.rooms[0]->form->Controls()[0]->Rectangle();
    EXPECT_EQ(rect.left, 2000000000);
    EXPECT_EQ(rect.right, std::numeric_limits<int>::max());
    EXPECT_EQ(rect.bottom, -10);
}

// A control code without a class still closes the button before it. The next attribute then has no
// receiver and is dropped rather than falling back to the button or the form.
TEST_F(InterpreterFixture, ControlCodeWithoutClassAppendsNothing) {
    Run("BEGINFORM F \"t\" 0\nPUSHBUTTON b\nNOCLASS x\nSETTEXT \"dopo\"\nENDFORM\n");
    ASSERT_EQ(rooms.rooms.size(), 1u);
    const OForm& form = *rooms.rooms[0]->form;
    ASSERT_EQ(form.Controls().size(), 1u);
    // The attribute after the classless code reaches neither the button nor the form.
    EXPECT_EQ(form.Controls()[0]->Text(), "");
    EXPECT_EQ(form.Title(), "t");
}

// A mailbox block is not a form, so the edit field inside it is ignored just like the button
// outside any block. The click script is neither stored nor sent.
TEST_F(InterpreterFixture, ControlsAndAttributesOutsideAnyFormAreIgnored) {
    Run("PUSHBUTTON b\nSETTEXT \"x\"\nONCLICK \"GO A\"\nENDPUSHBUTTON\nBEGINMAILBOX\nEDITFIELD "
        "e\nENDMAILBOX\n");
    EXPECT_THAT(rooms.rooms, IsEmpty());
    EXPECT_THAT(sender.sent, IsEmpty());
    EXPECT_EQ(executor->State().pendingForm, nullptr);
}

// The target is set beforehand so that a change would show. Closing a block of unknown kind must
// leave it alone.
TEST_F(InterpreterFixture, BlockOfNoKnownKindEndsWithoutEffect) {
    Target().Set(nullptr, TargetKind::Navigator);
    Run("ODDBLOCK\nSETTEXT x\n");
    EXPECT_EQ(Target().Kind(), TargetKind::Navigator);
}

// The conditions come from part 8 of the answer and the other values from the script's attributes.
// The script sets no right for messages, so the read right checked below is the record's default.
TEST_F(InterpreterFixture, ForumBlockBuildsTheRecordFromAttributesAndConditions) {
    RunAnswer("BEGINFORUM \"Cucina\"\nSETTEXT \"Forum di cucina\"\nSETNUMBER 77\nSETFILESRIGHT NOACCESS\n"
              "SETNEWS YES\nSETACTION \"Iscriviti\" \"GO ISCR\"\nSETFORUMPWD segreto\nENDFORUM\n",
              {{8, "Condizioni"}});
    ASSERT_EQ(documents.forums.size(), 1u);
    const OForumInfo& record = *documents.forums[0]->record;
    EXPECT_EQ(record.name, "Cucina");
    EXPECT_EQ(record.title, "Forum di cucina");
    EXPECT_EQ(record.forumId, 77u);
    EXPECT_EQ(record.conditions, "Condizioni");
    EXPECT_EQ(record.filesRight, codes::RightNone);
    EXPECT_EQ(record.messagesRight, codes::RightRead);
    EXPECT_TRUE(record.news);
    EXPECT_EQ(record.actionLabel, "Iscriviti");
    EXPECT_EQ(record.actionCommand, "GO ISCR");
    EXPECT_EQ(record.password, "segreto");
    EXPECT_EQ(Target().Kind(), TargetKind::Forum);
    EXPECT_EQ(Target().Document(), documents.forums[0].get());
}

// The mailbox exists before the script runs and becomes the target's document. The download
// manager supplies none, so the target keeps its kind with a null document.
TEST_F(InterpreterFixture, MailboxAndDownloadBlocksOpenTheirWindows) {
    documents.mailbox = std::make_unique<FakeMailbox>(log);
    Run("BEGINMAILBOX\nENDMAILBOX\n");
    EXPECT_EQ(Target().Kind(), TargetKind::Mailbox);
    EXPECT_EQ(Target().Document(), documents.mailbox.get());
    Run("BEGINDLOAD\n");
    EXPECT_EQ(Target().Kind(), TargetKind::DownloadManager);
    EXPECT_EQ(Target().Document(), nullptr);
    EXPECT_THAT(log, ElementsAre("open:2", "open:4"));
}

TEST_F(InterpreterFixture, FormWithoutRoomHostIsDestroyedAndEndsItsVisit) {
    // A second executor that shares the fixture's parts but gets a null room host. The finished
    // form has nowhere to go, and its number 31 returns to the server in ENDVISIT.
    ScriptExecutor alone({parser, sender, prompts, nullptr, target, documents, client, directories, {8, 16}, {}});
    alone.ExecuteCommands("BEGINFORM F \"t\" 31\nPUSHBUTTON b\nENDFORM\n");
    EXPECT_THAT(SentCommands(), ElementsAre("ENDVISIT 31"));
}

TEST_F(InterpreterFixture, EventScriptOfAControlRunsThroughTheExecutor) {
    // The quotes are doubled for the script parser, so the control stores GO "CINEMA", which is
    // what the click later sends.
    Run("BEGINFORM F \"t\" 0\nPUSHBUTTON b\nONCLICK \"GO \"\"CINEMA\"\"\"\nENDFORM\n");
    ASSERT_EQ(rooms.rooms.size(), 1u);
    // Opening the room has already made it the target. Clearing that first shows that RouteCommand
    // sets the target itself.
    Target().Clear();
    FakeRoom& room = *rooms.rooms[0];
    EXPECT_TRUE(room.form->RouteCommand(room, 5000, 0));
    EXPECT_EQ(Target().Document(), &room);
    EXPECT_THAT(SentCommands(), ElementsAre("GO \"CINEMA\""));
}

} // namespace
} // namespace vnt::test
