/*
 * Applies one attribute command, already split into arguments by the parser, to a control, a form
 * or a forum. The numeric code picks the setter or field, and the arguments are read by position
 * as yes/no, number, option or text. Some codes are shared by the three targets: the text code
 * sets a control's text but the title of a form or forum. Codes that a target does not know leave
 * it unchanged.
 */
#include "forms/model/ControlAttributes.h"

#include <algorithm>
#include <limits>

#include "forms/script/Codes.h"
#include "forms/model/FormServices.h"
#include "forms/script/OCommandParser.h"
#include "forms/model/OForm.h"
#include "forms/model/OFormControl.h"
#include "forms/model/OForumInfo.h"

namespace vnt {

namespace {

// Dialog units to pixels without overflowing on numbers the server may send.
int Scale(std::int64_t units, int base, int divisor) {
    // The product is formed in 64 bits and the division drops the fraction towards zero: 7 units
    // with base 6 and divisor 4 give 42 / 4 = 10. Only the result is clamped to the range of int.
    const std::int64_t pixels = units * base / divisor;
    return static_cast<int>(
        std::clamp<std::int64_t>(pixels, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Just the low byte of each argument is kept, so values outside 0 to 255 wrap instead of being
// limited: 256 becomes 0, 300 becomes 44 and -1 becomes 255.
Rgb ColourOf(const OCommandParser& parser) {
    return {static_cast<std::uint8_t>(parser.GetNumber(0) & 0xFF),
            static_cast<std::uint8_t>(parser.GetNumber(1) & 0xFF),
            static_cast<std::uint8_t>(parser.GetNumber(2) & 0xFF)};
}

// Argument 0 is the count and the stops follow it: 3, 50, 100, 150 gives the stops 50, 100 and
// 150. A negative count gives an empty list, and a huge one cannot make the loop run beyond the
// argument limit.
std::vector<int> TabStopsOf(const OCommandParser& parser) {
    // The count can only name arguments the command could carry.
    const std::int64_t count =
        std::clamp<std::int64_t>(parser.GetNumber(0), 0, OCommandParser::MaxArguments - 1);
    std::vector<int> stops;
    for (std::int64_t k = 1; k <= count; ++k)
        stops.push_back(parser.GetNumber(static_cast<std::size_t>(k)));
    return stops;
}

} // namespace

// Each command changes one attribute, so a control is built up by calling this repeatedly. The
// units matter only for the position.
void ApplyControlAttribute(OFormControl& control, std::uint16_t code, const OCommandParser& parser,
                           const DialogUnits& units) {
    // Read once for all the yes/no attributes; the cases that take a number or text in argument 0
    // ignore it.
    const bool yes = parser.IsYes(0);
    switch (code) {
    case codes::AttrPosition: {
        // Kept in 64 bits so that adding the width or height below cannot overflow an int.
        const std::int64_t x = parser.GetNumber(0);
        const std::int64_t y = parser.GetNumber(1);
        // The command carries position and size, while the rectangle takes two corners. The far
        // corner is added up in dialog units before scaling, so neighbours share an edge: with a
        // horizontal base of 6, x 3 and width 3 give left 18 / 4 = 4 and right 36 / 4 = 9, and a
        // control at x 6 also starts at 9. Scaling the width alone would give 4 and a right edge
        // of 8. The divisors are 4 across and 8 down, as usual for dialog units.
        control.SetRectangle({Scale(x, units.x, 4), Scale(y, units.y, 8),
                              Scale(x + parser.GetNumber(2), units.x, 4),
                              Scale(y + parser.GetNumber(3), units.y, 8)});
        break;
    }
    case codes::AttrVisible:
        control.SetVisible(yes, false);
        break;
    case codes::AttrDefault:
        control.SetDefault();
        break;
    case codes::AttrText:
        control.SetText(parser.GetText(0), false);
        break;
    case codes::AttrIcon:
        control.SetIcon(parser.GetNumber(0));
        break;
    case codes::AttrBackColour:
        // The three colour parts are arguments 0, 1 and 2, as for the text colour.
        control.SetBackgroundColour(ColourOf(parser));
        break;
    case codes::AttrFlag:
        control.SetFlag(yes);
        break;
    case codes::AttrSpare:
        control.SetSpare(parser.GetNumber(0));
        break;
    case codes::AttrOption:
        control.SetOption(parser.GetOption(0));
        break;
    case codes::AttrBorder:
        control.SetBorder(yes);
        break;
    case codes::AttrNumber:
        control.SetNumber(parser.GetNumber(0), false);
        break;
    case codes::AttrAlignment:
        control.SetAlignment(parser.GetOption(0));
        break;
    case codes::AttrMaxLength:
        control.SetMaxLength(parser.GetNumber(0));
        break;
    case codes::AttrPassword:
        control.SetPassword(yes);
        break;
    case codes::AttrCase:
        control.SetCase(parser.GetNumber(0));
        break;
    case codes::AttrAutoScroll:
        control.SetAutoScroll(yes);
        break;
    case codes::AttrReadOnly:
        control.SetReadOnly(yes);
        break;
    case codes::AttrWantReturn:
        control.SetWantReturn(yes);
        break;
    case codes::AttrAutoVScroll:
        control.SetAutoVScroll(yes);
        break;
    case codes::AttrVScroll:
        control.SetVScroll(yes);
        break;
    case codes::AttrHScroll:
        control.SetHScroll(yes);
        break;
    case codes::AttrCheckFlag:
        control.SetCheckFlag(yes);
        break;
    case codes::AttrThirdState:
        control.SetThirdState(yes);
        break;
    case codes::AttrCheck:
        control.SetCheck(parser.GetNumber(0));
        break;
    case codes::AttrSorted:
        control.SetSorted(yes);
        break;
    case codes::AttrFont:
        // The font takes a text first and a number second, so the number is argument 1.
        control.SetFont(parser.GetText(0), parser.GetNumber(1), false);
        break;
    case codes::AttrTabStops:
        // The whole list is passed in one call, including an empty one when the count is 0 or
        // less.
        control.SetTabStops(TabStopsOf(parser));
        break;
    case codes::AttrBitmap:
        control.SetBitmap(parser.GetNumber(0));
        break;
    case codes::AttrSearchNote:
        control.SetSearchNote(parser.GetText(0));
        break;
    case codes::AttrSearchSource:
        control.SetSearchSource(parser.GetText(0), parser.GetText(1));
        break;
    case codes::AttrTextColour:
        control.SetTextColour(ColourOf(parser));
        break;
    case codes::AttrSearchCondition:
        control.SetSearchCondition(parser.GetText(0), parser.GetText(1));
        break;
    case codes::AttrDataType:
        // The type is one byte wide, so a larger number wraps: 257 is stored as 1.
        control.SetDataType(static_cast<std::uint8_t>(parser.GetNumber(0) & 0xFF));
        break;
    default:
        // 10029, 10030 and 10036 name operations no class implements.
        break;
    }
}

// A form takes only its title and number from here.
void ApplyFormAttribute(OForm& form, std::uint16_t code, const OCommandParser& parser) {
    if (code == codes::AttrText)
        form.SetTitle(parser.GetText(0));
    else if (code == codes::AttrNumber)
        form.SetNumber(parser.GetNumber(0));
}

// The values are written straight into the fields with no setter in between, so a repeated code
// simply replaces the earlier value.
void ApplyForumAttribute(OForumInfo& forum, std::uint16_t code, const OCommandParser& parser) {
    switch (code) {
    case codes::AttrText:
        forum.title = parser.GetText(0);
        break;
    case codes::AttrNumber:
        // The cast to unsigned keeps the bit pattern: -1 is stored as 4294967295. The area number
        // is treated the same way.
        forum.forumId = static_cast<std::uint32_t>(parser.GetNumber(0));
        break;
    case codes::AttrForumFlag10040:
        forum.flag10040 = parser.IsYes(0);
        break;
    case codes::AttrForumPassword:
        forum.password = parser.GetText(0);
        break;
    case codes::AttrForumFlag10042:
        forum.flag10042 = parser.IsYes(0);
        break;
    case codes::AttrFilesRight:
        forum.filesRight = parser.GetOption(0);
        break;
    case codes::AttrMessagesRight:
        forum.messagesRight = parser.GetOption(0);
        break;
    case codes::AttrNews:
        forum.news = parser.IsYes(0);
        break;
    case codes::AttrLastVisit:
        forum.lastVisit = parser.GetText(0);
        break;
    case codes::AttrAction:
        // One command sets both the label and the command behind it, so the two are always
        // replaced together.
        forum.actionLabel = parser.GetText(0);
        forum.actionCommand = parser.GetText(1);
        break;
    case codes::AttrDocumentsRight:
        forum.documentsRight = parser.GetOption(0);
        break;
    case codes::AttrAreaNumber:
        forum.areaNumber = static_cast<std::uint32_t>(parser.GetNumber(0));
        break;
    case codes::AttrNoAreas:
        forum.noAreas = parser.IsYes(0);
        break;
    default:
        break;
    }
}

} // namespace vnt
