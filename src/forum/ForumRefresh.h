#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "forms/model/OForumInfo.h"

namespace vnt {

// The general page's date filter, in the order of its list.
enum class DateFilter { New = 0, From = 1, LastWeek = 2, LastMonth = 3, All = 4 };

inline constexpr const char* DateFilterTexts[] = {"Nuovi", "A partire da:", "Ultima settimana", "Ultimo mese",
                                                  "Tutti"};
inline constexpr const char* MissingDateText = "Devi inserire una data valida oppure cambiare la selezione";

// The date the refresh asks from; none for "A partire da:" with an empty
// edit (the user must type one). typedDate is the edit's text.
std::optional<std::string> FilterDate(DateFilter filter, const std::string& lastVisit,
                                      const std::string& typedDate, std::time_t now);

// Which lists the refresh empties and asks for.
struct RefreshPlan {
    std::string line;
    bool files = false;
    bool documents = false;
    bool messages = false;
};

// The one line of GETFORUMITEMS, GETFORUMDOCS, RETRIEVEMSG and ADDVISIT for
// the forum's current area, leaving out the lists the user has no right to;
// an empty line when there is nothing to ask.
RefreshPlan PlanRefresh(const OForumInfo& info, const std::string& date);

// The rights lines of the general page: files, messages, documents.
std::string FilesRightLine(std::uint16_t right);
std::string MessagesRightLine(std::uint16_t right);
std::string DocumentsRightLine(std::uint16_t right);

} // namespace vnt
