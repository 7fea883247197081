/*
 * Checks the word list installed with the client against the rules that the script parser and the
 * form code rely on. The fixture loads the list, and the tests then walk its entries or look up
 * single words. The first test asks whether the load itself succeeded, so its result is the one to
 * read first when several tests fail together. The last test leaves the loaded copy aside: it
 * renders the text of the file anew from the readable source and compares that with the installed
 * bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TestVocabulary.h"
#include "forms/script/CodeKind.h"
#include "forms/script/Codes.h"
#include "platform/FileBytes.h"

namespace vnt {
namespace {

// The vocabulary installed with the client (data/vocab.dat), which the
// emulator reads as well.
class InstalledVocabulary : public testing::Test {
protected:
    const OVocabulary& Vocabulary() const { return m_load.vocabulary; }

    // GoogleTest builds a new fixture object for each test, so this initialiser reads the file
    // again each time and no test sees state left by another. The load result carries the
    // vocabulary together with the outcome: whether the file was found, and a description of the
    // damage if there was some.
    VocabularyLoad m_load = OVocabulary::LoadFile(test::InstalledVocabularyPath());
};

TEST_F(InstalledVocabulary, LoadsWholeAndSorted) {
    // Ends the test when the file is absent, because the checks below would then report mere
    // consequences of that.
    ASSERT_TRUE(m_load.fileFound);
    // GoogleTest evaluates the streamed message just when the check fails, which here means that
    // damage holds a value. The dereference is therefore not reached on an empty optional.
    // Building the message in a variable beforehand would lose that guard.
    EXPECT_FALSE(m_load.damage.has_value()) << m_load.damage->Describe();
    // The loops over entries in the tests below pass when there are no entries at all. This lower
    // bound is what keeps an empty or nearly empty list from going unnoticed.
    EXPECT_GT(Vocabulary().Size(), 100u);
    // The optional holds the position of an entry that breaks the order, and an empty one means
    // the list is sorted. As with the damage, the dereference in the message runs just on failure.
    EXPECT_FALSE(Vocabulary().FirstUnsortedEntry().has_value())
        << "entry " << *Vocabulary().FirstUnsortedEntry();
}

TEST_F(InstalledVocabulary, EveryWordIsFoundInAnyCase) {
    // Comparing the result with the index, rather than testing for a hit, also catches a repeated
    // word: one lookup can return just one position, so the other copy of the word would fail.
    for (std::size_t i = 0; i < Vocabulary().Size(); ++i) {
        std::string lower = Vocabulary().Entry(i).word;
        // Folds A to Z alone and leaves digits as they are, independent of the locale. For 'G' the
        // sum is 'G' - 'A' + 'a', which gives 'g'.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        EXPECT_EQ(Vocabulary().LookUpWord(Vocabulary().Entry(i).word), i) << Vocabulary().Entry(i).word;
        EXPECT_EQ(Vocabulary().LookUpWord(lower), i) << lower;
    }
}

TEST_F(InstalledVocabulary, NoCodeOrWordIsGivenTwice) {
    // Maps each code to the first word seen with it. Repeated words are caught by the lookup test
    // above, where the second copy could not return its own index.
    std::map<std::uint16_t, std::string> byCode;
    for (const VocabularyEntry& entry : Vocabulary().Entries()) {
        // emplace leaves an existing element untouched and returns an iterator to it. On a clash,
        // it->second is thus still the earlier word, and the message can name both words that
        // share the code.
        const auto [it, fresh] = byCode.emplace(entry.code, entry.word);
        EXPECT_TRUE(fresh) << entry.code << " is both " << it->second << " and " << entry.word;
    }
}

TEST_F(InstalledVocabulary, WordsAreShortUpperCaseAndCountsFitTheParser) {
    for (const VocabularyEntry& entry : Vocabulary().Entries()) {
        EXPECT_LE(entry.word.size(), VocabularyEntry::MaxWordLength) << entry.word;
        // The range checks accept plain capitals and digits, so a space, a quote, an underscore or
        // an accented letter in a word fails the test.
        EXPECT_TRUE(std::all_of(entry.word.begin(), entry.word.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        })) << entry.word;
        // The parser's own constant is the limit here, so lowering it makes this test point at the
        // words that no longer fit.
        EXPECT_LE(entry.argumentCount, OCommandParser::MaxArguments) << entry.word;
        // Each word in the list must have a code that the classifier can place. A new word whose
        // code is unknown to ClassifyCode, or is classed as inert, fails here until the two agree.
        const CodeKind kind = ClassifyCode(entry.code);
        EXPECT_NE(kind, CodeKind::NotACommand) << entry.word;
        EXPECT_NE(kind, CodeKind::Inert) << entry.word;
        // Option words are held to a stricter rule than the rest: they take no arguments and do
        // not allow options after themselves.
        if (kind == CodeKind::Option) {
            EXPECT_EQ(entry.argumentCount, 0) << entry.word;
            EXPECT_FALSE(entry.AllowsOptions()) << entry.word;
        }
    }
}

TEST_F(InstalledVocabulary, HoldsTheClientsOwnWords) {
    const VocabularyEntry* go = Vocabulary().FindWord("GO");
    const VocabularyEntry* retrieve = Vocabulary().FindWord("EXPLRETRIEVE");
    const VocabularyEntry* explorer = Vocabulary().FindWord("SELEXPLORER");
    const VocabularyEntry* mail = Vocabulary().FindWord("RETRIEVEMAIL");
    // All four lookups must succeed before the pointers are used, since FindWord returns null for
    // a word that is not in the list. ASSERT leaves the test at this point, where EXPECT would go
    // on and dereference null.
    ASSERT_TRUE(go && retrieve && explorer && mail);
    // Both the class and the argument count are pinned, because a script line such as GO 321
    // depends on the two together: the word goes to the server and takes one argument with it.
    EXPECT_EQ(ClassifyCode(go->code), CodeKind::ServerCommand);
    EXPECT_EQ(go->argumentCount, 1);
    EXPECT_EQ(ClassifyCode(retrieve->code), CodeKind::ServerCommand);
    EXPECT_EQ(retrieve->argumentCount, 1);
    EXPECT_EQ(ClassifyCode(mail->code), CodeKind::ServerCommand);
    EXPECT_EQ(mail->argumentCount, 0);
    // This word is tied to one exact code, while the three server words above are tied just to
    // their class.
    EXPECT_EQ(explorer->code, codes::SelectNavigator);
    EXPECT_EQ(explorer->argumentCount, 0);
}

// Texts the client's own scripts and the actions compare against must stay
// arguments: a command word there would end the command early.
TEST_F(InstalledVocabulary, FixedArgumentTextsAreNotCommandWords) {
    for (const char* text : {"CINEMA", "INTERNET", "INFORMATICA", "PHOTO", "VIAGGI", "LAVORO", "EDICOLA",
                             "HOBBY", "MUSICA", "MAIN_FORM", "SERVICES", "NWS", "ITEMS", "AREA"}) {
        const VocabularyEntry* entry = Vocabulary().FindWord(text);
        // A text passes if it is missing from the list or if its code is not a command code. The
        // null test has to come first, as the second half reads through the pointer.
        EXPECT_TRUE(entry == nullptr || !IsCommandCode(entry->code)) << text;
    }
}

TEST_F(InstalledVocabulary, EveryCodeTheClientActsOnHasAWord) {
    using namespace codes;
    // A code added to the client's handling belongs in this list too, or the test will not notice
    // that the vocabulary has no word for it. Repeating a code here does no harm, since each one
    // is merely looked up.
    const std::vector<Code> acted = {ServerGo,
                                     ServerGoTo,
                                     ServerExplorerRetrieve,
                                     ServerGetItem,
                                     ServerGetItemControl,
                                     ServerGetItemInfo,
                                     ServerEndVisit,
                                     ServerFillSql,
                                     ServerFillFt,
                                     ServerMapTo,
                                     ServerInsertForm,
                                     ServerDetailForm,
                                     ServerRetrieveMail,
                                     ServerGetMail,
                                     ServerGetMessage,
                                     ServerDeleteMail,
                                     ServerMessageRead,
                                     ServerStoreMail,
                                     ServerDownloadMail,
                                     ServerQueryUser,
                                     ServerChangePassword,
                                     ServerJoin,
                                     ServerRetrieveMessages,
                                     ServerStoreMessage,
                                     ServerGetForumItems,
                                     ServerGetForumDocs,
                                     ServerAddVisit,
                                     ServerGetPolicy,
                                     ServerUpload,
                                     ServerDownloadMessage,
                                     ServerDownload,
                                     ServerKillRequest,
                                     ActionSetVisible,
                                     ActionSetText,
                                     ActionSetFlag,
                                     ActionAddEntry,
                                     ActionMessageBox,
                                     ActionSetClickScript,
                                     ActionAddServerMail,
                                     ActionShowServerMail,
                                     ActionForumMessage,
                                     ActionViewItem,
                                     ActionSetForumNumber,
                                     ActionFillSql,
                                     ActionSetFont,
                                     ActionAddDownload,
                                     ActionSetOption,
                                     ActionSetDoubleClickScript,
                                     ActionSetSelectScript,
                                     ActionGetItem,
                                     ActionMapTo,
                                     ActionShowText,
                                     ActionNewMail,
                                     ActionGo,
                                     ActionCloseRoom,
                                     ActionAddMessageHeader,
                                     ActionFileInfo,
                                     ActionResendMail,
                                     ActionForumPolicy,
                                     ActionWriteSetting,
                                     ActionCompleteRequest,
                                     ActionUserFound,
                                     ActionSetNumber,
                                     ActionDisconnect,
                                     ActionClear,
                                     ActionInsertForm,
                                     ActionAddNode,
                                     ActionDetailForm,
                                     ActionStoreIncomingMail,
                                     ActionCopyNumber,
                                     ActionOfferFile,
                                     ActionFillFt,
                                     ActionAddDocumentItem,
                                     SelectRoom,
                                     SelectMailbox,
                                     SelectDownloads,
                                     SelectMainForm,
                                     SelectForum,
                                     SelectContainer,
                                     SelectNavigator,
                                     AttrPosition,
                                     AttrVisible,
                                     AttrDefault,
                                     AttrText,
                                     AttrIcon,
                                     AttrBackColour,
                                     AttrFlag,
                                     AttrSpare,
                                     AttrOption,
                                     AttrBorder,
                                     AttrNumber,
                                     AttrAlignment,
                                     AttrMaxLength,
                                     AttrPassword,
                                     AttrCase,
                                     AttrAutoScroll,
                                     AttrReadOnly,
                                     AttrWantReturn,
                                     AttrAutoVScroll,
                                     AttrVScroll,
                                     AttrHScroll,
                                     AttrCheckFlag,
                                     AttrThirdState,
                                     AttrCheck,
                                     AttrSorted,
                                     AttrFont,
                                     AttrTabStops,
                                     AttrTexts,
                                     AttrTextNumbers,
                                     AttrBitmap,
                                     AttrSearchNote,
                                     AttrSearchSource,
                                     AttrExtraText,
                                     AttrTextColour,
                                     AttrSearchCondition,
                                     AttrDataType,
                                     AttrForumFlag10040,
                                     AttrForumPassword,
                                     AttrForumFlag10042,
                                     AttrFilesRight,
                                     AttrMessagesRight,
                                     AttrNews,
                                     AttrLastVisit,
                                     AttrAction,
                                     AttrDocumentsRight,
                                     AttrAreaNumber,
                                     AttrNoAreas,
                                     BlockForm,
                                     BlockFormWithoutNumber,
                                     BlockForum,
                                     BlockMailbox,
                                     BlockDownloads,
                                     EventClick,
                                     EventDoubleClick,
                                     EventSelect,
                                     AffirmativeWord,
                                     AlignLeft,
                                     AlignRight,
                                     AlignCentre,
                                     CaseUnchanged,
                                     CaseUpper,
                                     CaseLower,
                                     ComboDropDown,
                                     ComboDropDownList,
                                     ComboSimple,
                                     ListSingle,
                                     ListMultiple,
                                     ListExtended,
                                     FrameBlack,
                                     FrameBlackRectangle,
                                     FrameGrey,
                                     FrameGreyRectangle,
                                     FrameWhite,
                                     FrameWhiteRectangle,
                                     RightRead,
                                     RightReadWrite,
                                     RightNone,
                                     MessageNoReply,
                                     MessageNews,
                                     DownloadShowWhenReceived,
                                     MessageHideReply};
    // Collects the codes once, so that the three loops below can ask by code. The vocabulary
    // itself is searched by word.
    std::set<Code> present;
    for (const VocabularyEntry& entry : Vocabulary().Entries()) {
        present.insert(entry.code);
    }
    for (const Code code : acted) {
        EXPECT_TRUE(present.count(code)) << code;
    }
    // The picture modes form one contiguous range with both ends included, so each number between
    // the first and the last needs a word, not just the two that have names here.
    for (Code code = PictureModeFirst; code <= PictureModeLast; ++code) {
        EXPECT_TRUE(present.count(code)) << code;
    }
    // Every control of the form language, with the odd code that ends it.
    for (const Code control : {ControlPushButton,
                               ControlFrame,
                               ControlPlaceholder,
                               ControlIconPlaceholder,
                               ControlItemPicture,
                               ControlComboBox,
                               ControlLabel,
                               ControlEdit,
                               ControlMultiLineEdit,
                               ControlWindowlessButton,
                               ControlCheckButton,
                               ControlStateButton,
                               ControlListBox,
                               ControlPictureButton,
                               ControlSearchButton,
                               ControlServiceList,
                               BlockForm,
                               BlockFormWithoutNumber,
                               BlockForum,
                               BlockMailbox,
                               BlockDownloads}) {
        EXPECT_TRUE(present.count(control)) << control;
        // The closing code is the opening code plus one. The addition is done in int, hence the
        // cast back to Code for the set lookup. The block codes also stand in the list above, but
        // it is here that their closing codes are checked.
        EXPECT_TRUE(present.count(static_cast<Code>(control + 1))) << control + 1;
    }
}

// vocab.dat is generated from vocab.src.tsv (data/make-vocab.py); the two
// must agree, entry for entry, in the sorted order.
TEST_F(InstalledVocabulary, MatchesItsReadableSource) {
    // The path is built from the source directory given at build time, so the test does not depend
    // on the directory it is started from.
    const auto source = ReadFileBytes(std::filesystem::path(VNT_SOURCE_DIR) / "data" / "vocab.src.tsv");
    ASSERT_TRUE(source.has_value());
    std::vector<VocabularyEntry> entries;
    std::istringstream lines(*source);
    std::string line;
    while (std::getline(lines, line)) {
        // Blank lines and lines that begin with # carry no entry. The # counts just in the first
        // column; after leading spaces the line would be read as an entry.
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // A fresh stream for each line keeps a short line from borrowing fields from the next one.
        std::istringstream fields(line);
        VocabularyEntry entry;
        int code = 0;
        int arguments = 0;
        // The fields are separated by whitespace in the order word, code, argument count, option
        // flag. A missing or non-numeric field ends the test and prints the line, while text after
        // the fourth field is not looked at.
        ASSERT_TRUE(fields >> entry.word >> code >> arguments >> entry.optionFlag) << line;
        // The casts keep the low 16 bits, so codes and counts in the source have to lie between 0
        // and 65535.
        entry.code = static_cast<std::uint16_t>(code);
        entry.argumentCount = static_cast<std::uint16_t>(arguments);
        entries.push_back(entry);
    }
    const OVocabulary expected = test::MakeVocabulary(entries);
    // The first line of the file is the number of entries, and then one line follows for each
    // entry. Three entries therefore give four lines, the first being 3.
    std::string rendered = std::to_string(expected.Size()) + "\n";
    for (const VocabularyEntry& entry : expected.Entries()) {
        // Each entry becomes its word, code, argument count and option flag, with single spaces
        // between them and a newline at the end, including after the last entry. The order comes
        // from the built vocabulary, so the source may list its words in another one.
        rendered += entry.word + " " + std::to_string(entry.code) + " " +
                    std::to_string(entry.argumentCount) + " " + std::to_string(entry.optionFlag) + "\n";
    }
    const auto installed = ReadFileBytes(test::InstalledVocabularyPath());
    ASSERT_TRUE(installed.has_value());
    // The comparison is byte for byte. A different line ending, an extra space or a missing final
    // newline fails it just as a wrong code does.
    EXPECT_EQ(*installed, rendered) << "run data/make-vocab.py after editing data/vocab.src.tsv";
}

} // namespace
} // namespace vnt
