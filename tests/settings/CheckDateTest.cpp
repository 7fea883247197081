/*
 * Checks the date entry rules at two levels: CheckDate, which reports a refusal in a message box,
 * and ValidateDate, which just returns a verdict. A table of texts drives the first, with
 * ScriptedPrompts recording the boxes that would have been shown. Each row either expects the
 * three parts and no box, or one box with a given message and emptied outputs.
 */
#include "settings/CheckDate.h"

#include <gtest/gtest.h>

#include "support/ScriptedPrompts.h"

namespace vnt {
namespace {

constexpr const char* FormatMessage = "Inserire la data nel formato: gg/mm/aa";

struct DateCase {
    // Becomes part of the test's name, so it must be unique within the table.
    const char* name;
    std::string text;
    const char* message; // nullptr: accepted
    const char* day = "";
    const char* month = "";
    const char* year = "";
};

class CheckDateTable : public testing::TestWithParam<DateCase> {};

TEST_P(CheckDateTable, AcceptsOrRefusesWithItsMessage) {
    const DateCase& row = GetParam();
    ScriptedPrompts prompts;
    // Outputs start dirty: a refusal must empty them.
    std::string day = "x", month = "y", year = "z";
    const bool valid = CheckDate(row.text, day, month, year, prompts, NoWindow, "Titolo");
    if (row.message == nullptr) {
        EXPECT_TRUE(valid);
        EXPECT_TRUE(prompts.Messages().empty());
        EXPECT_EQ(day, row.day);
        EXPECT_EQ(month, row.month);
        EXPECT_EQ(year, row.year);
        return;
    }
    EXPECT_FALSE(valid);
    // An ASSERT is needed here because front() on an empty list would be undefined behaviour.
    ASSERT_EQ(prompts.Messages().size(), 1u);
    const MessageBoxRequest& box = prompts.Messages().front();
    EXPECT_EQ(box.text, row.message);
    EXPECT_EQ(box.icon, PromptIcon::Stop);
    EXPECT_EQ(box.title, "Titolo");
    EXPECT_EQ(day, "");
    EXPECT_EQ(month, "");
    EXPECT_EQ(year, "");
}

// The rows show the order of the checks: format, then month, then day, so "99/99/99" is refused
// for its month. A text must have eight characters with digits in the six date places, while the
// separators may be anything, as in "31x12x99". February accepts 29 whatever the year, so
// "29/02/97" passes and "30/02/96" does not.
INSTANTIATE_TEST_SUITE_P(
    CheckDate, CheckDateTable,
    testing::Values(DateCase{"plain", "15/06/98", nullptr, "15", "06", "98"},
                    DateCase{"separators-not-examined", "31x12x99", nullptr, "31", "12", "99"},
                    DateCase{"february-29-any-year", "29/02/97", nullptr, "29", "02", "97"},
                    DateCase{"thirty-in-april", "30/04/99", nullptr, "30", "04", "99"},
                    DateCase{"first-of-january", "01/01/00", nullptr, "01", "01", "00"},
                    DateCase{"thirty-one-in-april", "31/04/99", "Giorno non corretto"},
                    DateCase{"thirty-one-in-june", "31/06/99", "Giorno non corretto"},
                    DateCase{"thirty-one-in-september", "31/09/99", "Giorno non corretto"},
                    DateCase{"thirty-one-in-november", "31/11/99", "Giorno non corretto"},
                    DateCase{"february-30", "30/02/96", "Giorno non corretto"},
                    DateCase{"day-zero", "00/05/99", "Giorno non corretto"},
                    DateCase{"day-32", "32/01/99", "Giorno non corretto"},
                    DateCase{"month-13", "29/13/99", "Mese non corretto"},
                    DateCase{"month-zero", "10/00/99", "Mese non corretto"},
                    DateCase{"month-checked-before-day", "99/99/99", "Mese non corretto"},
                    DateCase{"empty", "", FormatMessage}, DateCase{"too-short", "1/1/99", FormatMessage},
                    DateCase{"seven-chars", "01/01/9", FormatMessage},
                    DateCase{"too-long", "01/01/1999", FormatMessage},
                    DateCase{"trailing-blank", "01/01/99 ", FormatMessage},
                    DateCase{"letter-in-day", "0a/01/99", FormatMessage},
                    DateCase{"letter-in-year", "01/01/9b", FormatMessage},
                    DateCase{"sign-in-month", "01/-1/99", FormatMessage},
                    DateCase{"high-byte", "01/01/9\xB9", FormatMessage}),
    [](const testing::TestParamInfo<DateCase>& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "day-zero" is
        // registered as "day_zero".
        std::string name = info.param.name;
        for (char& c : name)
            if (c == '-')
                c = '_';
        return name;
    });

TEST(CheckDate, TitleDefaultsToTheClientErrorTitleAndOwnerIsKept) {
    ScriptedPrompts prompts;
    std::string day, month, year;
    // Leaves the title out to get the default one. The handle 7 is just a value to recognise again
    // in the recorded box.
    EXPECT_FALSE(CheckDate("31/04/99", day, month, year, prompts, WindowHandle{7}));
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages().front().title, "VNT Client - Errore");
    EXPECT_EQ(prompts.Messages().front().owner, WindowHandle{7});
}

TEST(CheckDate, ValidateDateShowsNothingAndNamesTheVerdict) {
    std::string day, month, year;
    EXPECT_EQ(ValidateDate("29/13/99", day, month, year), DateCheck::BadMonth);
    EXPECT_EQ(ValidateDate("31/04/99", day, month, year), DateCheck::BadDay);
    // With one separator missing the text has seven characters, so it fails on format before its
    // month or day is looked at.
    EXPECT_EQ(ValidateDate("3104/99", day, month, year), DateCheck::BadFormat);
    EXPECT_EQ(ValidateDate("28/02/99", day, month, year), DateCheck::Valid);
    // A caller can look up the message for any verdict here, since Valid maps to an empty text.
    EXPECT_TRUE(DateCheckMessage(DateCheck::Valid).empty());
}

} // namespace
} // namespace vnt
