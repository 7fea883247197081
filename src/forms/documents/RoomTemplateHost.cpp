#include "forms/documents/RoomTemplateHost.h"

#include "forms/script/WordCompare.h"
#include "platform/DocumentView.h"

namespace vnt {

CDocTemplate::DocumentFactory RoomTemplateHost::DocumentFactory() {
    return [this]() -> std::unique_ptr<CDocument> {
        RoomServices services = m_services;
        services.takePendingForm = [this] { return std::move(m_opening); };
        return std::make_unique<CRoom>(std::move(services));
    };
}

CDocument* RoomTemplateHost::OpenRoom(std::unique_ptr<OForm> form) {
    if (!m_rooms)
        return nullptr;
    // A service opened again (a favourite, a button, "Vai a...") while its
    // room is open: that room comes forward with the form just sent.
    if (form)
        if (auto* open = dynamic_cast<CRoom*>(FindRoomByName(form->Name()))) {
            open->ReplaceForm(std::move(form));
            if (DocumentView* view = open->FirstView())
                view->ActivateFrame(ShowCommand::Normal);
            return open;
        }
    m_opening = std::move(form);
    CDocument* room = m_rooms->OpenNewDocument(true);
    // A room that could not open leaves the form behind: it goes now.
    m_opening.reset();
    return room;
}

CDocument* RoomTemplateHost::FindRoomByName(std::string_view formName) {
    if (!m_rooms)
        return nullptr;
    for (CDocument* document : m_rooms->Documents()) {
        auto* room = dynamic_cast<CRoom*>(document);
        if (room && room->Form() && EqualsNoCase(room->Form()->Name(), formName))
            return room;
    }
    return nullptr;
}

} // namespace vnt
