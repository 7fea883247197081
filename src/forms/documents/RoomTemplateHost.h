#pragma once

#include <memory>
#include <string_view>

#include "forms/documents/CRoom.h"
#include "forms/run/RoomHost.h"
#include "platform/DocTemplate.h"

namespace vnt {

// The rooms of the application over the room document template: a form
// block's end opens a new visible room that takes its form; scripts find
// rooms by their form's name. The template is made with DocumentFactory and
// then given back with SetTemplate.
class RoomTemplateHost final : public RoomHost {
public:
    // services.takePendingForm is replaced: rooms take the form being opened.
    explicit RoomTemplateHost(RoomServices services) : m_services(std::move(services)) {}

    CDocTemplate::DocumentFactory DocumentFactory();
    void SetTemplate(CDocTemplate* rooms) { m_rooms = rooms; }

    CDocument* OpenRoom(std::unique_ptr<OForm> form) override;
    CDocument* FindRoomByName(std::string_view formName) override;
    CDocument* FindMainFormRoom() override { return FindRoomByName(CRoom::MainFormName); }

private:
    RoomServices m_services;
    CDocTemplate* m_rooms = nullptr;
    std::unique_ptr<OForm> m_opening;
};

} // namespace vnt
