#pragma once

#include <cstdint>
#include <string>

#include "forms/run/FormActions.h"
#include "forms/model/TargetKind.h"

namespace vnt {

class ClientServices;
class Directories;
class Prompts;
struct InterpreterState;
struct ScriptRun;

// What the client actions reach; every member outlives the dispatcher.
struct ActionServices {
    InterpreterState& state;
    TargetDocuments& documents;
    ClientServices& client;
    CommandSender& sender;
    Prompts& prompts;
    const Directories& directories;
};

// Codes 5000-7999: the client actions. Actions for a target kind do nothing
// while the target is of another kind or missing; documents are reached
// through the target or GetDocumentOf; codes the client does not know show
// the "not supported" message.
class ClientActions {
public:
    explicit ClientActions(ActionServices services);

    void Execute(std::uint16_t code, const OCommandParser& parser, const ScriptRun& run);

private:
    void AddEntry(const OCommandParser& parser);
    void ShowMessage(const std::string& text);
    template <typename Operations> Operations* TargetAs(TargetKind kind) const;
    template <typename Operations> Operations* DocumentOf(TargetKind kind) const;

    ActionServices m_services;
    FormActions m_formActions;
};

} // namespace vnt
