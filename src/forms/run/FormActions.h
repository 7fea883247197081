#pragma once

#include <cstdint>

namespace vnt {

class CommandSender;
class CurrentTarget;
class DownloadDocument;
class OCommandParser;
class OForm;
class OFormControl;
class TargetDocuments;

// The client actions that address the target room's form: control
// operations on the named control (text 0), the queries, the mapping and
// the submissions built from the form's values. Each does nothing unless
// the target is a room with a form. Handles codes it knows and says so.
class FormActions {
public:
    FormActions(CurrentTarget& target, TargetDocuments& documents, CommandSender& sender)
        : m_target(target), m_documents(documents), m_sender(sender) {}

    // False when the code is not one of the form actions.
    bool Execute(std::uint16_t code, const OCommandParser& parser);

private:
    OForm* TargetForm() const;
    bool ControlOperation(std::uint16_t code, OForm& form, OFormControl& control,
                          const OCommandParser& parser);
    void Query(std::uint16_t code, OForm& form, const OCommandParser& parser);
    void MapTo(OFormControl& control, const OCommandParser& parser);
    void Submit(std::uint16_t code, OForm& form, const OCommandParser& parser);
    void SendValue(const char* prefix, int nameCode, OFormControl& control);

    CurrentTarget& m_target;
    TargetDocuments& m_documents;
    CommandSender& m_sender;
};

} // namespace vnt
