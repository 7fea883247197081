/*
 * Runs a script at once: the parser steps through it, the source text of server commands is
 * collected, and the collection goes to the given sender after the last step, while commands of
 * other kinds are passed over.
 */
#pragma once

#include <cstddef>
#include <string_view>

#include "TestVocabulary.h"
#include "forms/script/CodeKind.h"
#include "forms/script/CommandForwarding.h"
#include "forms/script/CommandSender.h"
#include "forms/script/OCommandParser.h"
#include "forms/script/OVocabulary.h"
#include "forms/model/ScriptRunner.h"

namespace vnt::test {

// Runs client scripts with the installed vocabulary the way the executor
// treats server commands: collected, then sent as one request.
class ForwardingScripts final : public ScriptRunner {
public:
    explicit ForwardingScripts(CommandSender& sender) : m_sender(sender) {}
    void ExecuteCommands(std::string_view script) override {
        m_parser.SetScript(script);
        // The bound ends the loop even if the parser never reports the end: a script of 10
        // characters gets at most 13 steps.
        for (std::size_t bound = 0; bound <= script.size() + 2; ++bound) {
            const ParseStatus status = m_parser.ParseNextCommand();
            if (EndsScript(status))
                break;
            if (IsExecutable(status) && ClassifyCode(m_parser.GetCode()) == CodeKind::ServerCommand)
                m_parser.CollectSourceText();
        }
        SendCollectedCommands(m_parser, m_sender);
    }

private:
    CommandSender& m_sender;
    // Declared before the parser, which is constructed from it.
    OVocabulary m_vocabulary = OVocabulary::LoadFile(InstalledVocabularyPath()).vocabulary;
    OCommandParser m_parser{m_vocabulary};
};

} // namespace vnt::test
