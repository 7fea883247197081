/*
 * Checks a typed date, splits it into day, month and year texts, and reports a refusal to the
 * user. Verdict makes the decision, ValidateDate adds the pieces, and CheckDate adds the message
 * box on top of both. The pieces are overwritten on every call, so a refused date leaves them
 * empty.
 */
#include "settings/CheckDate.h"

#include "platform/Prompts.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

namespace vnt {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Both characters must already be known to be digits: "07" gives 0 * 10 + 7 = 7.
int TwoDigits(std::string_view piece) {
    return (piece[0] - '0') * 10 + (piece[1] - '0');
}

int DaysIn(int month) {
    switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return 29;
    default:
        return 31;
    }
}

// The length test comes first so that the fixed positions can be indexed. The month is settled
// before the day because DaysIn needs a real one: "31/13/99" is BadMonth, while "31/04/99" is
// BadDay since April ends at 30.
DateCheck Verdict(std::string_view text) {
    if (text.size() != 8)
        return DateCheck::BadFormat;
    for (std::size_t position : {0, 1, 3, 4, 6, 7})
        if (!IsDigit(text[position]))
            return DateCheck::BadFormat;
    const int month = TwoDigits(text.substr(3, 2));
    if (month < 1 || month > 12)
        return DateCheck::BadMonth;
    const int day = TwoDigits(text.substr(0, 2));
    if (day < 1 || day > DaysIn(month))
        return DateCheck::BadDay;
    return DateCheck::Valid;
}

} // namespace

// The text must not view one of the three output strings, which are written while it is still
// being read.
DateCheck ValidateDate(std::string_view text, std::string& day, std::string& month, std::string& year) {
    const DateCheck verdict = Verdict(text);
    if (verdict == DateCheck::Valid) {
        day = text.substr(0, 2);
        month = text.substr(3, 2);
        year = text.substr(6, 2);
    } else {
        day.clear();
        month.clear();
        year.clear();
    }
    return verdict;
}

std::string_view DateCheckMessage(DateCheck verdict) {
    switch (verdict) {
    case DateCheck::BadFormat:
        return "Inserire la data nel formato: gg/mm/aa";
    case DateCheck::BadMonth:
        return "Mese non corretto";
    case DateCheck::BadDay:
        return "Giorno non corretto";
    case DateCheck::Valid:
        break;
    }
    return {};
}

bool CheckDate(std::string_view text, std::string& day, std::string& month, std::string& year,
               Prompts& prompts, WindowHandle owner, std::string_view title) {
    const DateCheck verdict = ValidateDate(text, day, month, year);
    if (verdict == DateCheck::Valid)
        return true;
    MessageBoxRequest box;
    box.owner = owner;
    box.title = title.empty() ? LoadString(ids::TitleClientError) : std::string(title);
    box.text = DateCheckMessage(verdict);
    box.icon = PromptIcon::Stop;
    box.buttons = PromptButtons::Ok;
    prompts.ShowMessage(box);
    return false;
}

} // namespace vnt
