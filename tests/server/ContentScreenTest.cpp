/*
 * Asks for screens by number, name and alias and checks the form scripts that come back, the
 * visits recorded in the database and the messages for services that do not exist. The requests go
 * through the fixture's Ask, and Script gives the reply text that is compared. ENDVISIT is the
 * special case: it closes a visit and sends no frame back, yet must leave the session idle and its
 * handle usable.
 */
#include "ContentFixture.h"

namespace {

using content_test::Contains;

class ContentScreenTest : public content_test::ContentFixture {};

TEST_F(ContentScreenTest, StartUpScriptGetsTheMainFormWithThePrimaryServices) {
    const auto answer = Ask("GO MAIN_FORM\nRETRIEVEMAIL\n");
    const std::string script = Script(answer);
    EXPECT_EQ(script.rfind("BEGINFORM \"MAIN_FORM\" \"Pagina principale\" 1000\n", 0), 0u);
    EXPECT_TRUE(Contains(script, "\nENDFORM\n"));
    // The lists of the primary services window come after the form, for target kind 5.
    const auto select = script.find("\nSELMAINFORM\n");
    // Fatal on purpose: with select at npos, the order check below would pass for whatever
    // position ENDFORM has. It also rules out an empty script before back() is called.
    ASSERT_NE(select, std::string::npos);
    EXPECT_LT(script.find("\nENDFORM\n"), select);
    EXPECT_TRUE(Contains(
        script, "ADDENTRY \"SERVICES\" \"Cinema: la programmazione nelle sale\" 1700 101 \"CINEMA\"\n"));
    EXPECT_TRUE(Contains(
        script, "ADDENTRY \"NWS\" \"Manutenzione programmata domenica notte\" 503 126 \"ANNUNCIO\"\n"));
    EXPECT_EQ(script.back(), '\n');
    EXPECT_TRUE(Contains(script, "novit\xE0")) << "texts travel as CP1252";
}

TEST_F(ContentScreenTest, GoFindsAScreenByNumberByNameInAnyCaseAndByAlias) {
    for (const char* request : {"GO 1700", "GO cinema", "GO \"Cinema\"", "goto FILM", "GOTO \"film\""}) {
        SCOPED_TRACE(request);
        const std::string script = Script(Ask(request));
        // rfind with position 0 looks at the start of the text alone, so this is a "starts with"
        // test.
        EXPECT_EQ(script.rfind("BEGINFORM \"CINEMA\" \"Cinema\" 1700\n", 0), 0u);
        EXPECT_FALSE(Contains(script, "SELMAINFORM")) << "only the main form carries the primary services";
    }
    // The five requests above each leave a visit under the screen's number, whichever spelling was
    // used to reach it.
    EXPECT_EQ(Count("SELECT count(*) FROM visits WHERE screen = 1700 AND session = 7 AND user = 'demo'"), 5);
}

TEST_F(ContentScreenTest, GotoTakesTheRestOfTheLineAsTheServiceName) {
    // "Vai a..." sends the name unquoted, blanks and all.
    for (const char* request : {"goto TEMPO LIBERO", "goto tempo libero\r", "GOTO \"TEMPO LIBERO\""}) {
        SCOPED_TRACE(request);
        EXPECT_EQ(Script(Ask(request)).rfind("BEGINFORM \"HOBBY\"", 0), 0u);
    }
}

TEST_F(ContentScreenTest, AnUnknownServiceGetsAnItalianMessageNamingIt) {
    struct Row {
        const char* request;
        std::string expected;
    };
    // Quotes are doubled inside a script argument. The name Sala "giochi" therefore ends in four:
    // two for its own closing quote and two for the quote the message puts around the name.
    const Row rows[] = {
        {"GO PALESTRA",
         "MSGBOX \"Il servizio \"\"PALESTRA\"\" non esiste o non \xE8 al momento disponibile.\"\n"},
        {"goto \"Sala \"\"giochi\"\"\"", "MSGBOX \"Il servizio \"\"Sala \"\"giochi\"\"\"\" non esiste o non "
                                         "\xE8 al momento disponibile.\"\n"},
        {"GO 4242", "MSGBOX \"Il servizio \"\"4242\"\" non esiste o non \xE8 al momento disponibile.\"\n"},
        {"GO", "MSGBOX \"Indica il nome del servizio che vuoi raggiungere.\"\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.request);
        EXPECT_EQ(Script(Ask(row.request)), row.expected);
    }
}

TEST_F(ContentScreenTest, EndVisitIsAnsweredWithNothingAndClosesTheVisit) {
    Ask("GO EDICOLA");
    const auto answer = Ask("ENDVISIT 1600", {}, 5);
    EXPECT_EQ(answer.frameCount, 0u) << "the client freed the handle when it sent the request";
    EXPECT_EQ(Count("SELECT count(*) FROM visits WHERE screen = 1600 AND ended_at IS NOT NULL"), 1);
    // The second goodbye of the same room finds no open visit; still no answer.
    EXPECT_EQ(Ask("ENDVISIT 1600", {}, 5).frameCount, 0u);
    // With no answer frame there is no acknowledgement to wait for, so the request must not linger
    // in the session.
    EXPECT_TRUE(m_session->Idle());
    // Later requests under the same handle are answered as usual.
    EXPECT_TRUE(Script(Ask("GO 1600", {}, 5)).rfind("BEGINFORM \"EDICOLA\"", 0) == 0);
}

TEST_F(ContentScreenTest, EndVisitWithAnUnknownCommandStillCompletesTheRequest) {
    // The silence belongs to ENDVISIT alone. A second command in the same request gets its normal
    // answer, here the notice for an unknown command.
    const auto answer = Ask("ENDVISIT 1600\nSCONOSCIUTO 1\n");
    EXPECT_EQ(answer.data.at(0), "Comando non disponibile: SCONOSCIUTO");
}

} // namespace
