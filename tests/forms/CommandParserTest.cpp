/*
 * Drives the command parser through whole scripts and compares what it reports after each
 * ParseNextCommand call: status, code, arguments and options. The first table covers the grammar,
 * from separators and quotes to option words, overflow and recovery after a bad command. Later
 * tests cover the length limits for tokens and scripts, the reading of arguments as numbers, and
 * the state left behind between commands and between scripts. The accessors describe the latest
 * command only, so the tests read them before parsing on.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "TestVocabulary.h"
#include "forms/script/Codes.h"
#include "forms/script/OCommandParser.h"

namespace vnt {
namespace {

using test::ParsedCommand;
using S = ParseStatus;

// One row of the grammar table. The list holds one entry per parse call, including the closing
// Stop or End, and members left out of an entry keep their defaults, so an entry with only a
// status expects no arguments and no options.
struct ParserCase {
    const char* name;
    std::string script;
    std::vector<ParsedCommand> calls;
};

void PrintTo(const ParserCase& row, std::ostream* out) {
    *out << row.name;
}

class CommandParserRows : public testing::TestWithParam<ParserCase> {
protected:
    OVocabulary m_vocabulary = test::SmallVocabulary();
    OCommandParser m_parser{m_vocabulary};
};

TEST_P(CommandParserRows, ReportsEachCommandInTurn) {
    const std::vector<ParsedCommand> calls = test::ParseAll(m_parser, GetParam().script);
    // Has to be an assertion that leaves the test: the loop below runs over the parsed calls and
    // would index past the expected list if there were more of them.
    ASSERT_EQ(calls.size(), GetParam().calls.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const ParsedCommand& expected = GetParam().calls[i];
        EXPECT_EQ(calls[i].status, expected.status) << "call " << i;
        EXPECT_EQ(calls[i].code, expected.code) << "call " << i;
        EXPECT_EQ(calls[i].arguments, expected.arguments) << "call " << i;
        EXPECT_EQ(calls[i].options, expected.options) << "call " << i;
    }
}

// Each repetition takes four characters with its leading blank, so substr(4) in the table leaves
// exactly ten options, the largest number accepted, and the full string gives the eleventh that
// overflows.
const std::string ElevenYes = " YES YES YES YES YES YES YES YES YES YES YES";

// The leading blank lets the result follow a command word directly: "BIG" + Numbers(3) is "BIG 1 2
// 3".
std::string Numbers(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        text += " " + std::to_string(i);
    }
    return text;
}

// An empty script gives Stop, one of separators only gives End. Quotes do not hide a command word:
// GO "retrievemail" leaves GO without its argument and then runs RETRIEVEMAIL. A bare pair of
// quotes is read as one quote character, not as an empty argument. BIG gives up at its 21st
// argument, so with 22 the last number is read as a command word and is unknown. The length 9 in
// the zero-character row keeps the text behind the zero in the string; without it the row would
// test only "GO X".
INSTANTIATE_TEST_SUITE_P(
    Scripts, CommandParserRows,
    testing::Values(
        ParserCase{"script-empty", "", {{S::Stop}}},
        ParserCase{"script-white-space-only", " \t\r\n\v\f,;", {{S::End}}},
        ParserCase{"script-complete-command-at-end", "GO CINEMA", {{S::Complete, 300, {"CINEMA"}}, {S::End}}},
        ParserCase{"script-two-lines",
                   "GO MAIN_FORM\nRETRIEVEMAIL\n",
                   {{S::Complete, 300, {"MAIN_FORM"}}, {S::Complete, 400}, {S::End}}},
        ParserCase{"script-extra-argument-dropped", "ONE x y", {{S::Complete, 301, {"x"}}, {S::End}}},
        ParserCase{"script-dropped-argument-ends-command",
                   "ONE x y GO z",
                   {{S::Complete, 301, {"x"}}, {S::Complete, 300, {"z"}}, {S::End}}},
        ParserCase{
            "script-no-argument-command-drops-token", "RETRIEVEMAIL x", {{S::Complete, 400}, {S::End}}},
        ParserCase{"script-quoted-command-word",
                   "GO \"retrievemail\"",
                   {{S::WrongArgumentCount, 300}, {S::Complete, 400}, {S::End}}},
        ParserCase{"script-quoted-argument-keeps-separators",
                   "SHOW \"a b,c;\td\"",
                   {{S::Complete, 5017, {"a b,c;\td"}}, {S::End}}},
        ParserCase{"script-doubled-quotes-inside-quotes",
                   "SHOW \"say \"\"hi\"\"\"",
                   {{S::Complete, 5017, {"say \"hi\""}}, {S::End}}},
        ParserCase{"script-two-quotes-give-one-quote", "SHOW \"\"", {{S::Complete, 5017, {"\""}}, {S::End}}},
        ParserCase{
            "script-quotes-inside-word", "SHOW ab\"c d\"e", {{S::Complete, 5017, {"abc de"}}, {S::End}}},
        ParserCase{"script-unterminated-quote", "SHOW \"a b", {{S::Complete, 5017, {"a b"}}, {S::End}}},
        ParserCase{"script-comma-and-semicolon-separate",
                   "TRIPLE a,b;c",
                   {{S::Complete, 303, {"a", "b", "c"}}, {S::End}}},
        ParserCase{"script-words-in-any-case",
                   "go x\nRetrieveMail",
                   {{S::Complete, 300, {"x"}}, {S::Complete, 400}, {S::End}}},
        ParserCase{"option-word-cannot-start-command", "YES GO X", {{S::Stop}}},
        ParserCase{"code-below-300-cannot-start-command", "LOW GO X", {{S::Stop}}},
        ParserCase{"code-above-29999-cannot-start-command", "HIGH GO X", {{S::Stop}}},
        ParserCase{"inert-code-is-a-command",
                   "INERT GO X",
                   {{S::Complete, 16000}, {S::Complete, 300, {"X"}}, {S::End}}},
        ParserCase{"unknown-word-skipped-word-by-word",
                   "FOO bar GO X",
                   {{S::UnknownWord}, {S::UnknownWord}, {S::Complete, 300, {"X"}}, {S::End}}},
        ParserCase{"options-after-a-word-that-allows-them",
                   "CTLVISIBLE btn YES",
                   {{S::Complete, 5001, {"btn"}, {30011}}, {S::End}}},
        ParserCase{"options-before-and-between-arguments",
                   "CTLVISIBLE NEWS btn yes",
                   {{S::Complete, 5001, {"btn"}, {30048, 30011}}, {S::End}}},
        ParserCase{"option-word-is-an-argument-without-the-flag",
                   "SHOW YES",
                   {{S::Complete, 5017, {"YES"}}, {S::End}}},
        ParserCase{"ten-options-allowed",
                   "CTLVISIBLE b" + ElevenYes.substr(4),
                   {{S::Complete, 5001, {"b"}, std::vector<std::uint16_t>(10, 30011)}, {S::End}}},
        ParserCase{"eleventh-option-overflows",
                   "CTLVISIBLE b" + ElevenYes + " GO X",
                   {{S::TooManyArguments}, {S::Complete, 300, {"X"}}, {S::End}}},
        ParserCase{"count-above-20-with-21-arguments-is-skipped",
                   "BIG" + Numbers(21) + " GO X",
                   {{S::TooManyArguments}, {S::Complete, 300, {"X"}}, {S::End}}},
        ParserCase{"arguments-after-overflow-read-as-command-words",
                   "BIG" + Numbers(22),
                   {{S::TooManyArguments}, {S::UnknownWord}, {S::End}}},
        ParserCase{"missing-arguments-before-next-command",
                   "TRIPLE a\nGO X",
                   {{S::WrongArgumentCount, 303, {"a"}}, {S::Complete, 300, {"X"}}, {S::End}}},
        ParserCase{
            "missing-arguments-at-end", "TRIPLE a b", {{S::WrongArgumentCount, 303, {"a", "b"}}, {S::End}}},
        ParserCase{"zero-character-ends-script",
                   std::string("GO X\0GO Y", 9),
                   {{S::Complete, 300, {"X"}}, {S::End}}}),
    [](const testing::TestParamInfo<ParserCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in the names of parameterised
        // tests, so the dashes have to go.
        std::string name = info.param.name;
        for (char& c : name) {
            if (c == '-') {
                c = '_';
            }
        }
        return name;
    });

class CommandParserTest : public testing::Test {
protected:
    OVocabulary m_vocabulary = test::SmallVocabulary();
    OCommandParser m_parser{m_vocabulary};
};

// The token has 601 characters, 600 times x and one y. The first 511 are kept, the other 90 are
// thrown away, and parsing goes on with GO Z.
TEST_F(CommandParserTest, TokenLongerThan511IsCutAndTheRestDropped) {
    m_parser.SetScript("SHOW " + std::string(600, 'x') + "y GO Z");
    ASSERT_EQ(m_parser.ParseNextCommand(), ParseStatus::Complete);
    EXPECT_EQ(m_parser.GetText(0), std::string(511, 'x'));
    ASSERT_EQ(m_parser.ParseNextCommand(), ParseStatus::Complete);
    EXPECT_EQ(m_parser.GetText(0), "Z");
}

TEST_F(CommandParserTest, QuotedTokenLongerThan511IsCut) {
    m_parser.SetScript("SHOW \"" + std::string(400, 'a') + " " + std::string(400, 'b') + "\"");
    ASSERT_EQ(m_parser.ParseNextCommand(), ParseStatus::Complete);
    // The inner blank counts towards the limit and the opening quote does not: 400 + 1 + 110 makes
    // 511. The remaining 290 letters and the closing quote are consumed too, so the next call
    // finds the end.
    EXPECT_EQ(m_parser.GetText(0), std::string(400, 'a') + " " + std::string(110, 'b'));
    EXPECT_EQ(m_parser.ParseNextCommand(), ParseStatus::End);
}

// One script for the size limit. The kept length counts characters from the start, so the expected
// result is a prefix of the script itself.
struct LimitCase {
    const char* name;
    std::string script;
    std::size_t keptLength;
};

class Script32000Limit : public testing::TestWithParam<LimitCase> {};

// The cut happens in SetScript, so GetScript shows it before anything is parsed.
TEST_P(Script32000Limit, CutsAfterTheLastLineFeed) {
    const OVocabulary vocabulary = test::SmallVocabulary();
    OCommandParser parser(vocabulary);
    parser.SetScript(GetParam().script);
    EXPECT_EQ(parser.GetScript(), GetParam().script.substr(0, GetParam().keptLength));
}

// Builds text in which every lineLength-th character is a line feed, so a line's length includes
// its line feed. The length must not be zero, as it is used as a divisor.
std::string Lines(std::size_t total, std::size_t lineLength) {
    std::string text;
    while (text.size() < total) {
        text += text.size() % lineLength == lineLength - 1 ? '\n' : 'x';
    }
    return text;
}

// Only scripts over 32000 characters are cut, and the cut falls behind the last line feed within
// the first 32000. With lines of 700 the 45th ends at 31500 and the 46th would end at 32200, so
// 31500 characters stay. A script of exactly 32000 characters needs no line feed at all.
INSTANTIATE_TEST_SUITE_P(
    Scripts, Script32000Limit,
    testing::Values(LimitCase{"exactly_32000_kept_whole", std::string(32000, 'x'), 32000},
                    LimitCase{"longer_cut_after_last_line_feed", Lines(32050, 100), 32000},
                    LimitCase{"line_feed_at_32000_kept", Lines(32001, 32000), 32000},
                    LimitCase{"last_line_feed_early", Lines(32001, 700), 31500},
                    LimitCase{"no_line_feed_gives_empty", std::string(32001, 'x'), 0}),
    [](const testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

// The script has 32003 characters and no line feed, so nothing of it is kept, and an empty script
// answers Stop rather than End.
TEST_F(CommandParserTest, ScriptOver32000WithoutLineFeedRunsNothing) {
    m_parser.SetScript("GO " + std::string(32000, 'x'));
    EXPECT_EQ(m_parser.ParseNextCommand(), ParseStatus::Stop);
}

TEST_F(CommandParserTest, ScriptCutKeepsCommandsBeforeTheLastLineFeed) {
    // The only line feed within the first 32000 characters is the fifth character, so the script
    // shrinks to "GO A\n" and GO B is lost with the blanks.
    const std::string script = "GO A\n" + std::string(32000, ' ') + "GO B\n";
    ASSERT_EQ(test::ParseAll(m_parser, script),
              (std::vector<ParsedCommand>{{S::Complete, 300, {"A"}}, {S::End}}));
}

struct NumberCase {
    const char* argument;
    std::int32_t number;
};

class ArgumentNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(ArgumentNumber, ReadsLikeADecimalPrefix) {
    const OVocabulary vocabulary = test::SmallVocabulary();
    OCommandParser parser(vocabulary);
    // The quotes keep leading blanks inside the argument. Without them the blanks in "  -5" would
    // be taken as separators and the row would not test how GetNumber skips them.
    parser.SetScript(std::string("SHOW \"") + GetParam().argument + "\"");
    ASSERT_EQ(parser.ParseNextCommand(), ParseStatus::Complete);
    EXPECT_EQ(parser.GetNumber(0), GetParam().number);
}

// Reading stops at the first character that does not fit, so "3.9" gives 3. Text without a number
// gives 0, which a caller cannot tell from a written zero. Values outside 32 bits stick at the
// nearest limit instead of wrapping round.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ArgumentNumber,
    testing::Values(NumberCase{"42", 42}, NumberCase{"12abc", 12}, NumberCase{"  -5", -5},
                    NumberCase{"+7", 7}, NumberCase{"abc", 0}, NumberCase{"-", 0}, NumberCase{"3.9", 3},
                    NumberCase{"2147483647", 2147483647},
                    NumberCase{"99999999999", std::numeric_limits<std::int32_t>::max()},
                    NumberCase{"-2147483648", std::numeric_limits<std::int32_t>::min()},
                    NumberCase{"-99999999999", std::numeric_limits<std::int32_t>::min()}));

// TRIPLE takes three arguments and gets one. The one given stays readable despite the status, and
// reading past it gives an empty text, zero or a zero character, so commands that run with too few
// arguments can use the accessors without checking the count.
TEST_F(CommandParserTest, MissingArgumentsReadAsEmptyAndZero) {
    m_parser.SetScript("TRIPLE 5");
    ASSERT_EQ(m_parser.ParseNextCommand(), ParseStatus::WrongArgumentCount);
    EXPECT_EQ(m_parser.GetNumber(0), 5);
    EXPECT_EQ(m_parser.GetCharacter(0), '5');
    EXPECT_EQ(m_parser.GetText(1), "");
    EXPECT_EQ(m_parser.GetNumber(1), 0);
    EXPECT_EQ(m_parser.GetCharacter(1), '\0');
    EXPECT_EQ(m_parser.GetOption(0), 0);
    EXPECT_FALSE(m_parser.IsYes(0));
}

// Options are counted apart from arguments: b is argument 0, NEWS is option 0 and YES is option 1.
// Index 2 lies past the last option and counts as not affirmative.
TEST_F(CommandParserTest, OnlyTheAffirmativeWordIsYes) {
    m_parser.SetScript("CTLVISIBLE b NEWS YES");
    ASSERT_EQ(m_parser.ParseNextCommand(), ParseStatus::Complete);
    EXPECT_FALSE(m_parser.IsYes(0));
    EXPECT_TRUE(m_parser.IsYes(1));
    EXPECT_FALSE(m_parser.IsYes(2));
    EXPECT_EQ(m_parser.GetOption(1), codes::AffirmativeWord);
}

// The first command fills the three arguments and also drops a fourth word, which leaves as much
// state as possible for FOO to clear. Otherwise a caller could read the old arguments under a word
// that was never recognised.
TEST_F(CommandParserTest, NothingOfThePreviousCommandSurvivesAnUnknownWord) {
    m_parser.SetScript("TRIPLE a b c dropped\nFOO");
    ASSERT_EQ(m_parser.ParseNextCommand(), ParseStatus::Complete);
    ASSERT_EQ(m_parser.ParseNextCommand(), ParseStatus::UnknownWord);
    EXPECT_EQ(m_parser.GetCode(), 0);
    EXPECT_EQ(m_parser.GetArgumentCount(), 0u);
    EXPECT_EQ(m_parser.GetText(0), "");
}

TEST_F(CommandParserTest, SetScriptResetsEverything) {
    m_parser.SetScript("GO X");
    ASSERT_EQ(m_parser.ParseNextCommand(), ParseStatus::Complete);
    m_parser.CollectSourceText();
    // Running to the end first makes the later AtEnd check meaningful: the end mark, the collected
    // text and the code are all set aside by the next SetScript.
    ASSERT_EQ(m_parser.ParseNextCommand(), ParseStatus::End);
    m_parser.SetScript("RETRIEVEMAIL");
    EXPECT_FALSE(m_parser.AtEnd());
    EXPECT_EQ(m_parser.GetCollectedText(), "");
    EXPECT_EQ(m_parser.GetCode(), 0);
    EXPECT_EQ(m_parser.ParseNextCommand(), ParseStatus::Complete);
    EXPECT_EQ(m_parser.GetCode(), 400);
}

// With no words to match, GO, CINEMA and RETRIEVEMAIL are reported one by one as unknown, and the
// script still reaches its end.
TEST_F(CommandParserTest, EmptyVocabularyRunsNothing) {
    const OVocabulary empty;
    OCommandParser parser(empty);
    EXPECT_EQ(test::ParseAll(parser, "GO CINEMA\nRETRIEVEMAIL\n"),
              (std::vector<ParsedCommand>{{S::UnknownWord}, {S::UnknownWord}, {S::UnknownWord}, {S::End}}));
}

} // namespace
} // namespace vnt
