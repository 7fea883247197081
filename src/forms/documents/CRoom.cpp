/*
 * Owns the form a room shows, from the pending form taken at opening, through replacements sent by
 * the server, to the farewell on closing. View commands pass straight to the current form. Members
 * that use the form allow for its absence, because a room can open without one.
 */
#include "forms/documents/CRoom.h"

#include "forms/model/CurrentTarget.h"
#include "forms/script/CommandSender.h"
#include "forms/script/WordCompare.h"
#include "platform/DocumentView.h"

namespace vnt {

CRoom::CRoom(RoomServices services) : m_services(std::move(services)) {}

CRoom::~CRoom() {
    // Done first, so the target no longer refers to this room while its form is being taken down.
    m_services.target.Forget(this);
    // A form numbered 0 gets no farewell from the room, nor does any form when isConnected is
    // unset.
    if (m_form && m_form->Number() != 0 && m_services.isConnected && m_services.isConnected()) {
        ServerRequest request;
        request.name = request::EndVisitRoom;
        // The number goes out unsigned: -1 is sent as 4294967295.
        request.command = "ENDVISIT " + std::to_string(static_cast<std::uint32_t>(m_form->Number()));
        request.waitsForAnswer = false;
        m_services.sender.Send(request);
    }
    // Explicit, so the form goes after the room's request and while m_services still exists.
    m_form.reset();
}

bool CRoom::OnNewDocument() {
    if (!CDocument::OnNewDocument())
        return false;
    if (m_services.takePendingForm)
        m_form = m_services.takePendingForm();
    // With no pending form the room still opens, only without a title from here.
    if (m_form)
        SetTitle(m_form->Title());
    return true;
}

void CRoom::ReplaceForm(std::unique_ptr<OForm> form) {
    if (!form)
        return;
    // The old form ends its own visit as it goes: the server counts one
    // visit for each time the screen was sent.
    m_form.reset();
    m_form = std::move(form);
    SetTitle(m_form->Title());
    // Sent last, so views that react to the hint find the new form in place.
    UpdateAllViews(nullptr, FormReplacedHint);
}

// False without a form; the name is compared without regard to case.
bool CRoom::IsMainFormRoom() const {
    return m_form && EqualsNoCase(m_form->Name(), MainFormName);
}

bool CRoom::CanCloseFrame() {
    if (!IsMainFormRoom())
        return CDocument::CanCloseFrame();
    for (DocumentView* view : Views())
        view->ActivateFrame(ShowCommand::Minimized);
    return false;
}

void CRoom::CloseRoom() {
    if (auto* window = dynamic_cast<RoomWindow*>(FirstView()))
        window->PostCloseRequest();
}

bool CRoom::RouteFormCommand(std::uint32_t command, std::intptr_t extra) {
    return m_form && m_form->RouteCommand(*this, command, extra);
}

} // namespace vnt
