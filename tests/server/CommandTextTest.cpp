/*
 * Table-driven checks of the command-line rules that the content tests also lean on when they
 * build requests or read scripts. Parse turns one line into an upper-case keyword and its
 * arguments, ParseAll splits a text into lines first, and Number and Name read a parsed call in
 * two stricter ways. QuoteText is tested as the inverse of Parse. The tests share no state, so
 * they can run in any order.
 */
#include "core/CommandText.h"

#include <gtest/gtest.h>

namespace {

using vntd::CommandCall;

TEST(CommandCall, ParsesKeywordAndArguments) {
    struct Case {
        const char* name;
        const char* line;
        const char* keyword;
        std::vector<std::string> arguments;
    };
    // A doubled quote stands for one quote character and a single one switches quoting on or off.
    // In "say ""ciao""" the last three quotes are therefore a pair, giving a quote, and then the
    // closing one.
    const Case cases[] = {
        {"keyword-only", "RETRIEVEMAIL", "RETRIEVEMAIL", {}},
        {"lower-case-keyword", "go main_form", "GO", {"main_form"}},
        {"number-and-text", "TESTFILE 1024 \"a b.bin\"", "TESTFILE", {"1024", "a b.bin"}},
        {"doubled-quotes", "ECHO \"say \"\"ciao\"\"\"", "ECHO", {"say \"ciao\""}},
        {"two-quotes-are-one-quote", "ECHO \"\"", "ECHO", {"\""}},
        {"commas-and-semicolons-separate", "FILLSQL 3,\"a b\";7", "FILLSQL", {"3", "a b", "7"}},
        {"quoted-separators-stay", "ECHO \"a,b;c\"", "ECHO", {"a,b;c"}},
        {"quotes-inside-a-word", "ECHO ab\"c d\"e", "ECHO", {"abc de"}},
        {"unterminated-text", "ECHO \"open", "ECHO", {"open"}},
        {"extra-blanks-and-cr", "  GO   X\r", "GO", {"X"}},
        {"cp1252-text", "ECHO \"citt\xE0\"", "ECHO", {"citt\xE0"}},
    };
    for (const Case& c : cases) {
        const CommandCall call = CommandCall::Parse(c.line);
        EXPECT_EQ(call.keyword, c.keyword) << c.name;
        EXPECT_EQ(call.arguments, c.arguments) << c.name;
    }
}

TEST(CommandCall, NumbersAreStrictDecimal) {
    // Index 4 is a run of nines beyond the 64-bit range and index 5 lies past the last argument.
    // Both give nullopt, as the sign and the trailing letter do, so a caller can't tell a missing
    // number from a malformed one.
    const CommandCall call = CommandCall::Parse("X 42 -1 4x \"7\" 99999999999999999999999");
    EXPECT_EQ(call.Number(0), 42u);
    EXPECT_EQ(call.Number(1), std::nullopt);
    EXPECT_EQ(call.Number(2), std::nullopt);
    EXPECT_EQ(call.Number(3), 7u) << "a quoted number reads as its text";
    EXPECT_EQ(call.Number(4), std::nullopt);
    EXPECT_EQ(call.Number(5), std::nullopt);
}

TEST(CommandCall, NameIsTheRestOfTheLineUnlessQuoted) {
    struct Case {
        const char* line;
        const char* name;
    };
    // Without quotes the inner blanks belong to the name, so the double blank in the second row
    // survives, while blanks at the ends and the carriage return are dropped. A keyword alone
    // gives an empty name.
    const Case cases[] = {
        {"goto TEMPO LIBERO", "TEMPO LIBERO"},
        {"goto   TEMPO  LIBERO \r", "TEMPO  LIBERO"},
        {"GO \"TEMPO LIBERO\"", "TEMPO LIBERO"},
        {"GO CINEMA", "CINEMA"},
        {"GO 1234", "1234"},
        {"GO", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandCall::Parse(c.line).Name(), c.name) << c.line;
}

TEST(CommandCall, SplitsOneCommandPerLine) {
    // The blank line and the end after the last newline yield no call, hence two and not four.
    const auto calls = CommandCall::ParseAll("GO MAIN_FORM\n\nRETRIEVEMAIL\n");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].keyword, "GO");
    EXPECT_EQ(calls[1].keyword, "RETRIEVEMAIL");
}

TEST(QuoteText, RoundTripsThroughTheParser) {
    // An empty text or one of quotes only has no written form in the client's rules.
    for (const std::string text : {"plain", "with \"quotes\"", "\"lead", "a  b", "x;y,z"}) {
        // A text with blanks, semicolons or commas left unquoted would split, and x;y,z would fail
        // the one-argument check.
        const CommandCall call = CommandCall::Parse("ECHO " + vntd::QuoteText(text));
        ASSERT_EQ(call.arguments.size(), 1u) << text;
        EXPECT_EQ(call.arguments[0], text);
    }
}

} // namespace
