/*
 * Runs scripts through the one shared parser. Execute queues each script and drains the queue; Run
 * loads a script, reads its commands one at a time and passes the executable ones to
 * ExecuteCommand, which picks a handler by the kind of code. Client actions, target selection and
 * the description builder work on the same m_state, so a command sees the target that an earlier
 * one selected. The answer is completed first and the collected server text sent last.
 */
#include "forms/run/ScriptExecutor.h"

#include "forms/run/DescriptionBuilder.h"
#include "forms/run/TargetSelection.h"
#include "forms/script/CodeKind.h"
#include "forms/script/CommandForwarding.h"
#include "forms/script/OCommandParser.h"

namespace vnt {

// The members are built in the header's order: m_services first, because the others read it
// instead of the moved-from parameter, and m_state before m_actions, which is given it.
ScriptExecutor::ScriptExecutor(ExecutorServices services)
    : m_services(std::move(services)), m_forms{m_services.sender,
                                               m_services.prompts,
                                               *this,
                                               m_services.target,
                                               m_services.units,
                                               m_services.askSearchText},
      m_state{m_services.target, {}, {}},
      m_actions({m_state, m_services.documents, m_services.client, m_services.sender, m_services.prompts,
                 m_services.directories}) {}

ScriptExecutor::~ScriptExecutor() = default;

void ScriptExecutor::ExecuteCommands(std::string_view script) {
    Execute({std::string(script), {}, {}});
}

void ScriptExecutor::Execute(ScriptRun run) {
    m_waiting.push_back(std::move(run));
    // A nested call only queues. Running it here would make SetScript reset the parser in the
    // middle of the outer script; the outer loop below picks it up instead.
    if (m_running)
        return;
    m_running = true;
    while (!m_waiting.empty()) {
        const ScriptRun next = std::move(m_waiting.front());
        m_waiting.pop_front();
        Run(next);
    }
    m_running = false;
}

void ScriptExecutor::Run(const ScriptRun& run) {
    if (run.script.empty()) {
        if (run.complete)
            run.complete();
        return;
    }
    OCommandParser& parser = m_services.parser;
    parser.SetScript(run.script);
    DescriptionBuilder builder(m_state, m_forms, m_services.rooms, m_services.documents);
    for (;;) {
        const ParseStatus status = parser.ParseNextCommand();
        if (EndsScript(status))
            break;
        if (IsExecutable(status))
            ExecuteCommand(parser.GetCode(), builder, run);
    }
    builder.Finish();
    if (run.complete)
        run.complete();
    // The collected text is still this script's own: a script started from complete is only queued
    // while m_running is set, so nothing has reset the parser yet.
    SendCollectedCommands(parser, m_services.sender);
}

void ScriptExecutor::ExecuteCommand(std::uint16_t code, DescriptionBuilder& builder, const ScriptRun& run) {
    OCommandParser& parser = m_services.parser;
    switch (ClassifyCode(code)) {
    case CodeKind::ClientAction:
        m_actions.Execute(code, parser, run);
        break;
    case CodeKind::ServerCommand:
        parser.CollectSourceText();
        break;
    case CodeKind::TargetSelection:
        SelectTarget(code, parser, m_state.target, m_services.rooms, m_services.documents);
        break;
    case CodeKind::Block:
        builder.Block(code, parser, run);
        break;
    case CodeKind::Control:
        builder.Control(code, parser);
        break;
    case CodeKind::Attribute:
        builder.Attribute(code, parser);
        break;
    case CodeKind::Event:
        builder.Event(code, parser);
        break;
    default:
        break;
    }
}

} // namespace vnt
