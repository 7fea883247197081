#pragma once

#include <string>
#include <string_view>

#include "platform/MessageQueue.h"

namespace vnt {

class Prompts;

// Dates typed as "gg/mm/aa": digits at positions 0-1, 3-4 and 6-7, nothing
// after position 7; the separators are not examined and February allows 29
// days whatever the year.
enum class DateCheck { Valid, BadFormat, BadMonth, BadDay };

// The verdict alone, with the two-digit pieces when valid (emptied otherwise).
DateCheck ValidateDate(std::string_view text, std::string& day, std::string& month, std::string& year);
// The message shown for a refused date ("Mese non corretto", ...); empty for Valid.
std::string_view DateCheckMessage(DateCheck verdict);

// ValidateDate, showing the refusal in a message box with a stop icon, titled
// with the client's error title (string 10006) unless title is given.
bool CheckDate(std::string_view text, std::string& day, std::string& month, std::string& year,
               Prompts& prompts, WindowHandle owner = NoWindow, std::string_view title = {});

} // namespace vnt
