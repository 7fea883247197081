/*
 * Feeds script lines to the interpreter and checks what each action does to rooms, controls,
 * mailbox, forums and outgoing requests, using fakes that record what reaches them. Many actions
 * work on the current target, which is set by opening a room or forum or by a SEL line. Actions
 * that ask the server for something leave a request in sender.sent; other effects show in log, in
 * the fake windows or in prompts. Run executes plain lines, while RunAnswer can also pass tagged
 * data blocks and logs "completed" at its end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "FormsFixture.h"
#include "forms/run/SettingsWrite.h"

namespace vnt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A room named "F" whose form holds the given controls, shown so that
// every windowed control has a FakeWindow.
class RoomActions : public InterpreterFixture {
protected:
    // Builds the room through the interpreter itself and shows it, so that the controls have
    // windows to find. Both records are cleared last, which leaves each test with only the effects
    // of its own lines. Non-empty controls must end with a newline, since ENDFORM is appended
    // directly.
    FakeParent& OpenRoom(const std::string& controls, const std::string& name = "F") {
        Run("BEGINFORM " + name + " \"t\" 0\n" + controls + "ENDFORM\n");
        FakeParent& parent = rooms.Show(rooms.rooms.size() - 1);
        sender.sent.clear();
        log.clear();
        return parent;
    }
    FakeRoom& Room() { return *rooms.rooms.back(); }
};

TEST_F(RoomActions, MessageBoxShowsTheTextWithTheApplicationTitle) {
    Run("MSGBOX \"Benvenuto\"");
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "Benvenuto");
    EXPECT_EQ(prompts.Messages()[0].title, "");
    EXPECT_EQ(prompts.Messages()[0].buttons, PromptButtons::Ok);
}

TEST_F(RoomActions, ControlOperationsReachTheNamedControl) {
    FakeParent& parent = OpenRoom("EDITFIELD nome\nENDEDITFIELD\nLISTBOX lista\nENDLISTBOX\n");
    // NOME reaches nome: control names match whatever their case.
    Run("CTLTEXT NOME \"Mario\"\nADDENTRY lista \"riga\" 7 0 x\nCTLFONT nome Arial 12\nCTLNUMBER nome 55\n");
    EXPECT_EQ(parent.Find("nome")->text, "Mario");
    EXPECT_EQ(parent.Find("nome")->font, "Arial:12");
    EXPECT_THAT(parent.Find("nome")->items, ElementsAre(55u));
    ASSERT_EQ(parent.Find("lista")->entries.size(), 1u);
    EXPECT_EQ(parent.Find("lista")->entries[0].text, "riga");
    EXPECT_EQ(parent.Find("lista")->entries[0].number, 7u);
    Run("CTLCLEAR lista\nCTLTEXT assente x\n");
    EXPECT_THAT(parent.Find("lista")->entries, IsEmpty());
}

TEST_F(RoomActions, RoomActionDoesNothingWhileTheTargetIsTheMailbox) {
    FakeParent& parent = OpenRoom("EDITFIELD nome\nENDEDITFIELD\n");
    documents.mailbox = std::make_unique<FakeMailbox>(log);
    // The room is still open with a control of that name, but SELMAILBOX has moved the target away
    // from it.
    Run("SELMAILBOX\nCTLTEXT nome \"Mario\"\n");
    EXPECT_EQ(parent.Find("nome")->text, "");
    EXPECT_EQ(Target().Kind(), TargetKind::Mailbox);
}

TEST_F(RoomActions, SelectRoomFindsByNameWhateverTheTargetWas) {
    OpenRoom("", "CINEMA");
    documents.mailbox = std::make_unique<FakeMailbox>(log);
    Run("SELMAILBOX\nSELROOM cinema\n");
    EXPECT_EQ(Target().Kind(), TargetKind::Room);
    EXPECT_EQ(Target().Document(), &Room());
    // An unknown name clears the target; it does not leave the room selected before.
    Run("SELROOM TEATRO\n");
    EXPECT_EQ(Target().Kind(), TargetKind::None);
    EXPECT_EQ(Target().Document(), nullptr);
}

TEST_F(RoomActions, SelectMainFormPrefersThePrimaryServicesDocument) {
    OpenRoom("", "MAIN_FORM");
    // Without a primary document the room named MAIN_FORM serves as the document, though the kind
    // is still PrimaryServices, and the entry adds nothing to log.
    Run("SELMAINFORM\nADDENTRY SERVICES Cinema 3 0 x\n");
    EXPECT_EQ(Target().Kind(), TargetKind::PrimaryServices);
    EXPECT_EQ(Target().Document(), &Room());
    EXPECT_THAT(log, IsEmpty());
    documents.primary = std::make_unique<FakePrimary>(log);
    // SERVICES in either case goes to the services and NWS to the news; the unknown list ALTRO is
    // dropped, so three lines log two entries.
    Run("SELMAINFORM\nADDENTRY services Cinema 3 0 x\nADDENTRY NWS Novita 4 0 y\nADDENTRY ALTRO a 1 0 z\n");
    EXPECT_EQ(Target().Document(), documents.primary.get());
    EXPECT_THAT(log, ElementsAre("service:Cinema:3", "news:Novita:4"));
}

TEST_F(RoomActions, ForumActionsReachTheForumTarget) {
    Run("BEGINFORUM Cucina\nSETNUMBER 5\nENDFORUM\n");
    log.clear();
    Run("ADDENTRY AREA Primi 2 0 x\nFORUMNUM 9\nADDMSGHEADER \"Ciao\" 1 2 3\nADDDOCITEM doc 1 2 3\n");
    EXPECT_THAT(log, ElementsAre("area:Primi:2", "forumnumber:9", "header:Ciao", "document:doc"));
    // Clearing the target first shows that SELFORUM finds the forum by itself, here by the number
    // that SETNUMBER gave it; a name works too, whatever its case.
    Target().Clear();
    Run("SELFORUM 5\n");
    EXPECT_EQ(Target().Document(), documents.forums[0].get());
    Run("SELFORUM cucina\n");
    EXPECT_EQ(Target().Document(), documents.forums[0].get());
}

TEST_F(RoomActions, MailboxActionsUseTheMailboxWhateverTheTarget) {
    Run("ADDSRVMAIL 1 N Anna 01/02/03 Oggetto 100\n");
    EXPECT_THAT(log, IsEmpty());
    documents.mailbox = std::make_unique<FakeMailbox>(log);
    // The block tagged 4 supplies the text of SHOWSRVMAIL, while DELIVERMAIL comes without a block
    // and logs nothing after its colon. Each RunAnswer adds its own "completed".
    RunAnswer("ADDSRVMAIL 1 N Anna 01/02/03 Oggetto 100\nSHOWSRVMAIL 1 allegato\n", {{4, "testo"}});
    RunAnswer("DELIVERMAIL N a b c d\n");
    EXPECT_THAT(log, ElementsAre("mail:1:N:Anna:01/02/03:Oggetto:100", "showmail:1:allegato:testo",
                                 "completed", "storemail:", "completed"));
}

TEST_F(RoomActions, ActionsNeedingADataBlockWaitForIt) {
    // Run passes no blocks, so both actions do nothing; with the block tagged 6 the first one goes
    // through. FORUMMSG in the next test differs: it goes on with an empty text.
    Run("FILEINFO a.zip 1 2 oggi zip file\nFORUMPOLICY x\n");
    EXPECT_THAT(log, IsEmpty());
    RunAnswer("FILEINFO a.zip 1 2 oggi zip file\n", {{6, "descrizione"}});
    EXPECT_THAT(log, ElementsAre("fileinfo:a.zip:descrizione", "completed"));
}

TEST_F(RoomActions, ForumMessageWithoutItsTextBlockDeliversAnEmptyText) {
    Run("FORUMMSG 1 0 a b c Oggetto 0 f g 1 2\n");
    EXPECT_THAT(log, ElementsAre("forummessage:Oggetto:"));
}

TEST_F(RoomActions, CloseRoomAsksTheTargetRoomToClose) {
    OpenRoom("");
    Run("CLOSEROOM\n");
    EXPECT_TRUE(Room().closeRequested);
}

TEST_F(RoomActions, GetItemSendsTheControlValueOnceWhileRunning) {
    FakeParent& parent = OpenRoom("EDITFIELD codice\nSETDATATYPE 39\nENDEDITFIELD\n");
    parent.Find("codice")->text = "A12";
    // The second line finds name code 23 still in use by the first and sends nothing; ReleaseAll
    // then ends the running request.
    Run("CTLGETITEM codice\nCTLGETITEM codice\n");
    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(sender.sent[0].command, "GETITEM A12");
    EXPECT_EQ(sender.sent[0].name.code, 23);
    sender.ReleaseAll();
    Run("CTLGO codice\n");
    ASSERT_EQ(sender.sent.size(), 2u);
    EXPECT_EQ(sender.sent[1].command, "GO A12");
    EXPECT_EQ(sender.sent[1].name.code, 22);
}

TEST_F(RoomActions, CopyNumberBetweenControls) {
    FakeParent& parent =
        OpenRoom("EDITFIELD da\nENDEDITFIELD\nITEMPICTURE a\nENDITEMPICTURE\nLISTBOX vuota\nENDLISTBOX\n");
    parent.Find("da")->text = "42abc";
    // The target comes first, the source second. Reading stops at the first non-digit, so "42abc"
    // gives 42, and the number must reach both the form's control and its window.
    Run("CTLCOPYNUM a da\n");
    EXPECT_EQ(Room().form->FindControl("a")->ItemNumber(), 42u);
    EXPECT_THAT(parent.Find("a")->items, ElementsAre(42u));
    // A source without a value: the message, and nothing changes.
    Run("CTLCOPYNUM a vuota\n");
    EXPECT_EQ(Room().form->FindControl("a")->ItemNumber(), 42u);
    EXPECT_EQ(prompts.Messages().size(), 1u);
}

// FILLSQL: words, substituted template, numbers 3-5 when not 0.
struct QueryCase {
    // Becomes part of the test's name, where googletest allows only letters, digits and
    // underscores.
    const char* name;
    const char* command;
    const char* sent;
};

class QueryActions : public RoomActions, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(QueryActions, SendsTheBuiltQuery) {
    FakeParent& parent = OpenRoom("EDITFIELD citta\nSETDATATYPE 39\nENDEDITFIELD\n"
                                  "EDITFIELD anno\nSETDATATYPE 56\nENDEDITFIELD\n");
    parent.Find("citta")->text = "L'Aquila";
    parent.Find("anno")->text = "1999";
    Run(GetParam().command);
    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(sender.sent[0].command, GetParam().sent);
    EXPECT_EQ(sender.sent[0].name.code, 25);
}

// Each ? takes the value of the next control named after the numbers: citta gives L''Aquila with
// its apostrophe doubled, anno gives 1999, and assente, which names no control, gives nothing. A
// number of 0 is left out. With 0 5 0 two blanks stand before the 5, one that follows the quoted
// template and one that comes with the 5; with 0 0 0 only the first remains, at the end of the
// text.
INSTANTIATE_TEST_SUITE_P(
    Queries, QueryActions,
    ::testing::Values(
        QueryCase{"numbers_0_5_0", "SQLQUERY DB T \"SELECT *\" 0 5 0\n", "FILLSQL DB T \"SELECT *\"  5"},
        QueryCase{"all_numbers", "SQLQUERY DB T \"SELECT *\" 1 2 3\n", "FILLSQL DB T \"SELECT *\" 1 2 3"},
        QueryCase{"values_substituted_quotes_doubled",
                  "SQLQUERY DB T \"WHERE c='?' AND a=? ?\" 0 0 0 citta anno assente\n",
                  "FILLSQL DB T \"WHERE c='L''Aquila' AND a=1999 \" "},
        QueryCase{"full_text", "FTQUERY DB T \"?\" 0 0 0 citta\n", "FILLFT DB T \"L''Aquila\" "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomActions, QueryWithoutARequiredValueShowsTheMessageOnceAndSendsNothing) {
    FakeParent& parent = OpenRoom("LISTBOX lista\nSETDATATYPE 39\nENDLISTBOX\n");
    // A list box without a value stops the query; a name without a control, as in the cases above,
    // is instead replaced by nothing.
    Run("SQLQUERY DB T \"?\" 0 0 0 lista\n");
    EXPECT_THAT(sender.sent, IsEmpty());
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "Devi inserire un valore in questo campo prima di proseguire.");
    EXPECT_EQ(prompts.Messages()[0].icon, PromptIcon::Exclamation);
    EXPECT_EQ(parent.Find("lista")->focusCount, 1);
}

TEST_F(RoomActions, UserDoubleQuotesStayInsideTheQuotedText) {
    FakeParent& parent = OpenRoom("EDITFIELD nome\nSETDATATYPE 39\nENDEDITFIELD\n");
    // Each double quote in the value is doubled on sending, so the whole text stays one quoted
    // argument and DEST is still the one after it.
    parent.Find("nome")->text = "a\" 99 \"b";
    Run("CTLMAPTO nome \"N=?\" DEST\n");
    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(sender.sent[0].command, "MAPTO \"N=a\"\" 99 \"\"b\" DEST              ");
    EXPECT_EQ(sender.sent[0].name.code, 24);
}

TEST_F(RoomActions, InsertFormSendsTheIntRecordAsTag9) {
    FakeParent& parent =
        OpenRoom("STATICTEXT etichetta\nENDSTATICTEXT\nEDITFIELD n\nSETDATATYPE 56\nENDEDITFIELD\n");
    parent.Find("n")->text = "7";
    Run("FORMINSERT 3\n");
    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(sender.sent[0].command, "INSERTFORM 3");
    EXPECT_EQ(sender.sent[0].name.code, 21);
    ASSERT_EQ(sender.sent[0].data.size(), 1u);
    EXPECT_EQ(sender.sent[0].data[0].tag, 9);
    // 0x38 is 56, the field's data type; then come the length 4 in two bytes and the value 7 in
    // four, low byte first. The static text adds nothing to the record. The explicit 7 keeps the
    // zero bytes in the string.
    EXPECT_EQ(sender.sent[0].data[0].bytes, std::string("\x38\x04\x00\x07\x00\x00\x00", 7));
}

TEST_F(RoomActions, DetailFormWithAnEmptyVarcharSendsNothing) {
    FakeParent& parent = OpenRoom("EDITFIELD nome\nSETDATATYPE 39\nENDEDITFIELD\n");
    Run("FORMDETAIL 4\n");
    EXPECT_THAT(sender.sent, IsEmpty());
    EXPECT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(parent.Find("nome")->focusCount, 1);
    parent.Find("nome")->text = "Anna";
    Run("FORMDETAIL 4\n");
    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(sender.sent[0].name.code, 20);
    EXPECT_EQ(sender.sent[0].data[0].tag, 11);
    // The same layout for text: 0x27 is data type 39, followed by the length 4 of "Anna" and its
    // characters without a closing zero.
    EXPECT_EQ(sender.sent[0].data[0].bytes, std::string("\x27\x04\x00", 3) + "Anna");
}

// Action 5043 writes only a bare file name of the client directory.
struct SettingsWriteCase {
    const char* name;
    const char* file;
    bool written;
};

class SettingsWriteActions : public RoomActions, public ::testing::WithParamInterface<SettingsWriteCase> {};

TEST_P(SettingsWriteActions, WritesOnlyBareClientFiles) {
    // With this folder in place, the two cases inside sub cannot pass just because the folder is
    // missing.
    std::filesystem::create_directories(ClientDir() / "sub");
    Run(std::string("WRITEPROFILE \"") + GetParam().file + "\" Sezione Chiave Valore\n");
    std::size_t files = 0;
    // Counting from the parent folder also catches a file that landed beside the client directory.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ClientDir().parent_path()))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, GetParam().written ? 1u : 0u);
    if (GetParam().written)
        EXPECT_EQ(ProfileFile(ClientDir() / GetParam().file).GetString("Sezione", "Chiave"), "Valore");
}

// Both separators, a drive prefix and a bare .. are refused, as is the settings file's own name,
// even in lower case.
INSTANTIATE_TEST_SUITE_P(Files, SettingsWriteActions,
                         ::testing::Values(SettingsWriteCase{"bare_name", "client.ini", true},
                                           SettingsWriteCase{"parent", "..\\VNT.INI", false},
                                           SettingsWriteCase{"parent_slash", "../x.ini", false},
                                           SettingsWriteCase{"folder", "sub\\x.ini", false},
                                           SettingsWriteCase{"folder_slash", "sub/x.ini", false},
                                           SettingsWriteCase{"drive", "C:x.ini", false},
                                           SettingsWriteCase{"absolute", "/tmp/x.ini", false},
                                           SettingsWriteCase{"settings_file", "vnt.ini", false},
                                           SettingsWriteCase{"control_byte", "x\x01.ini", false},
                                           SettingsWriteCase{"dot_dot", "..", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsWriteNames, EmptyNameAndWindowsForbiddenCharactersAreRefused) {
    EXPECT_FALSE(IsWritableClientFileName("", "VNT.INI"));
    for (const char* name : {"\"", "a\"b.ini", "a<b.ini", "a>b.ini", "a|b.ini", "a?.ini", "*.ini"})
        EXPECT_FALSE(IsWritableClientFileName(name, "VNT.INI")) << name;
    EXPECT_TRUE(IsWritableClientFileName("a.ini", "VNT.INI"));
}

TEST_F(RoomActions, ApplicationServicesReceiveTheirArguments) {
    Run("ENDREQUEST 7\nUSERFOUND anna \"Anna Rossi\"\n");
    EXPECT_THAT(log, ElementsAre("complete:7", "user:anna:Anna Rossi"));
}

} // namespace
} // namespace vnt::test
