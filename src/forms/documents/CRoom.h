#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "forms/model/OForm.h"
#include "forms/run/RoomHost.h"
#include "platform/Document.h"

namespace vnt {

class CommandSender;
class CurrentTarget;

// What a room document reaches outside itself; every member outlives it.
struct RoomServices {
    CommandSender& sender;
    CurrentTarget& target;
    // Whether the channel is connected: the room's own "ENDVISIT" goes only then.
    std::function<bool()> isConnected;
    // The form of the description block that opened the room.
    std::function<std::unique_ptr<OForm>()> takePendingForm;
};

// What a room asks of its view beyond the framework: a close request posted
// to the view's frame, handled once the running script is over.
class RoomWindow {
public:
    virtual ~RoomWindow() = default;
    virtual void PostCloseRequest() = 0;
};

// The document of a room window: owns the server form it shows (taken when
// it opens) and routes its view's control commands to it. The room of
// "MAIN_FORM" is only ever minimised. Closing a numbered room while connected
// sends "ENDVISIT <number>" (name code 2) before the form is destroyed, which
// sends its own (name code 3).
class CRoom final : public CDocument, public RoomDocument {
public:
    static constexpr const char* MainFormName = "MAIN_FORM";

    explicit CRoom(RoomServices services);
    ~CRoom() override;

    bool OnNewDocument() override;
    bool CanCloseFrame() override;

    OForm* Form() override { return m_form.get(); }
    void CloseRoom() override;

    // A command of the room's view (id in the low 16 bits, notification in
    // the high 16) for the form; false when the form does not take it.
    bool RouteFormCommand(std::uint32_t command, std::intptr_t extra);
    bool IsMainFormRoom() const;
    // The server sent this room's form again: the room shows the new one,
    // after the old form and its controls went.
    void ReplaceForm(std::unique_ptr<OForm> form);

    // The views' update hint once the form was replaced.
    static constexpr std::intptr_t FormReplacedHint = 1;

private:
    RoomServices m_services;
    std::unique_ptr<OForm> m_form;
};

} // namespace vnt
