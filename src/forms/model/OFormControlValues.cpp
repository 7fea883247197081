/*
 * Turns what a control's window holds into text, a number or a real, and reports how many bytes
 * the value takes. GetValue chooses the read by data type, and that read then chooses its source
 * by control class. The two choices are independent, so a pair that does not fit, such as a text
 * type on a check button, yields nothing. Edit and list reads pass through the two required-value
 * helpers, which do the prompting; GetDataLength asks the window directly and stays silent.
 */
#include "forms/model/OFormControl.h"

#include <algorithm>
#include <limits>

#include "forms/model/FormServices.h"
#include "forms/model/OForm.h"
#include "forms/script/ScriptNumber.h"
#include "forms/model/ValueRecord.h"
#include "platform/Prompts.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

// Reading what the user entered: a value the form needs and the window does
// not have shows the required-value message and gives the control the focus.
namespace vnt {

namespace {

// Caps instead of wrapping: 70000 becomes 65535, where a bare cast would leave 4464.
std::uint16_t ClampLength(std::size_t length) {
    return static_cast<std::uint16_t>(
        std::min<std::size_t>(length, std::numeric_limits<std::uint16_t>::max()));
}

} // namespace

// Without an owner there are no services to show the message with, so the focus is left where it
// was too.
void OFormControl::ShowRequiredValueMessage() {
    if (!m_owner)
        return;
    MessageBoxRequest box;
    box.title = LoadString(ids::TitleClientWarning);
    box.text = LoadString(ids::FieldRequired);
    box.icon = PromptIcon::Exclamation;
    m_owner->Services().prompts.ShowMessage(box);
    if (m_window)
        m_window->SetFocus();
}

std::optional<std::string> OFormControl::ReadRequiredText() {
    if (!m_window)
        return std::nullopt;
    std::string text = m_window->GetText();
    // Only a text of no characters counts as missing; a single space passes as a value.
    if (text.empty()) {
        ShowRequiredValueMessage();
        return std::nullopt;
    }
    return text;
}

std::optional<ListEntry> OFormControl::ReadRequiredSelection() {
    if (!m_window)
        return std::nullopt;
    std::optional<ListEntry> entry = m_window->SelectedEntry();
    // The test is for a selection, not for its text: a selected entry with empty text is returned
    // without a message.
    if (!entry)
        ShowRequiredValueMessage();
    return entry;
}

std::optional<std::string> OFormControl::GetText() {
    switch (m_class) {
    // A label is not something the user fills in, so its text is returned even when empty and no
    // message appears.
    case ControlClass::Label:
        if (!m_window)
            return std::nullopt;
        return m_window->GetText();
    case ControlClass::Edit:
    case ControlClass::MultiLineEdit:
        return ReadRequiredText();
    case ControlClass::ComboBox:
    case ControlClass::ListBox:
    case ControlClass::ServiceList:
        if (const std::optional<ListEntry> entry = ReadRequiredSelection())
            return entry->text;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

std::optional<std::int32_t> OFormControl::GetNumber() {
    switch (m_class) {
    case ControlClass::Edit:
    case ControlClass::MultiLineEdit:
        if (const std::optional<std::string> text = ReadRequiredText())
            return ReadScriptNumber(*text);
        return std::nullopt;
    case ControlClass::ComboBox:
    case ControlClass::ListBox:
    case ControlClass::ServiceList:
        // Lists give the number stored with the entry, not one parsed from its text. Above
        // 2147483647 it turns negative here: 3000000000 becomes -1294967296.
        if (const std::optional<ListEntry> entry = ReadRequiredSelection())
            return static_cast<std::int32_t>(entry->number);
        return std::nullopt;
    case ControlClass::CheckButton:
        return m_window ? m_window->GetCheck() : m_check;
    // Comes from the control itself, so it works without a window and never prompts.
    case ControlClass::ItemPicture:
        return static_cast<std::int32_t>(m_itemNumber);
    default:
        return std::nullopt;
    }
}

std::optional<double> OFormControl::GetReal() {
    // Other classes get nothing, and no message, before the window is looked at.
    if (!IsEditKind(m_class))
        return std::nullopt;
    // Only the integer part counts: "3.9" reads as 3.0.
    if (const std::optional<std::string> text = ReadRequiredText())
        return static_cast<double>(ReadScriptNumber(*text));
    return std::nullopt;
}

std::uint16_t OFormControl::GetDataLength() const {
    switch (m_class) {
    case ControlClass::Label:
        return m_window ? ClampLength(m_window->GetText().size()) : 0;
    case ControlClass::Edit:
    case ControlClass::MultiLineEdit:
        // Text is measured in bytes as it stands in the window now; the numeric types below have
        // fixed widths whatever was typed.
        if (IsTextType(m_dataType))
            return m_window ? ClampLength(m_window->GetText().size()) : 0;
        switch (m_dataType) {
        case tds::TinyInt:
        case tds::Bit:
            return 1;
        case tds::SmallInt:
            return 2;
        case tds::Int:
            return 4;
        case tds::Float:
            return 8;
        default:
            return 0;
        }
    case ControlClass::ComboBox:
    case ControlClass::ListBox:
    case ControlClass::ServiceList:
        if (IsTextType(m_dataType)) {
            const std::optional<ListEntry> entry = m_window ? m_window->SelectedEntry() : std::nullopt;
            return entry ? ClampLength(entry->text.size()) : 0;
        }
        return m_dataType == tds::Int ? 4 : 0;
    // These last two classes have one width each, whatever the data type says.
    case ControlClass::CheckButton:
        return 1;
    case ControlClass::ItemPicture:
        return 4;
    default:
        return 0;
    }
}

// m_valueText is replaced only after a read succeeds, so returning early keeps the previous value
// for a later call.
std::optional<std::string> OFormControl::GetValue() {
    if (IsTextType(m_dataType)) {
        std::optional<std::string> text = GetText();
        if (!text)
            return std::nullopt;
        m_valueText = std::move(*text);
    } else if (IsIntegerType(m_dataType)) {
        const std::optional<std::int32_t> number = GetNumber();
        if (!number)
            return std::nullopt;
        // The cast undoes the signed step in GetNumber: -1294967296 is written as "3000000000",
        // and a typed -1 as "4294967295".
        m_valueText = std::to_string(static_cast<std::uint32_t>(*number));
    } else if (m_dataType == tds::Float) {
        const std::optional<double> real = GetReal();
        if (!real)
            return std::nullopt;
        // The fraction is already gone at this point, so "3.9" ends up as a 3 with nine spaces
        // before it.
        m_valueText = FormatReal(*real);
    }
    return m_valueText;
}

} // namespace vnt
