/*
 * Checks which parts of a script go on to the server, and when. A small loop plays the executor:
 * it parses one command at a time, has the parser collect the source text of server commands,
 * records actions and selections, and hands the collected text to SendCollectedCommands once
 * parsing has ended. The loop and the recording sender write to one event list, so a test can
 * compare the order of actions and requests as well as the text sent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestVocabulary.h"
#include "forms/script/CodeKind.h"
#include "forms/script/CommandForwarding.h"
#include "forms/script/CommandSender.h"
#include "forms/script/OCommandParser.h"

namespace vnt {
namespace {

// Records what the script did, in order: actions as "action <code>",
// selections as "select <code>", requests as "request <text>".
class RecordingSender : public CommandSender {
public:
    explicit RecordingSender(std::vector<std::string>& events) : m_events(events) {}
    // The request is stored before the accept flag is returned, so a refused request still shows
    // up in the list.
    bool Send(const ServerRequest& request) override {
        requests.push_back(request);
        m_events.push_back("request " + request.command);
        return accept;
    }

    std::vector<ServerRequest> requests;
    bool accept = true;

private:
    std::vector<std::string>& m_events;
};

// Runs a script the way the executor does for the ranges forwarding cares
// about: server commands are collected, the rest is recorded, and the
// collected text is sent after the last command.
class ForwardingTest : public testing::Test {
protected:
    bool Run(std::string_view script) {
        m_parser.SetScript(script);
        // The bound ends the loop if the parser stops advancing, which gives a failed test instead
        // of a hang. For "GO A" it allows seven calls, more than four characters can need.
        for (std::size_t bound = 0; bound <= script.size() + 2; ++bound) {
            const ParseStatus status = m_parser.ParseNextCommand();
            if (EndsScript(status)) {
                break;
            }
            // Unknown words and overflowed commands are passed over. A command short of arguments
            // still counts as executable, which is why GETMAIL without its number is forwarded.
            if (!IsExecutable(status)) {
                continue;
            }
            switch (ClassifyCode(m_parser.GetCode())) {
            case CodeKind::ServerCommand:
                // Has to run before the next parse call, since it takes the text of the command
                // just read together with the separators behind it.
                m_parser.CollectSourceText();
                break;
            case CodeKind::ClientAction:
                m_events.push_back("action " + std::to_string(m_parser.GetCode()));
                break;
            case CodeKind::TargetSelection:
                m_events.push_back("select " + std::to_string(m_parser.GetCode()));
                break;
            default:
                break;
            }
        }
        return SendCollectedCommands(m_parser, m_sender);
    }

    OVocabulary m_vocabulary = test::SmallVocabulary();
    OCommandParser m_parser{m_vocabulary};
    std::vector<std::string> m_events;
    RecordingSender m_sender{m_events};
};

struct ForwardCase {
    const char* name;
    std::string script;
    std::string forwarded; // empty: no request
};

void PrintTo(const ForwardCase& row, std::ostream* out) {
    *out << row.name;
}

class ForwardingRows : public ForwardingTest, public testing::WithParamInterface<ForwardCase> {};

TEST_P(ForwardingRows, ForwardsTheSourceTextAsWritten) {
    const bool sent = Run(GetParam().script);
    if (GetParam().forwarded.empty()) {
        EXPECT_FALSE(sent);
        EXPECT_TRUE(m_sender.requests.empty());
        return;
    }
    EXPECT_TRUE(sent);
    ASSERT_EQ(m_sender.requests.size(), 1u);
    EXPECT_EQ(m_sender.requests[0].command, GetParam().forwarded);
}

// In "GO  A \n\nSHOW x" the double space, the blank and both line feeds belong to GO and are sent
// with it. In the last row YES stops the script, so GO B is never reached, yet the text collected
// before it is still sent.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ForwardingRows,
    testing::Values(
        ForwardCase{"quoted_go_forwarded_as_written", "GO \"CINEMA\"", "GO \"CINEMA\""},
        ForwardCase{"separators_and_line_feed_follow_the_command", "GO  A \n\nSHOW x", "GO  A \n\n"},
        ForwardCase{"start_up_script", "GO MAIN_FORM\nRETRIEVEMAIL\n", "GO MAIN_FORM\nRETRIEVEMAIL\n"},
        ForwardCase{"dropped_argument_travels_with_its_command", "ONE x y", "ONE x y"},
        ForwardCase{"doubled_quotes_stay_doubled", "GO \"a \"\"b\"\"\"\n", "GO \"a \"\"b\"\"\"\n"},
        ForwardCase{"command_with_missing_argument_still_forwarded", "GETMAIL\nSHOW x", "GETMAIL\n"},
        ForwardCase{"actions_only_send_nothing", "SHOW a\nSELEXPLORER\n", ""},
        ForwardCase{"unknown_words_send_nothing", "FOO bar", ""},
        ForwardCase{"skipped_overflow_sends_nothing",
                    "BIG 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21", ""},
        ForwardCase{"script_stopped_by_option_word_sends_what_came_before", "GO A junk\nYES\nGO B",
                    "GO A junk\n"}));

// The action comes first in the list although GO A stands before it in the script, because the
// request leaves only after the loop.
TEST_F(ForwardingTest, ThreeServerCommandsAndOneActionSendOneRequestAfterTheAction) {
    ASSERT_TRUE(Run("GO A\nSHOW hello\nGETMAIL 3\nRETRIEVEMAIL\n"));
    EXPECT_EQ(m_events, (std::vector<std::string>{"action 5017", "request GO A\nGETMAIL 3\nRETRIEVEMAIL\n"}));
}

// The script executor's test expects the same code 19 and priority 4, so the two have to change
// together.
TEST_F(ForwardingTest, CollectedRequestIsTheInterpretersUncheckedRequest) {
    ASSERT_TRUE(Run("GO A"));
    const ServerRequest& request = m_sender.requests.at(0);
    EXPECT_EQ(request.name.code, 19);
    EXPECT_EQ(request.name.priority, 4u);
    EXPECT_FALSE(request.name.checked);
    EXPECT_TRUE(request.waitsForAnswer);
    EXPECT_TRUE(request.data.empty());
    EXPECT_FALSE(request.notifyMessage.has_value());
}

TEST_F(ForwardingTest, RefusedRequestIsReportedAsNotSent) {
    m_sender.accept = false;
    EXPECT_FALSE(Run("GO A"));
    EXPECT_EQ(m_sender.requests.size(), 1u);
}

// Uses the installed vocabulary in place of the small one, and therefore a parser of its own.
TEST_F(ForwardingTest, NavigatorScriptSelectsThenForwardsTheRetrieve) {
    const VocabularyLoad load = OVocabulary::LoadFile(test::InstalledVocabularyPath());
    ASSERT_FALSE(load.damage.has_value());
    OCommandParser parser(load.vocabulary);
    parser.SetScript("SELEXPLORER EXPLRETRIEVE 0");
    ASSERT_EQ(parser.ParseNextCommand(), ParseStatus::Complete);
    EXPECT_EQ(ClassifyCode(parser.GetCode()), CodeKind::TargetSelection);
    ASSERT_EQ(parser.ParseNextCommand(), ParseStatus::Complete);
    EXPECT_EQ(ClassifyCode(parser.GetCode()), CodeKind::ServerCommand);
    parser.CollectSourceText();
    EXPECT_EQ(parser.ParseNextCommand(), ParseStatus::End);
    EXPECT_EQ(parser.GetCollectedText(), "EXPLRETRIEVE 0");
}

} // namespace
} // namespace vnt
