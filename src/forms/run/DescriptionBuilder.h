#pragma once

#include <cstdint>

namespace vnt {

class OCommandParser;
class OFormControl;
class RoomHost;
class TargetDocuments;
struct FormServices;
struct InterpreterState;
struct ScriptRun;

// The description blocks, controls, attributes and event scripts of one
// script run. A form block's form is handed to a new room when the block
// ends (at its odd code, at the next block's start or at the end of the
// script); a forum record to a new forum; the mailbox and download blocks
// open their windows. The opened document becomes the target.
class DescriptionBuilder {
public:
    DescriptionBuilder(InterpreterState& state, FormServices& forms, RoomHost* rooms,
                       TargetDocuments& documents)
        : m_state(state), m_forms(forms), m_rooms(rooms), m_documents(documents) {}

    // Codes 21000-21999 of the command just parsed.
    void Block(std::uint16_t code, const OCommandParser& parser, const ScriptRun& run);
    // Codes 20000-20999.
    void Control(std::uint16_t code, const OCommandParser& parser);
    // Codes 10000-14999.
    void Attribute(std::uint16_t code, const OCommandParser& parser);
    // Codes 23000-23999.
    void Event(std::uint16_t code, const OCommandParser& parser);
    // Ends the open block, if any.
    void Finish();

    bool BlockOpen() const { return m_blockOpen; }

private:
    void StartBlock(std::uint16_t code, const OCommandParser& parser, const ScriptRun& run);
    void EndBlock();

    InterpreterState& m_state;
    FormServices& m_forms;
    RoomHost* m_rooms;
    TargetDocuments& m_documents;
    bool m_blockOpen = false;
    std::uint16_t m_blockCode = 0;
    OFormControl* m_control = nullptr;
    bool m_controlOpen = false;
};

} // namespace vnt
