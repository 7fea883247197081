/*
 * Checks the index that lists the messages of a mail folder: how message numbers turn into keys
 * and file names and back, and how the text of an index file is parsed into rows of number, kind
 * and tab-separated columns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mail/MailIndex.h"

namespace vnt {
namespace {

TEST(MailIndex, KeysAndFileNamesHaveEightDigits) {
    EXPECT_EQ(MailIndexKey(12), "MSG00000012");
    EXPECT_EQ(MailFileName(99999998), "99999998.MAI");
    EXPECT_EQ(MailNumberOfKey("MSG00000003"), 3u);
    EXPECT_EQ(MailNumberOfKey("msg00000003"), 3u);
    // This key has seven digits; the number must have exactly eight, while the letters may be in
    // either case.
    EXPECT_FALSE(MailNumberOfKey("MSG0000003"));
    EXPECT_FALSE(MailNumberOfKey("ADR00000003"));
}

TEST(MailIndex, RowsFollowTheSectionHeaderInFileOrder) {
    // The section name matches in any letter case, and a bare \n ends a line as well as \r\n.
    // "MSG1" gives no row, and the row after the empty line is not read.
    const std::string file = "[Altro]\r\nMSG00000009=N\xA7x\xA7y\xA7z\r\n"
                             "[messaggi]\r\n"
                             "MSG00000003=A\xA7mario\xA7"
                             "18/12/26 10:15\xA7"
                             "foto\r\n"
                             "MSG00000001=M\xA7"
                             "anna\xA7"
                             "17/12/26 09:00\xA7"
                             "avviso\n"
                             "MSG1\r\n"
                             "\r\n"
                             "MSG00000004=N\xA7"
                             "dopo\xA7la\xA7riga vuota\r\n";
    const std::vector<MailIndexRow> rows = ParseMailIndexRows(file);
    ASSERT_EQ(rows.size(), 2u);
    // Number 3 comes before 1: rows are not sorted.
    EXPECT_EQ(rows[0].number, 3u);
    EXPECT_EQ(rows[0].kind, 'A');
    EXPECT_EQ(rows[0].columns, "mario\t18/12/26 10:15\tfoto");
    EXPECT_EQ(rows[1].number, 1u);
    EXPECT_EQ(rows[1].kind, 'M');
}

TEST(MailIndex, LinesAreCutAt255Characters) {
    const std::string file = "[Messaggi]\nMSG00000002=N\xA7" + std::string(400, 's') + "\n";
    const std::vector<MailIndexRow> rows = ParseMailIndexRows(file);
    ASSERT_EQ(rows.size(), 1u);
    // The limit covers the whole line. The key takes 11 characters and "=N\xA7" another 3, which
    // leaves 241 for the columns.
    EXPECT_EQ(rows[0].columns.size(), 255u - 14u);
}

TEST(MailIndex, NoSectionGivesNoRows) {
    EXPECT_TRUE(ParseMailIndexRows("MSG00000002=N\xA7"
                                   "a\xA7"
                                   "b\xA7"
                                   "c\n")
                    .empty());
    EXPECT_TRUE(ParseMailIndexRows("").empty());
}

} // namespace
} // namespace vnt
