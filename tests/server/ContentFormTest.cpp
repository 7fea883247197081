/*
 * Exercises the commands that forms send: filling lists from a query, storing submitted values,
 * opening a detail card and opening a document for a chosen value. Each request goes through the
 * fixture's Ask, and the returned script is compared with the lines the client would run. Query
 * texts must match a template the server knows, and only the value inside is the user's. Form
 * values travel in a data block as typed records without names, so their order decides which field
 * they fill. Refused input is checked twice, by its answer and by the rows left in the database.
 */
#include "ContentFixture.h"
#include "core/CommandText.h"

#include <cstring>

namespace {

using content_test::Contains;

class ContentFormTest : public content_test::ContentFixture {
protected:
    // One total over four content tables, taken before and after a request to show that it changed
    // nothing.
    std::int64_t ContentRows() {
        return Count("SELECT (SELECT count(*) FROM screens) + (SELECT count(*) FROM entries) +"
                     " (SELECT count(*) FROM queries) + (SELECT count(*) FROM items)");
    }
};

// The query up to its value. Tests append a quoted literal, since the whole text has to match the
// server's template.
constexpr const char* CinemaQuery = "SELECT titolo, sala, orario FROM programmazione WHERE citta = ";

TEST_F(ContentFormTest, FillSqlOfAKnownFormBindsTheUsersValue) {
    const std::string script =
        Script(Ask(std::string("FILLSQL CINEMA PROGRAMMA \"") + CinemaQuery + "'roma'\" "));
    // The room is selected and the list cleared before the entries are added, so a repeated search
    // replaces the old rows. A tab inside the entry text parts the title from the cinema and its
    // times.
    EXPECT_EQ(script,
              "SELROOM \"CINEMA\"\n"
              "CTLCLEAR \"PROGRAMMA\"\n"
              "ADDENTRY \"PROGRAMMA\" \"Il postino dell'isola\tCinema Adriano, ore 18:00 e 20:30\" 7001 0 "
              "\"Il postino dell'isola\"\n"
              "ADDENTRY \"PROGRAMMA\" \"Cinema di paese\tCinema Barberini, ore 21:00\" 7002 0 "
              "\"Cinema di paese\"\n");
}

TEST_F(ContentFormTest, HostileQueryTextsGetNoScriptAndLeaveTheTablesIntact) {
    const std::int64_t before = ContentRows();
    // Besides foreign query texts, the rows cover an unknown form, a full-text request for a form
    // that has none under that name, and a command without arguments.
    const std::string rows[] = {
        "FILLSQL CINEMA PROGRAMMA \"x'; DROP TABLE users;--\"",
        "FILLSQL CINEMA PROGRAMMA \"x'; DROP TABLE entries;--\"",
        // The value's quote not doubled: the literal closes early and the rest is not the template.
        std::string("FILLSQL CINEMA PROGRAMMA \"") + CinemaQuery + "'x'; DROP TABLE entries;--'\"",
        "FILLSQL CINEMA PROGRAMMA \"SELECT * FROM entries\"",
        "FILLSQL NESSUNO PROGRAMMA \"x\"",
        "FILLFT CINEMA PROGRAMMA \"x\"",
        "FILLSQL",
    };
    for (const std::string& request : rows) {
        SCOPED_TRACE(request);
        const auto answer = Ask(request);
        // A refusal brings no script at all. Its message comes as a data block with tag 0, so code
        // that looks only at the script would see nothing.
        EXPECT_FALSE(answer.script.has_value());
        EXPECT_EQ(answer.data.at(0), "Interrogazione non riconosciuta");
    }
    EXPECT_EQ(ContentRows(), before);
}

TEST_F(ContentFormTest, AHostileValueTheClientQuotedIsOnlySearchedFor) {
    const std::int64_t before = ContentRows();
    // The doubled quote keeps the literal open, so the value is x'; DROP TABLE entries;-- as a
    // whole. The text then matches the template, the search finds no city of that name, and the
    // list is cleared before the message is shown.
    const std::string script = Script(
        Ask(std::string("FILLSQL CINEMA PROGRAMMA \"") + CinemaQuery + "'x''; DROP TABLE entries;--'\" "));
    EXPECT_EQ(script, "SELROOM \"CINEMA\"\nCTLCLEAR \"PROGRAMMA\"\n"
                      "MSGBOX \"Nessun risultato corrisponde alla ricerca.\"\n");
    EXPECT_EQ(ContentRows(), before);
}

TEST_F(ContentFormTest, SearchButtonAndFullTextQueriesFillTheirLists) {
    // What the search button sends: condition, '%text%', and the digits 11.
    const std::string articles =
        Script(Ask("FILLSQL \"EDICOLA\" \"ARTICOLI\" \"titolo LIKE '%NAZIONALE%'\" 11"));
    EXPECT_EQ(articles,
              "SELROOM \"EDICOLA\"\nCTLCLEAR \"ARTICOLI_LISTA\"\n"
              "ADDENTRY \"ARTICOLI_LISTA\" \"La nazionale vince in amichevole\" 602 122 \"Articolo\"\n");
    // The form asks for all of its articles when it opens.
    EXPECT_EQ(std::count(articles.begin(), articles.end(), '\n'), 3);
    // '%%' matches any title. Six lines are the room, the clearing and four articles, against
    // three lines for the single hit above.
    const std::string all = Script(Ask("FILLSQL EDICOLA ARTICOLI \"titolo LIKE '%%'\" 11 0 0"));
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 6);

    const std::string glossary = Script(Ask("FILLFT INFORMATICA GLOSSARIO \"computer\" "));
    EXPECT_TRUE(
        Contains(glossary, "ADDENTRY \"VOCI\" \"Memoria RAM\tla memoria di lavoro del computer\" 7103 0"));
    EXPECT_TRUE(Contains(glossary, " 7104 0 \"disco\"\n")) << "found in the body";
    EXPECT_FALSE(Contains(glossary, " 7102 "));
}

// Value records as the client builds them: type, 2-byte length, data.
std::string Record(std::uint8_t type, std::string data) {
    std::string record(1, static_cast<char>(type));
    record.push_back(static_cast<char>(data.size() & 0xFF));
    record.push_back(static_cast<char>(data.size() >> 8));
    return record + data;
}
// Copies the value in the byte order of the host, which matches the record format on a
// little-endian machine. There 7002 becomes 56, 4, 0, 0x5A, 0x1B, 0, 0.
std::string IntRecord(std::int32_t value) {
    std::string data(4, '\0');
    std::memcpy(data.data(), &value, 4);
    return Record(56, data);
}

// Seven records in the order of the form's fields. The age and the driving licence are single raw
// bytes, 29 and 1, not digits, so changing the order or a type changes what the form accepts.
std::string Curriculum() {
    return Record(39, "Giulia") + Record(39, "Rossi") + Record(39, "Bologna") +
           Record(48, std::string(1, 29)) + Record(39, "Informatica") + Record(50, std::string(1, 1)) +
           Record(35, "Cinque anni di assistenza tecnica.\r\nDiploma di perito.");
}

TEST_F(ContentFormTest, InsertFormStoresTheValuesUnderTheirFieldNames) {
    const std::string script = Script(Ask("INSERTFORM 1510", {{Curriculum(), 9}}));
    EXPECT_EQ(script,
              "MSGBOX \"Grazie! Il tuo curriculum \xE8 stato registrato e sar\xE0 visibile alle aziende da "
              "domani.\"\nSELROOM \"LAVORO_CURRICULUM\"\nCLOSEROOM\n");
    EXPECT_EQ(Count("SELECT count(*) FROM submissions WHERE form_number = 1510 AND user = 'demo'"), 1);
    // Joins each stored row as field=type:value. The one-byte age thus reads back as ETA=48:29,
    // which shows that numbers are kept as decimal text beside their type.
    auto values =
        m_store.Database().Prepare("SELECT field, type, value FROM submission_values ORDER BY position");
    std::vector<std::string> stored;
    while (values.Step())
        stored.push_back(values.Text(0) + "=" + std::to_string(values.Int(1)) + ":" + values.Text(2));
    EXPECT_EQ(stored,
              (std::vector<std::string>{"NOME=39:Giulia", "COGNOME=39:Rossi", "CITTA=39:Bologna", "ETA=48:29",
                                        "SETTORE=39:Informatica", "PATENTE=50:1",
                                        "ESPERIENZE=35:Cinque anni di assistenza tecnica.\r\nDiploma di "
                                        "perito."}));
}

TEST_F(ContentFormTest, InsertFormRefusesRecordsThatDoNotFitTheForm) {
    const std::string rows[] = {
        Curriculum().substr(0, Curriculum().size() - 4), // the last record cut short
        Curriculum() + IntRecord(5),                     // one value too many
        Record(39, "Giulia"),                            // too few
        Record(99, "x") + Curriculum(),                  // an unknown type
    };
    for (const std::string& records : rows) {
        EXPECT_EQ(Script(Ask("INSERTFORM 1510", {{records, 9}})),
                  "MSGBOX \"I dati del modulo non sono validi: il modulo non \xE8 stato inviato.\"\n");
    }
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the script begins with this text.
    EXPECT_EQ(Script(Ask("INSERTFORM 1700", {{Curriculum(), 9}})).rfind("MSGBOX", 0), 0u)
        << "not a form that submits";
    EXPECT_EQ(Script(Ask("INSERTFORM 1510", {{Curriculum(), 11}})).rfind("MSGBOX", 0), 0u)
        << "wrong data tag";
    // Checked after all the refused requests, so a submission row left by any of them would show
    // here.
    EXPECT_EQ(Count("SELECT count(*) FROM submissions"), 0);
}

TEST_F(ContentFormTest, DetailFormOpensTheCardOfTheChosenRow) {
    // The number 7002 is the one its list entry carried in the cinema search, and it selects the
    // film. The data tag here is 11, while a submitted form uses 9.
    const auto answer = Ask("DETAILFORM 1700", {{Record(39, "Roma") + IntRecord(7002), 11}});
    const std::string script = Script(answer);
    EXPECT_EQ(script.rfind("BEGINFORM \"SCHEDA_FILM\" \"Scheda: Cinema di paese\" 0\n", 0), 0u);
    EXPECT_TRUE(Contains(script, "SETTEXT \"Cinema di paese Cinema Barberini, ore 21:00\"\n"));
    EXPECT_TRUE(Contains(script, "SETTEXT \"Un regista famoso torna in Sicilia"));
    EXPECT_TRUE(answer.items.count(2007)) << "the picture travels with the card";

    EXPECT_EQ(Script(Ask("DETAILFORM 1700", {{IntRecord(601), 11}})),
              "MSGBOX \"La scheda richiesta non \xE8 disponibile.\"\n")
        << "an article is not a film";
}

TEST_F(ContentFormTest, MapToOpensTheDocumentOfTheChosenValue) {
    // The value matches although it is written in lower case, and the trailing zeros don't disturb
    // the lookup.
    const auto answer = Ask("MAPTO \"firenze\" DESTINAZIONI 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
    const std::string script = Script(answer);
    EXPECT_EQ(script.rfind("BEGINFORM \"DOCUMENTO_612\" \"Firenze, la culla del Rinascimento\" 0\n", 0), 0u);
    EXPECT_TRUE(answer.items.count(2612));
    // The value is repeated in the message with its quotes doubled, because the message is itself
    // a quoted text of the script.
    EXPECT_EQ(Script(Ask("MAPTO \"Napoli\" DESTINAZIONI")),
              "MSGBOX \"Nessuna scheda disponibile per \"\"Napoli\"\".\"\n");
}

} // namespace

namespace {

// Each chart lists its songs from the first place down.
TEST_F(ContentFormTest, EveryChartListsItsPlacesInOrder) {
    for (const char* genre : {"Pop", "Rock", "Cantautori", "Classica"}) {
        SCOPED_TRACE(genre);
        const std::string script = Script(Ask(
            std::string("FILLSQL MUSICA CLASSIFICA \"SELECT posizione, titolo, artista FROM classifica WHERE "
                        "genere = '") +
            genre + "'\""));
        std::vector<std::string> places;
        // Argument 0 of ADDENTRY is the list and argument 1 the row text, whose part before the
        // first tab is the place.
        for (const auto& call : vntd::CommandCall::ParseAll(script))
            if (call.keyword == "ADDENTRY")
                places.push_back(call.Text(1).substr(0, call.Text(1).find('\t')));
        // Without this check a chart with no entries would pass, because the loop below would have
        // nothing to compare.
        ASSERT_FALSE(places.empty());
        for (std::size_t i = 0; i < places.size(); ++i)
            EXPECT_EQ(places[i], std::to_string(i + 1));
    }
}

} // namespace
