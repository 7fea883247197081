/*
 * Checks how a forum page asks for its contents: the filter gives a start date, the user's rights
 * choose the commands, and these are joined in one request line. The same rights also give the
 * sentences that tell the user what is allowed. An absent right leaves out its part in both.
 */
#include <gtest/gtest.h>

#include "forms/script/Codes.h"
#include "forum/ForumRefresh.h"

namespace vnt {
namespace {

OForumInfo Forum(std::uint16_t files, std::uint16_t messages, std::uint16_t documents, bool news = false) {
    OForumInfo info;
    info.forumId = 4001;
    info.areaNumber = 7;
    info.filesRight = files;
    info.messagesRight = messages;
    info.documentsRight = documents;
    info.news = news;
    return info;
}

TEST(ForumRefreshTest, LineAsksForWhatTheRightsAllow) {
    constexpr auto R = codes::RightRead;
    constexpr auto W = codes::RightReadWrite;
    constexpr auto N = codes::RightNone;
    struct Case {
        const char* name;
        OForumInfo info;
        std::string line;
    };
    // The separating space belongs to the command after it, so a line without the files part
    // begins with a space. NEWS is added to RETRIEVEMSG alone, and without rights even ADDVISIT is
    // dropped.
    const Case cases[] = {
        {"all-read", Forum(R, R, R),
         "GETFORUMITEMS 4001 7 01/01/80 GETFORUMDOCS 4001 7 01/01/80 RETRIEVEMSG 4001 7 01/01/80 ADDVISIT "
         "4001 7"},
        {"news", Forum(N, W, R, true),
         " GETFORUMDOCS 4001 7 01/01/80 RETRIEVEMSG NEWS 4001 7 01/01/80 ADDVISIT 4001 7"},
        {"messages-only", Forum(N, R, N), " RETRIEVEMSG 4001 7 01/01/80 ADDVISIT 4001 7"},
        {"no-access-at-all", Forum(N, N, N), ""},
    };
    for (const Case& c : cases) {
        const RefreshPlan plan = PlanRefresh(c.info, "01/01/80");
        EXPECT_EQ(plan.line, c.line) << c.name;
        EXPECT_EQ(plan.files, c.info.filesRight != N) << c.name;
        EXPECT_EQ(plan.messages, c.info.messagesRight != N) << c.name;
    }
}

TEST(ForumRefreshTest, DateComesFromTheFilter) {
    // 15/06/98 12:00 local time.
    std::tm local{};
    local.tm_mday = 15;
    local.tm_mon = 5;
    local.tm_year = 98;
    local.tm_hour = 12;
    // -1 lets mktime work out daylight saving for that day. Months count from 0, so 5 above is
    // June.
    local.tm_isdst = -1;
    const std::time_t now = std::mktime(&local);
    EXPECT_EQ(FilterDate(DateFilter::New, "10/06/98", "", now), "10/06/98");
    EXPECT_EQ(FilterDate(DateFilter::New, "", "", now), "") << "a first visit passes the empty date on";
    EXPECT_EQ(FilterDate(DateFilter::All, "10/06/98", "", now), "01/01/80");
    // A week is 7 days, 15 - 7 = 8 June. A month is 30 days, which from 15 June leads to 16 May.
    EXPECT_EQ(FilterDate(DateFilter::LastWeek, "", "", now), "08/06/98");
    EXPECT_EQ(FilterDate(DateFilter::LastMonth, "", "", now), "16/05/98");
    EXPECT_EQ(FilterDate(DateFilter::From, "", "01/02/98 e altro", now), "01/02/98");
    // No date to start from gives nullopt, distinct from the empty date that a first visit passes
    // on. From takes the leading date and ignores the text behind it.
    EXPECT_EQ(FilterDate(DateFilter::From, "", "", now), std::nullopt);
}

TEST(ForumRefreshTest, RightsLinesNameWhatTheUserMayDo) {
    EXPECT_EQ(FilesRightLine(codes::RightRead), "- Diritto di download di file");
    EXPECT_EQ(FilesRightLine(codes::RightReadWrite), "- Diritto di upload e download di file");
    EXPECT_EQ(MessagesRightLine(codes::RightReadWrite), "- Diritto di scrittura dei messaggi pubblici");
    EXPECT_EQ(DocumentsRightLine(codes::RightRead), "- Diritto di lettura dei documenti pubblici");
    // No right gives an empty line, not a sentence saying so.
    EXPECT_EQ(DocumentsRightLine(codes::RightNone), "");
}

} // namespace
} // namespace vnt
