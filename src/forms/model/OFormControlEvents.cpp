#include "forms/model/OFormControl.h"

#include "forms/model/FormServices.h"
#include "forms/model/OForm.h"
#include "forms/model/ScriptRunner.h"
#include "forms/script/CommandSender.h"
#include "platform/BitmapIds.h"
#include "platform/Prompts.h"

// What a control does when the user acts on it: run its event scripts, and
// for the service list and the search button, ask the server directly.
namespace vnt {

namespace {

// What a list entry or a search of a kind the client cannot serve yet shows.
constexpr const char* NotSupportedText = "Funzione non ancora supportata";

} // namespace

void OFormControl::RunScript(const std::string& script) {
    if (script.empty() || !m_owner)
        return;
    // The script may close the room and with it this control: run a copy
    // and touch nothing afterwards.
    const std::string copy = script;
    m_owner->Services().scripts.ExecuteCommands(copy);
}

bool OFormControl::OnClicked() {
    if (m_class == ControlClass::SearchButton)
        return SearchButtonClick();
    if (IsPushButtonKind(m_class) || m_class == ControlClass::PictureButton) {
        RunScript(m_clickScript);
        return true;
    }
    return false;
}

bool OFormControl::OnDoubleClicked() {
    switch (m_class) {
    case ControlClass::ListBox:
    case ControlClass::ItemPicture:
        RunScript(m_doubleClickScript);
        return true;
    case ControlClass::ServiceList:
        return ServiceListDoubleClick();
    default:
        return false;
    }
}

bool OFormControl::OnSelectionChanged() {
    switch (m_class) {
    case ControlClass::ComboBox:
        if (m_window && m_window->SelectedEntry())
            RunScript(m_selectScript);
        return true;
    case ControlClass::ListBox:
        RunScript(m_selectScript);
        return true;
    case ControlClass::ServiceList:
        if (m_window)
            if (const std::optional<ListEntry> entry = m_window->SelectedEntry())
                m_numberText = std::to_string(entry->number);
        RunScript(m_selectScript);
        return true;
    default:
        return false;
    }
}

bool OFormControl::ServiceListDoubleClick() {
    const std::optional<ListEntry> entry = m_window ? m_window->SelectedEntry() : std::nullopt;
    if (!entry)
        return true;
    m_numberText = std::to_string(entry->number);
    if (!m_doubleClickScript.empty()) {
        RunScript(m_doubleClickScript);
        return true;
    }
    if (!m_owner)
        return true;
    const char* prefix = nullptr;
    switch (entry->kind) {
    case bitmaps::FavouriteService:
    case bitmaps::ServiceLink:
    case bitmaps::ServiceHost:
        prefix = "GO ";
        break;
    case bitmaps::MailKindN:
    case bitmaps::MailKindH:
    case bitmaps::MailKindA:
    case bitmaps::MailKindP:
        prefix = "GETMAIL ";
        break;
    case bitmaps::ItemPicture:
    case bitmaps::ItemPresentation:
    case bitmaps::ItemAudio:
    case bitmaps::ItemVideo:
    case bitmaps::ItemPackage:
    case bitmaps::ItemPage:
        prefix = "GETITEM ";
        break;
    case bitmaps::Message:
        prefix = "GETMESSAGE ";
        break;
    default:
        break;
    }
    if (!prefix) {
        MessageBoxRequest box;
        box.text = NotSupportedText;
        box.icon = PromptIcon::Information;
        m_owner->Services().prompts.ShowMessage(box);
        return true;
    }
    ServerRequest request;
    request.name = request::FormButtonCommand;
    request.command = prefix + m_numberText;
    m_owner->Services().sender.Send(request);
    return true;
}

bool OFormControl::SearchButtonClick() {
    if (!m_owner)
        return true;
    FormServices& services = m_owner->Services();
    const std::optional<std::string> entered =
        services.askSearchText ? services.askSearchText() : std::nullopt;
    if (!entered)
        return true;
    std::string command;
    if (!entered->empty()) {
        const std::string& formName = m_owner->Name();
        if (m_searchCondition.empty()) {
            MessageBoxRequest box;
            box.text = NotSupportedText;
            box.icon = PromptIcon::Information;
            services.prompts.ShowMessage(box);
            command = "FILLFT \"" + formName + "\" ";
        } else {
            std::string pattern;
            for (char c : *entered) {
                // Single quotes stay inside the query's literal; double quotes
                // inside the command's quoted text.
                if (c == '\'' || c == '"')
                    pattern.push_back(c);
                pattern.push_back(c);
            }
            command = "FILLSQL \"" + formName + "\" \"" + m_searchSource + "\" \"" + m_searchCondition +
                      " '%" + pattern + "%'\" 11";
        }
    }
    // The click script may close the room: keep what is needed first.
    CommandSender& sender = services.sender;
    RunScript(m_clickScript);
    if (!command.empty()) {
        ServerRequest request;
        request.name = request::FormListQuery;
        request.command = command;
        sender.Send(request);
    }
    return true;
}

} // namespace vnt
