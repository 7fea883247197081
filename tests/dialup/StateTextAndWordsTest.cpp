/*
 * Checks four small conversions: connection state to status text, error code to message, command
 * line to words, and one line of dialler output to a report. They need no fixture, queue or file,
 * so the tests call them directly, mostly over tables of inputs and expected results.
 */
#include <gtest/gtest.h>

#include "dialup/CommandWords.h"
#include "dialup/ConnectionStateText.h"
#include "dialup/DiallerReport.h"
#include "dialup/RasErrorText.h"
#include "dialup/RasTypes.h"

namespace vnt::test {
namespace {

TEST(ConnectionStateTextTest, EachStateFamilyHasItsText) {
    struct Case {
        unsigned state;
        unsigned id;
        const char* text;
    };
    // The states form three runs with their own offsets: 0 to 17 give 100 plus the state, 0x1000
    // to 0x1003 give 118 to 121, and 0x2000 and 0x2001 give 122 and 123. The first value past each
    // run, 18, 0x1004 and 0x2002, falls back to id 99.
    const Case cases[] = {
        {0, 100, "Apertura della porta"},
        {2, 102, "Chiamata in corso"},
        {11, 111, "Calcolo delle velocita' di connessione"},
        {17, 117, "Waiting For Callback"},
        {18, 99, "Errore non definito"},
        {0x1000, 118, "Interactive"},
        {0x1003, 121, "Password Expired"},
        {0x1004, 99, "Errore non definito"},
        {0x2000, 122, "Connesso"},
        {0x2001, 123, "Disconnesso"},
        {0x2002, 99, "Errore non definito"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConnectionStateStringId(c.state), c.id) << c.state;
        EXPECT_EQ(ConnectionStateText(c.state), c.text) << c.state;
    }
}

TEST(RasErrorTextTest, KnownCodesHaveTextsOthersNone) {
    EXPECT_EQ(RasErrorText(ras::error::NoAnswer), "Nessuna risposta.");
    EXPECT_TRUE(RasErrorText(ras::error::AuthenticationFailure).has_value());
    // Code 0 means no error and has no text either, so a caller must be ready for an empty result.
    EXPECT_FALSE(RasErrorText(0).has_value());
    EXPECT_FALSE(RasErrorText(12345).has_value());
}

TEST(CommandWordsTest, SplitsWithoutAShell) {
    using Words = std::vector<std::string>;
    struct Case {
        const char* name;
        const char* line;
        Words words;
    };
    // Inside quotes a doubled quote stands for one, so "say ""hi""" becomes say "hi". Blanks alone
    // make no word, but an empty pair of quotes does, and an unclosed quote runs to the end of the
    // line.
    const Case cases[] = {
        {"plain", "/usr/sbin/pppd call varneta", {"/usr/sbin/pppd", "call", "varneta"}},
        {"runs-of-blanks", "  a \t b  ", {"a", "b"}},
        {"quoted-blank", "dial \"my script\" x", {"dial", "my script", "x"}},
        {"doubled-quote", "echo \"say \"\"hi\"\"\"", {"echo", "say \"hi\""}},
        {"empty-quoted-word", "a \"\" b", {"a", "", "b"}},
        {"shell-characters-stay-literal", "x;rm -rf $HOME|y", {"x;rm", "-rf", "$HOME|y"}},
        {"unclosed-quote", "a \"b c", {"a", "b c"}},
        {"nothing", "   ", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitCommandWords(c.line), c.words) << c.name;
}

TEST(DiallerReportTest, OnlyExactReportLinesCount) {
    using Kind = DiallerReport::Kind;
    struct Case {
        const char* line;
        Kind kind;
        unsigned value;
    };
    // A report is the word in capitals at the start of the line, one blank and then digits to the
    // end. 99999999999 is more than a 32-bit unsigned can hold, so the line is treated as other
    // output with value 0 and not cut down to some wrong state.
    const Case cases[] = {
        {"STATE 2", Kind::State, 2},     {"STATE 8192", Kind::State, 8192},
        {"ERROR 691", Kind::Error, 691}, {"STATE", Kind::Other, 0},
        {"STATE ", Kind::Other, 0},      {"STATE 2x", Kind::Other, 0},
        {"STATE -1", Kind::Other, 0},    {"STATE 99999999999", Kind::Other, 0},
        {"state 2", Kind::Other, 0},     {" STATE 2", Kind::Other, 0},
        {"STATEMENT 2", Kind::Other, 0}, {"Serial connection established.", Kind::Other, 0},
    };
    for (const Case& c : cases) {
        const DiallerReport report = ParseDiallerLine(c.line);
        EXPECT_EQ(report.kind, c.kind) << c.line;
        EXPECT_EQ(report.value, c.value) << c.line;
    }
}

} // namespace
} // namespace vnt::test
