#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "forms/model/FormServices.h"
#include "forms/model/ScriptRunner.h"
#include "forms/run/ClientActions.h"
#include "forms/run/InterpreterState.h"
#include "forms/run/ScriptRun.h"

namespace vnt {

class ClientServices;
class DescriptionBuilder;
class CommandSender;
class Directories;
class OCommandParser;
class Prompts;
class RoomHost;
class TargetDocuments;

// What the executor works with; every member outlives it. rooms may be null
// (a build without rooms: form blocks then build forms that no window takes).
struct ExecutorServices {
    OCommandParser& parser;
    CommandSender& sender;
    Prompts& prompts;
    RoomHost* rooms;
    CurrentTarget& target;
    TargetDocuments& documents;
    ClientServices& client;
    const Directories& directories;
    DialogUnitsSource units;
    std::function<std::optional<std::string>()> askSearchText;
};

// Runs every script of the client, command by command, on the one parser:
// client actions, target selection, description blocks and controls run as
// they are read; server commands are collected and sent as one request once
// the script has ended, after its answer's request was completed. A script
// arriving while another runs (from a modal dialog's message loop) waits
// and runs when the first has ended.
class ScriptExecutor final : public ScriptRunner {
public:
    explicit ScriptExecutor(ExecutorServices services);
    ~ScriptExecutor() override;
    ScriptExecutor(const ScriptExecutor&) = delete;
    ScriptExecutor& operator=(const ScriptExecutor&) = delete;

    // A client script.
    void ExecuteCommands(std::string_view script) override;
    // Any script with its origin. An empty script runs nothing but still
    // completes its answer, so the request's handle is given back.
    void Execute(ScriptRun run);

    InterpreterState& State() { return m_state; }
    FormServices& Forms() { return m_forms; }
    bool Running() const { return m_running; }
    std::size_t WaitingScripts() const { return m_waiting.size(); }

private:
    void Run(const ScriptRun& run);
    void ExecuteCommand(std::uint16_t code, DescriptionBuilder& builder, const ScriptRun& run);

    ExecutorServices m_services;
    FormServices m_forms;
    InterpreterState m_state;
    ClientActions m_actions;
    std::deque<ScriptRun> m_waiting;
    bool m_running = false;
};

} // namespace vnt
