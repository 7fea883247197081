// Runs the fuzz bytes as a script, with the installed vocabulary, through the
// script executor: rooms that keep their forms (shown in windows that answer
// with fixed values), documents that are absent, and a channel that accepts
// every request. Clicks every control of the rooms it built, so event scripts
// run too, then lets the rooms go.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "forms/model/CurrentTarget.h"
#include "forms/model/OForm.h"
#include "forms/run/ClientServices.h"
#include "forms/run/RoomHost.h"
#include "forms/run/ScriptExecutor.h"
#include "forms/run/TargetDocuments.h"
#include "forms/script/CommandSender.h"
#include "forms/script/OCommandParser.h"
#include "forms/script/OVocabulary.h"
#include "forms/script/WordCompare.h"
#include "platform/Directories.h"
#include "platform/Document.h"
#include "platform/Resources.h"
#include "support/ScriptedPrompts.h"

namespace {

// The request is neither kept nor passed on, so nothing leaves the process and scripts take the
// path of a successful send.
class AcceptingSender final : public vnt::CommandSender {
public:
    bool Send(const vnt::ServerRequest&) override { return true; }
};

// Keeps just the text and the list entries, both bounded, so a script that sets or adds in a loop
// cannot make a window grow without limit.
class FixedWindow final : public vnt::ControlWindow {
public:
    // A script that reads the text, lengthens it and sets it again still ends at 64 characters.
    void SetText(const std::string& value) override { m_text = value.substr(0, 64); }
    std::string GetText() const override { return m_text; }
    void SetFont(const std::string&, int) override {}
    void Show(bool) override {}
    void Enable(bool) override {}
    void SetFocus() override {}
    // Entries after the sixteenth are dropped without a sign to the caller.
    void AddEntry(const vnt::ListEntry& entry) override {
        if (m_entries.size() < 16)
            m_entries.push_back(entry);
    }
    // The first entry added counts as the selected one; an empty list has no selection.
    std::optional<vnt::ListEntry> SelectedEntry() const override {
        if (m_entries.empty())
            return std::nullopt;
        return m_entries.front();
    }
    void Clear() override { m_entries.clear(); }
    void SetCheck(int) override {}
    // Stays 1 whatever SetCheck was given.
    int GetCheck() const override { return 1; }
    void ShowItem(std::uint32_t) override {}

private:
    // Digits, so a field no script has set yet still reads as a number.
    std::string m_text = "12";
    std::vector<vnt::ListEntry> m_entries;
};

class FixedParent final : public vnt::ControlParent {
public:
    std::unique_ptr<vnt::ControlWindow> CreateControlWindow(vnt::OFormControl&) override {
        return std::make_unique<FixedWindow>();
    }
};

// Owns its form. CloseRoom does nothing, so the room stays in the list and pointers to it remain
// valid until the fuzz entry point clears the rooms.
class Room final : public vnt::CDocument, public vnt::RoomDocument {
public:
    explicit Room(std::unique_ptr<vnt::OForm> owned) : form(std::move(owned)) {}
    vnt::OForm* Form() override { return form.get(); }
    void CloseRoom() override {}
    std::unique_ptr<vnt::OForm> form;
};

// Rooms are held by pointer, so growing the vector does not move those already handed out.
class Rooms final : public vnt::RoomHost {
public:
    vnt::CDocument* OpenRoom(std::unique_ptr<vnt::OForm> form) override {
        // A ninth form is destroyed on return and the caller gets null. This also bounds the
        // clicking loop, whose event scripts may open rooms.
        if (rooms.size() >= 8)
            return nullptr;
        rooms.push_back(std::make_unique<Room>(std::move(form)));
        // The parent can be a local because the windows it creates keep no reference to it.
        FixedParent parent;
        rooms.back()->form->CreateControls(parent);
        return rooms.back().get();
    }
    // When several rooms share a name, the one opened first is found.
    vnt::CDocument* FindRoomByName(std::string_view name) override {
        for (const auto& room : rooms)
            if (vnt::EqualsNoCase(room->form->Name(), name))
                return room.get();
        return nullptr;
    }
    vnt::CDocument* FindMainFormRoom() override { return FindRoomByName("MAIN_FORM"); }
    std::vector<std::unique_ptr<Room>> rooms;
};

// Prefers the installed vocab.dat and falls back to ten built-in words when that yields none. The
// same input can therefore run differently on machines with and without the file.
vnt::OVocabulary LoadVocabulary() {
    vnt::OVocabulary vocabulary = vnt::OVocabulary::LoadFile(vnt::DataDirectory() / "vocab.dat").vocabulary;
    if (!vocabulary.Empty())
        return vocabulary;
    return vnt::OVocabulary({{"BEGINFORM", 21000, 3, 0},
                             {"CTLTEXT", 5003, 2, 0},
                             {"EDITFIELD", 20014, 1, 0},
                             {"ENDFORM", 21001, 0, 0},
                             {"GO", 300, 1, 0},
                             {"MSGBOX", 5017, 1, 0},
                             {"ONCLICK", 23001, 1, 0},
                             {"PUSHBUTTON", 20000, 1, 0},
                             {"SETTEXT", 10004, 1, 0},
                             {"YES", 30011, 0, 0}});
}

// The random suffix gives each process its own folders, which are created before the Directories
// object is built on them.
vnt::Directories FuzzDirectories() {
    std::random_device random;
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("vnt-fuzz-execute-" + std::to_string(random()));
    std::filesystem::create_directories(root / "windows");
    std::filesystem::create_directories(root / "client");
    return vnt::Directories(root / "windows", root / "client", "vnt");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Vocabulary and directories are made on the first input and shared by all later ones; the
    // remaining objects are new for each input.
    static const vnt::OVocabulary vocabulary = LoadVocabulary();
    static const vnt::Directories directories = FuzzDirectories();
    vnt::OCommandParser parser(vocabulary);
    AcceptingSender sender;
    vnt::ScriptedPrompts prompts;
    vnt::TargetDocuments documents;
    vnt::ClientServices client;
    Rooms rooms;
    vnt::CurrentTarget target;
    {
        // The executor sits in an inner block, so the objects it is given outlive it.
        vnt::ScriptExecutor executor(
            {parser, sender, prompts, &rooms, target, documents, client, directories, {8, 16}, [] {
                 return std::optional<std::string>("x");
             }});
        std::map<std::uint8_t, std::string> blocks{
            {3, "testo"}, {6, "descrizione"}, {7, "regole"}, {8, "patti"}};
        // The script is built with its length, so zero bytes in the input reach the parser. The
        // text blocks are the same for every input.
        executor.Execute({std::string(reinterpret_cast<const char*>(data), size), blocks, [] {}});
        // The size is read again on each turn, so rooms opened by a click are clicked as well.
        for (std::size_t r = 0; r < rooms.rooms.size(); ++r) {
            Room& room = *rooms.rooms[r];
            // Taken once before the clicks, so controls an event script might add to this room do
            // not lengthen the loop.
            const std::size_t count = room.form->Controls().size();
            // The command value has the notification in its high half and the control id, counted
            // from 5000, in its low half: notification 1 for the third control is 65536 + 5002 =
            // 70538. With 8 rooms, 64 controls and 3 notifications, one input sends at most 1536
            // commands.
            for (std::size_t c = 0; c < count && c < 64; ++c)
                for (std::uint32_t notification : {0u, 1u, 2u})
                    room.form->RouteCommand(room, (notification << 16) | static_cast<std::uint32_t>(5000 + c),
                                            0);
        }
        // Frees the forms while the executor and the target still exist. Left to the end of the
        // function, they would outlive both, as target is declared after rooms and is destroyed
        // first.
        rooms.rooms.clear();
    }
    return 0;
}
