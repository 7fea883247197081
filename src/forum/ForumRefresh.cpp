/*
 * Works out what a refresh of the forum asks the server for. FilterDate turns the chosen filter
 * into a date text, which the caller passes to PlanRefresh to build the command line and mark the
 * lists it covers. The rights lines come from the same right codes, through RightLine. Nothing is
 * sent or stored here.
 */
#include "forum/ForumRefresh.h"

#include "forms/script/Codes.h"

namespace vnt {

namespace {

// Both spans are in seconds: 7 days, and a month taken as 30 days.
constexpr std::time_t Week = 604800;
constexpr std::time_t Month = 2592000;

std::string DayText(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[16];
    std::strftime(text, sizeof text, "%d/%m/%y", &local);
    return text;
}

// Any right other than these two, including none, gives an empty line.
std::string RightLine(std::uint16_t right, const char* read, const char* write) {
    if (right == codes::RightRead)
        return read;
    if (right == codes::RightReadWrite)
        return write;
    return {};
}

} // namespace

std::optional<std::string> FilterDate(DateFilter filter, const std::string& lastVisit,
                                      const std::string& typedDate, std::time_t now) {
    switch (filter) {
    case DateFilter::New:
        return lastVisit;
    case DateFilter::From:
        if (typedDate.empty())
            return std::nullopt;
        // Keeps the length of "dd/mm/yy", the form DayText also produces.
        return typedDate.substr(0, 8);
    case DateFilter::LastWeek:
        return DayText(now - Week);
    case DateFilter::LastMonth:
        return DayText(now - Month);
    case DateFilter::All:
    // A value outside the list is treated like All.
    default:
        return std::string("01/01/80");
    }
}

// For forum 12, area 3 and date 01/01/80, with rights to files and messages but not documents, the
// line is "GETFORUMITEMS 12 3 01/01/80 RETRIEVEMSG 12 3 01/01/80 ADDVISIT 12 3". The flags are set
// together with their commands, so the two agree.
RefreshPlan PlanRefresh(const OForumInfo& info, const std::string& date) {
    RefreshPlan plan;
    const std::string forum = std::to_string(info.forumId);
    const std::string area = std::to_string(info.areaNumber & 0xFFFF);
    const std::string place = forum + " " + area;
    if (info.filesRight != codes::RightNone) {
        plan.line += "GETFORUMITEMS " + place + " " + date;
        plan.files = true;
    }
    if (info.documentsRight != codes::RightNone) {
        plan.line += " GETFORUMDOCS " + place + " " + date;
        plan.documents = true;
    }
    if (info.messagesRight != codes::RightNone) {
        plan.line += std::string(" RETRIEVEMSG ") + (info.news ? "NEWS " : "") + place + " " + date;
        plan.messages = true;
    }
    // The visit is added only when a list is asked for; otherwise the line stays empty, the sign
    // that there is nothing to send.
    if (!plan.line.empty())
        plan.line += " ADDVISIT " + place;
    return plan;
}

std::string FilesRightLine(std::uint16_t right) {
    return RightLine(right, "- Diritto di download di file", "- Diritto di upload e download di file");
}

std::string MessagesRightLine(std::uint16_t right) {
    return RightLine(right, "- Diritto di lettura dei messaggi pubblici",
                     "- Diritto di scrittura dei messaggi pubblici");
}

std::string DocumentsRightLine(std::uint16_t right) {
    return RightLine(right, "- Diritto di lettura dei documenti pubblici",
                     "- Diritto di scrittura dei documenti pubblici");
}

} // namespace vnt
