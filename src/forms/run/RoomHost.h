#pragma once

#include <memory>
#include <string_view>

namespace vnt {

class CDocument;
class OForm;

// What the interpreter asks of a room document: the form it shows, and to
// close its window. Close only asks for it (a posted close request): the room
// goes away after the running script, never under it.
class RoomDocument {
public:
    virtual ~RoomDocument() = default;
    virtual OForm* Form() = 0;
    virtual void CloseRoom() = 0;
};

// The rooms of the application: a form block's end hands its form to the next
// room document, and scripts find rooms by their form's name. Room documents
// implement RoomDocument.
class RoomHost {
public:
    virtual ~RoomHost() = default;
    // Opens a new visible room that takes the form; the room, or null when
    // none could be opened (the form is then destroyed).
    virtual CDocument* OpenRoom(std::unique_ptr<OForm> form) = 0;
    // The first room whose form has that name (without regard to the case of A to Z).
    virtual CDocument* FindRoomByName(std::string_view formName) = 0;
    // The room of the form "MAIN_FORM".
    virtual CDocument* FindMainFormRoom() = 0;
};

} // namespace vnt
