/*
 * Checks the text helpers used when writing mail: the quoting of a reply with the sender's
 * initials, the reply subject, the test for an acceptable recipient and the parsing of the message
 * font setting. These are plain functions, so the tests compare input and output directly, mostly
 * from small tables.
 */
#include <gtest/gtest.h>

#include <string>

#include "mail/MailAddressCheck.h"
#include "mail/MailQuoting.h"
#include "mail/MessageFontSetting.h"

namespace vnt {
namespace {

struct PrefixCase {
    const char* sender;
    const char* prefix;
};

TEST(MailQuoting, PrefixIsTheInitialsOfTheNameBeforeTheAtSign) {
    // An at sign in first position does not end the name, so "@strano.it" splits at the dot into
    // "@strano" and "it" and gives "@I". The empty part in "mario..rossi" adds no letter.
    for (const PrefixCase& c : std::initializer_list<PrefixCase>{{"anna.maria.bianchi@x.it", "AMB> "},
                                                                 {"luca", "L> "},
                                                                 {"@strano.it", "@I> "},
                                                                 {"mario..rossi", "MR> "},
                                                                 {"", "> "}}) {
        SCOPED_TRACE(c.sender);
        EXPECT_EQ(QuotePrefix(c.sender), c.prefix);
    }
}

TEST(MailQuoting, ALongWordIsCutAt72Characters) {
    const std::string line(200, 'x');
    const std::string quoted = QuoteReplyText("luca", line + "\r\n");
    // 200 characters split into 72 + 72 + 56. The prefix is not counted in the 72, and a final
    // line end is added after the one the text already has.
    const std::string expected = "L> " + std::string(72, 'x') + "\r\n" + "L> " + std::string(72, 'x') +
                                 "\r\n" + "L> " + std::string(56, 'x') + "\r\n" + "\r\n";
    EXPECT_EQ(quoted, expected);
}

TEST(MailQuoting, WordsWrapWithTheirBlanksAndEmptyLinesStayWithTheirLine) {
    std::string words;
    for (int i = 0; i < 15; ++i)
        words += "parola ";
    // 15 words of 7 characters: ten fit in 72, five go on.
    const std::string quoted = QuoteReplyText("a.b", "\r\n" + words + "\r\n\r\nfine");
    const std::string ten = [] {
        std::string s;
        for (int i = 0; i < 10; ++i)
            s += "parola ";
        return s;
    }();
    // The line end at the start of the text leaves nothing in the result, while the empty line
    // before "fine" is kept without a prefix.
    EXPECT_EQ(quoted, "AB> " + ten + "\r\n" + "AB> parola parola parola parola parola \r\n\r\n" + "AB> fine" +
                          "\r\n");
}

TEST(MailQuoting, EmptyTextGivesJustALineEnd) {
    EXPECT_EQ(QuoteReplyText("luca", ""), "\r\n");
}

// The comparison is exact, including case and the blank after the colon, so "re: " and "RE:" both
// get a second prefix.
TEST(MailQuoting, ReplySubjectAddsRePrefixUnlessExactlyPresent) {
    EXPECT_EQ(ReplySubject("Ciao"), "RE: Ciao");
    EXPECT_EQ(ReplySubject("RE: Ciao"), "RE: Ciao");
    EXPECT_EQ(ReplySubject("re: Ciao"), "RE: re: Ciao");
    EXPECT_EQ(ReplySubject("RE:Ciao"), "RE: RE:Ciao");
}

struct AddressCase {
    const char* recipient;
    bool accepted;
};

TEST(MailAddressCheck, RefusesCapitalsControlsHighBytesAndTwoAtSigns) {
    // Commas separate recipients and the at sign is counted within each one, so the list with two
    // addresses passes although it has two at signs. A list of just blanks and commas names nobody
    // and is refused.
    for (const AddressCase& c : std::initializer_list<AddressCase>{{"anna", true},
                                                                   {"anna@esterno.example", true},
                                                                   {"anna, luca@x.it,pia@y.it", true},
                                                                   {"Anna", false},
                                                                   {"anna@@x.it", false},
                                                                   {"a@b@c", false},
                                                                   {"anna\t", false},
                                                                   {"ann\xE0", false},
                                                                   {"", false},
                                                                   {" , ", false}}) {
        SCOPED_TRACE(c.recipient);
        EXPECT_EQ(IsAcceptableRecipient(c.recipient), c.accepted);
    }
}

TEST(MessageFontSetting, FourFieldsOrTheDefault) {
    const MessageFontFields set = ParseMessageFont("Courier New,12,700,1");
    EXPECT_EQ(set.face, "Courier New");
    EXPECT_EQ(set.points, 12);
    EXPECT_EQ(set.weight, 700);
    EXPECT_TRUE(set.italic);
    // Too few fields and too many both discard the whole setting; no part of "Arial,10" is used.
    for (const char* setting : {"", "Arial,10", "a,1,2,3,4"}) {
        const MessageFontFields fallback = ParseMessageFont(setting);
        EXPECT_EQ(fallback.face, "MS Sans Serif") << setting;
        EXPECT_EQ(fallback.points, 10);
        EXPECT_EQ(fallback.weight, 400);
        EXPECT_FALSE(fallback.italic);
    }
}

} // namespace
} // namespace vnt
