/*
 * Runs the scripts stored in the database and the scripts the server builds through the client's
 * parser, and fails on a command that does not read complete. Check is the core: it walks a
 * script, descends into the event scripts held in command arguments, and returns the server
 * commands found on the way. One test sends those commands back as requests, so a screen cannot
 * offer something the server refuses with a message. The last test works on the server's own
 * command parser instead and looks at button heights.
 */
#include "ContentFixture.h"
#include "core/CommandText.h"

#include "forms/script/Codes.h"
#include "forms/script/OCommandParser.h"
#include "forms/script/OVocabulary.h"

#include <filesystem>
#include <optional>
#include <set>

namespace {

using content_test::Contains;

// Reads every script the server sends with the client's own parser and the
// installed vocabulary, the way the client will.
class ContentScriptsTest : public content_test::ContentFixture {
protected:
    // A constructor cannot use the fatal ASSERT macros, so a missing or damaged vocabulary is
    // recorded as a failure here and the test body still runs.
    ContentScriptsTest() {
        auto load = vnt::OVocabulary::LoadFile(std::filesystem::path(VNT_SOURCE_DIR) / "data" / "vocab.dat");
        EXPECT_TRUE(load.fileFound);
        EXPECT_FALSE(load.damage.has_value());
        m_vocabulary = std::move(load.vocabulary);
    }

    // Every command must read complete, event scripts included; returns the
    // server commands' source texts, which the client would send back.
    std::vector<std::string> Check(const std::string& script, const std::string& where) {
        SCOPED_TRACE(where);
        EXPECT_LE(script.size(), vnt::OCommandParser::MaxScriptLength);
        std::vector<std::string> serverCommands;
        vnt::OCommandParser parser(m_vocabulary);
        parser.SetScript(script);
        // The bound ends the loop even if the parser stops advancing, so a faulty script cannot
        // hang the test.
        for (std::size_t bound = 0; bound <= script.size() + 2; ++bound) {
            const vnt::ParseStatus status = parser.ParseNextCommand();
            if (status == vnt::ParseStatus::End)
                break;
            const auto code = parser.GetCode();
            const std::string source(parser.GetCommandSourceText());
            // Tab stops take as many numbers as the list has columns.
            const bool variableCount = status == vnt::ParseStatus::WrongArgumentCount && code == 10028;
            EXPECT_TRUE(status == vnt::ParseStatus::Complete || variableCount)
                << "status " << static_cast<int>(status) << " at: " << source;
            // Reading stops at a command that cannot be executed; what was collected before it is
            // still returned.
            if (!vnt::IsExecutable(status))
                break;
            for (std::size_t k = 0; k < parser.GetArgumentCount(); ++k)
                EXPECT_LE(parser.GetText(k).size(), vnt::OCommandParser::MaxTokenLength) << source;
            // Even codes in this range are gathered as control kinds and odd ones are passed over.
            // Nested scripts add to the same set.
            if (code >= 20000 && code <= 20998 && code % 2 == 0)
                m_controlCodes.insert(code);
            if (code >= vnt::codes::ServerCommandFirst && code <= vnt::codes::ServerCommandLast)
                serverCommands.push_back(source);
            const bool eventScript =
                (code >= 23001 && code <= 23003) || code == 5019 || code == 5029 || code == 5030;
            if (eventScript) {
                // Codes from 23001 to 23003 carry their script in the first argument, the 50xx
                // ones in the second. The text is copied, and the nested call has a parser of its
                // own, so this one keeps its place.
                const std::string inner = parser.GetText(code >= 23000 ? 0 : 1);
                auto nested = Check(inner, where + " / " + inner);
                serverCommands.insert(serverCommands.end(), nested.begin(), nested.end());
            }
        }
        return serverCommands;
    }

    vnt::OVocabulary m_vocabulary;
    // Filled by Check across calls. GoogleTest builds a new fixture for each test, so the set
    // starts empty every time.
    std::set<std::uint16_t> m_controlCodes;
};

TEST_F(ContentScriptsTest, EverySeededScreenReadsWithoutUnknownWordsAndItsRequestsAreServed) {
    auto screens = m_store.Database().Prepare("SELECT name, script FROM screens ORDER BY number");
    std::vector<std::pair<std::string, std::string>> requests;
    std::size_t count = 0;
    while (screens.Step()) {
        ++count;
        // Commands are gathered with their screen's name and sent after the query has been read to
        // its end.
        for (auto& command : Check(screens.Text(1), screens.Text(0)))
            requests.emplace_back(screens.Text(0), std::move(command));
    }
    EXPECT_EQ(count, 15u);
    ASSERT_FALSE(requests.empty());
    for (const auto& [screen, command] : requests) {
        SCOPED_TRACE(screen + ": " + command);
        const auto answer = Ask(command);
        ASSERT_TRUE(answer.script.has_value());
        // Refusals arrive as a MSGBOX script, as for an unknown service, so its absence shows that
        // the request was served.
        EXPECT_FALSE(Contains(*answer.script, "MSGBOX")) << *answer.script;
    }
    // The sixteen control kinds, each used by some screen.
    EXPECT_EQ(m_controlCodes,
              (std::set<std::uint16_t>{20000, 20002, 20004, 20006, 20008, 20010, 20012, 20014, 20016, 20018,
                                       20020, 20022, 20024, 20030, 20032, 20034}));
}

TEST_F(ContentScriptsTest, EveryAnswerTheServerBuildsReadsComplete) {
    // Texts with quotes, tabs and line breaks in the content must not break a script.
    m_store.Database().Execute("UPDATE documents SET title = 'Il \"vero\" titolo' || char(10) || 'a capo'"
                               " WHERE number = 612;"
                               "UPDATE entries SET body = '' WHERE id = 7002;");
    // Requests that end in a refusal, such as GO PALESTRA, belong here too: the message script has
    // to read complete as well.
    const std::string requests[] = {
        "GO MAIN_FORM\nRETRIEVEMAIL\n",
        "EXPLRETRIEVE 0",
        "EXPLRETRIEVE 9001",
        "GO PALESTRA",
        "GETITEM 501",
        "GETITEM 2011",
        "GETITEMCONTROL \"CINEMA\" \"TESTATA\" 2007",
        "FILLSQL CINEMA PROGRAMMA \"SELECT titolo, sala, orario FROM programmazione WHERE citta = 'Roma'\"",
        "FILLSQL MUSICA CLASSIFICA \"SELECT posizione, titolo, artista FROM classifica WHERE genere = "
        "'Rock'\"",
        "FILLFT INFORMATICA GLOSSARIO \"memoria\"",
        "MAPTO \"Firenze\" DESTINAZIONI",
        "MAPTO \"Napoli\" DESTINAZIONI",
        "GO VETRINA",
        "GO SCARICAMENTI",
        "GO BACHECA",
    };
    for (const std::string& request : requests) {
        const auto answer = Ask(request);
        Check(Script(answer), request);
    }
    std::string records = "\x38\x04";
    // 7002 is 0x1B5A, stored low byte first as 5A 1B 00 00. The explicit length is needed because
    // a plain C string would end at the first zero byte. Entry 7002 is the one whose body was
    // emptied above.
    records += std::string("\x00\x5A\x1B\x00\x00", 5); // int 7002
    const auto detail = Ask("DETAILFORM 1700", {{records, 11}});
    Check(Script(detail), "DETAILFORM");
    EXPECT_TRUE(Contains(Script(detail), "SETTEXT \" \"")) << "an empty text is written as a blank";
    // The stored title has quotes and a line break. In the script the quotes are doubled and the
    // break has become a blank.
    EXPECT_TRUE(Contains(Script(Ask("MAPTO \"Firenze\" DESTINAZIONI")), "\"Il \"\"vero\"\" titolo a capo\""));
}

} // namespace

namespace {

// A picture button shows its 24-pixel bitmap above its caption: with both, a
// button under 32 dialog units high draws one over the other.
TEST_F(ContentScriptsTest, PictureButtonsWithCaptionsLeaveRoomForBoth) {
    auto screens = m_store.Database().Prepare("SELECT name, script FROM screens");
    int buttons = 0;
    while (screens.Step()) {
        const std::string name = screens.Text(0);
        bool inButton = false;
        std::optional<unsigned long long> height;
        bool captioned = false;
        // A small state machine: PICBUTTON clears what is known, SETPOS and SETTEXT fill it in,
        // and ENDPICBUTTON judges it. Commands outside a button are ignored.
        for (const auto& call : vntd::CommandCall::ParseAll(screens.Text(1))) {
            if (call.keyword == "PICBUTTON") {
                inButton = true;
                height.reset();
                captioned = false;
            } else if (inButton && call.keyword == "SETPOS") {
                // The fourth argument is the height. If it is absent, value_or(0) below makes a
                // captioned button fail instead of slipping through.
                height = call.Number(3);
            } else if (inButton && call.keyword == "SETTEXT") {
                captioned = !call.Text(0).empty();
            } else if (call.keyword == "ENDPICBUTTON") {
                inButton = false;
                ++buttons;
                if (captioned)
                    EXPECT_GE(height.value_or(0), 32u) << name;
            }
        }
    }
    // Guards against a test that passes because no button was found.
    EXPECT_GE(buttons, 3);
}

} // namespace
