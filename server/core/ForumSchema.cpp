/*
 * Creates the tables of the forums and fills them with a fixed set of forums, messages and files
 * plus a generated archive. CreateForumTables has to run first, and SeedForums once on empty
 * tables, as the rows bring fixed primary keys. The hand-written rows go in before the archive,
 * whose messages belong to a forum and area among them.
 */
#include "core/ForumSchema.h"

#include <cstdio>

namespace vntd {

namespace {

// A message with parent 0 starts a thread and has its own number as thread; a reply names the
// message it answers as parent and the root as thread, so one column finds the whole thread. Forum
// names and visiting users compare without case: vacanze equals VACANZE. The key of forum_visits
// allows one row per user and forum.
constexpr const char* ForumTables =
    // Rights are the vocabulary's words: READ, READWRITE or NOACCESS.
    "CREATE TABLE forums ("
    " id INTEGER PRIMARY KEY,"
    " name TEXT NOT NULL UNIQUE COLLATE NOCASE,"
    " title TEXT NOT NULL,"
    " password TEXT NOT NULL DEFAULT '',"
    " conditions TEXT NOT NULL DEFAULT '',"
    " policy TEXT NOT NULL DEFAULT '',"
    " files_right TEXT NOT NULL,"
    " messages_right TEXT NOT NULL,"
    " documents_right TEXT NOT NULL,"
    " news INTEGER NOT NULL DEFAULT 0,"
    " no_areas INTEGER NOT NULL DEFAULT 0,"
    " action_label TEXT NOT NULL DEFAULT '',"
    " action_command TEXT NOT NULL DEFAULT '');"
    "CREATE TABLE forum_areas ("
    " forum INTEGER NOT NULL REFERENCES forums(id),"
    " number INTEGER NOT NULL,"
    " name TEXT NOT NULL,"
    " PRIMARY KEY (forum, number));"
    // day is the date as yyyymmdd, for the date filters.
    "CREATE TABLE forum_messages ("
    " number INTEGER PRIMARY KEY,"
    " forum INTEGER NOT NULL REFERENCES forums(id),"
    " area INTEGER NOT NULL,"
    " parent INTEGER NOT NULL DEFAULT 0,"
    " thread INTEGER NOT NULL,"
    " sender TEXT NOT NULL,"
    " recipient TEXT NOT NULL,"
    " date TEXT NOT NULL,"
    " day INTEGER NOT NULL,"
    " subject TEXT NOT NULL,"
    " text TEXT NOT NULL);"
    "CREATE INDEX forum_messages_by_area ON forum_messages (forum, area, parent, number);"
    "CREATE INDEX forum_messages_by_thread ON forum_messages (thread, number);"
    // Files and documents of the areas; kind is 'FILE' or 'DOC'.
    "CREATE TABLE forum_items ("
    " number INTEGER PRIMARY KEY,"
    " forum INTEGER NOT NULL REFERENCES forums(id),"
    " area INTEGER NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('FILE', 'DOC')),"
    " title TEXT NOT NULL,"
    " file_name TEXT NOT NULL,"
    " size INTEGER NOT NULL,"
    " date TEXT NOT NULL,"
    " day INTEGER NOT NULL,"
    " picture INTEGER NOT NULL DEFAULT 0,"
    " format TEXT NOT NULL DEFAULT '',"
    " type TEXT NOT NULL DEFAULT '',"
    " downloads INTEGER NOT NULL DEFAULT 0,"
    " description TEXT NOT NULL DEFAULT '',"
    " uploader TEXT NOT NULL DEFAULT '',"
    " stored_path TEXT NOT NULL DEFAULT '');"
    "CREATE TABLE forum_visits ("
    " user TEXT NOT NULL COLLATE NOCASE,"
    " forum INTEGER NOT NULL REFERENCES forums(id),"
    " last_visit TEXT NOT NULL,"
    " PRIMARY KEY (user, forum));";

// Forums come first so that each later row's forum exists when it is referenced. The day column
// repeats the date by hand and has to match it, as 02/06/98 and 19980602. In thread 101 the
// messages 102 and 104 answer the root, 103 answers 102. Accented letters are single CP1252 bytes;
// a hex escape swallows hex digits that follow, so a letter from a to f right after one needs a
// split literal. A quote inside the SQL text is doubled.
constexpr const char* SeededForums =
    "INSERT INTO forums (id, name, title, password, conditions, policy, files_right, messages_right,"
    " documents_right, news, no_areas, action_label, action_command) VALUES"
    " (4001, 'VACANZE', 'Viaggi e vacanze', '',"
    "  'Partecipando al forum ti impegni a scrivere con rispetto degli altri partecipanti e a non"
    " pubblicare materiale coperto da diritti altrui.', 'Il forum Viaggi raccoglie consigli e racconti di"
    " viaggio. I messaggi offensivi vengono rimossi dal moderatore.', 'READWRITE', 'READWRITE', 'READ', 0,"
    " 0, 'Meteo', 'GO METEO'),"
    " (4002, 'NOTIZIE', 'Notizie da Varneta', '', '', 'Le notizie sono scritte dalla redazione.',"
    "  'NOACCESS', 'READ', 'READ', 1, 0, '', ''),"
    " (4003, 'CLUB', 'Club dei soci', '', '', 'Il club non ha regole particolari.', 'READ', 'READWRITE',"
    "  'NOACCESS', 0, 1, '', ''),"
    " (4004, 'RISERVATO', 'Forum riservato', 'apriti',"
    "  'Il forum riservato \xE8 aperto solo a chi ha ricevuto la parola d''ordine.',"
    "  'Quanto si scrive qui resta qui.', 'READWRITE', 'READWRITE', 'READWRITE', 0, 0, '', '');"
    "INSERT INTO forum_areas (forum, number, name) VALUES"
    " (4001, 1, 'Italia'), (4001, 2, 'Europa'), (4001, 7, 'Mondo'), (4001, 9, 'Archivio'),"
    " (4002, 1, 'Prima pagina'), (4003, 1, 'Club'), (4004, 1, 'Generale'), (4004, 2, 'Proposte');"
    "INSERT INTO forum_messages (number, forum, area, parent, thread, sender, recipient, date, day, subject,"
    " text) VALUES"
    " (101, 4001, 1, 0, 101, 'mrossi', 'tutti', '02/06/98 09:30', 19980602, 'Dolomiti in agosto',"
    "  'Qualcuno conosce un rifugio tranquillo in Val di Fassa?'),"
    " (102, 4001, 1, 101, 101, 'lbianchi', 'tutti', '02/06/98 12:10', 19980602, 'RE: Dolomiti in agosto',"
    "  'Il rifugio Contrin, ma prenota presto.'),"
    " (103, 4001, 1, 102, 101, 'mrossi', 'tutti', '03/06/98 08:05', 19980603, 'RE: Dolomiti in agosto',"
    "  'Grazie, provo a chiamare.'),"
    " (104, 4001, 1, 101, 101, 'gverdi', 'tutti', '04/06/98 18:45', 19980604, 'RE: Dolomiti in agosto',"
    "  'Anche Passo San Pellegrino merita.'),"
    " (105, 4001, 1, 0, 105, 'lbianchi', 'tutti', '05/06/98 21:00', 19980605, 'Treni per la Sicilia',"
    "  'Conviene il notte da Milano o l''aereo?'),"
    " (106, 4001, 2, 0, 106, 'gverdi', 'tutti', '01/06/98 10:00', 19980601, 'Parigi con i bambini',"
    "  'Musei adatti ai piccoli?'),"
    " (107, 4001, 7, 0, 107, 'mrossi', 'tutti', '28/05/98 16:20', 19980528, 'Visto per il Brasile',"
    "  'Serve il visto per un mese di vacanza?'),"
    " (201, 4002, 1, 0, 201, 'redazione', 'tutti', '10/06/98 08:00', 19980610, 'Nuovo orario del servizio',"
    "  'Da luned\xEC il servizio \xE8 attivo anche di notte.'),"
    " (202, 4002, 1, 0, 202, 'redazione', 'tutti', '12/06/98 08:00', 19980612, 'Posta pi\xF9 capiente',"
    "  'La casella di posta cresce a 5 MB.'),"
    " (301, 4003, 1, 0, 301, 'gverdi', 'tutti', '08/06/98 19:00', 19980608, 'Cena sociale',"
    "  'Ci vediamo sabato alle 20.'),"
    " (302, 4003, 1, 301, 301, 'lbianchi', 'tutti', '08/06/98 20:30', 19980608, 'RE: Cena sociale',"
    "  'Ci sar\xF2.'),"
    " (401, 4004, 1, 0, 401, 'mrossi', 'tutti', '09/06/98 11:11', 19980609, 'Benvenuti',"
    "  'Questo \xE8 il forum riservato.');"
    "INSERT INTO forum_items (number, forum, area, kind, title, file_name, size, date, day, picture, format,"
    " type, downloads, description) VALUES"
    " (9101, 4001, 1, 'FILE', 'Rifugi delle Dolomiti', 'rifugi.txt', 2048, '01/06/98', 19980601, 0, 'Testo',"
    "  'Documento', 12, 'Elenco dei rifugi con telefono e periodo di apertura.'),"
    " (9102, 4001, 1, 'FILE', 'Cartina della Val di Fassa', 'fassa.gif', 48213, '02/06/98', 19980602, 0,"
    "  'GIF', 'Immagine', 40, 'Cartina dei sentieri, scala 1:50000.'),"
    " (9103, 4001, 7, 'FILE', 'Moduli per il visto', 'visto.doc', 15360, '20/05/98', 19980520, 0,"
    "  'Documento', 'Documento', 3, 'I moduli del consolato.'),"
    " (9201, 4001, 1, 'DOC', 'Consigli per la montagna', 'montagna.txt', 3100, '30/05/98', 19980530, 0,"
    "  'Testo', 'Documento', 7, 'Cosa mettere nello zaino.'),"
    " (9202, 4002, 1, 'DOC', 'Comunicato stampa', 'comunicato.txt', 1200, '10/06/98', 19980610, 0, 'Testo',"
    "  'Documento', 0, 'Il comunicato sul nuovo orario.'),"
    " (9301, 4003, 1, 'FILE', 'Foto della cena', 'cena.gif', 30211, '09/06/98', 19980609, 0, 'GIF',"
    "  'Immagine', 5, 'Le foto della cena di maggio.'),"
    " (9401, 4004, 1, 'FILE', 'Verbale', 'verbale.txt', 800, '09/06/98', 19980609, 0, 'Testo',"
    "  'Documento', 1, 'Il verbale della riunione.');";

// The archive area: threads of one to nine messages, each reply answering
// an earlier message of its thread, 2,000 messages in all.
bool SeedArchive(SqliteDatabase& database) {
    constexpr int Forum = 4001;
    // Has to be an area seeded above for this forum; 9 is Archivio.
    constexpr int Area = 9;
    constexpr int Count = 2000;
    // The archive takes 10000 to 11999, clear of the hand-written messages 101 to 401.
    constexpr int FirstNumber = 10000;
    const char* senders[] = {"mrossi", "lbianchi", "gverdi", "demo", "anna", "paolo"};
    // Ten placeholders for eleven columns: the recipient is the constant tutti, so parameter 7 is
    // the date.
    constexpr const char* Insert =
        "INSERT INTO forum_messages (number, forum, area, parent, thread, sender, recipient, date, day, "
        "subject, text) VALUES (?, ?, ?, ?, ?, ?, 'tutti', ?, ?, ?, ?)";
    int thread = 0;
    int inThread = 0;
    int threadSize = 0;
    for (int i = 0; i < Count; ++i) {
        const int number = FirstNumber + i;
        if (inThread == threadSize) {
            thread = number;
            inThread = 0;
            // The sizes come out as 1 and 8 in turn: i = 0 gives 1, i = 1 gives 1 + 7 = 8, i = 9
            // gives 1 + 63 % 9 = 1, i = 10 gives 8 again. The last thread starts at i = 1999 and
            // ends with the loop after one message.
            threadSize = 1 + (i * 7) % 9;
        }
        // Every third reply answers the root, the others the message before them.
        const int parentNumber = inThread == 0 ? 0 : (inThread % 3 == 0 ? thread : number - 1);
        // 80 messages share a day, and days stop at 28 so that they exist in every month. For
        // 2,000 messages i / 80 ends at 24, so the dates run from 01/01/98 to 25/01/98; the month
        // would first change at i = 2240.
        const int day = 1 + (i / 80) % 28;
        const int month = 1 + (i / (80 * 28)) % 12;
        char date[32];
        // i = 100 gives 02/01/98 12:40. The hours start over at 8 every 12 messages, so within a
        // day the number gives the order, not the time.
        std::snprintf(date, sizeof date, "%02d/%02d/98 %02d:%02d", day, month, 8 + i % 12, i % 60);
        // Root 10001 gives Racconto di viaggio 2, and its replies the same with RE: in front.
        const std::string subject = (inThread == 0 ? std::string() : std::string("RE: ")) +
                                    "Racconto di viaggio " + std::to_string(thread - FirstNumber + 1);
        const std::string text = "Messaggio " + std::to_string(i + 1) +
                                 " dell'archivio.\r\nUna riga di testo per dare corpo al messaggio, "
                                 "che racconta una tappa del viaggio.";
        auto statement = database.Prepare(Insert);
        statement.Bind(1, static_cast<std::int64_t>(number));
        statement.Bind(2, static_cast<std::int64_t>(Forum));
        statement.Bind(3, static_cast<std::int64_t>(Area));
        statement.Bind(4, static_cast<std::int64_t>(parentNumber));
        statement.Bind(5, static_cast<std::int64_t>(thread));
        // The 6 is the length of senders and has to change with it.
        statement.Bind(6, senders[i % 6]);
        statement.Bind(7, date);
        // For 02/01/98 this is 19980000 + 100 + 2 = 19980102.
        statement.Bind(8, static_cast<std::int64_t>(19980000 + month * 100 + day));
        statement.Bind(9, subject);
        statement.Bind(10, text);
        statement.Step();
        // An insert returns no rows, so one step has to finish it. After a failure the rows
        // already inserted stay, unless the caller rolls back a transaction around this.
        if (!statement.Done())
            return false;
        ++inThread;
    }
    return true;
}

} // namespace

// Returns false if a statement fails, as on a second run: the tables are created without IF NOT
// EXISTS.
bool CreateForumTables(SqliteDatabase& database) {
    return database.Execute(ForumTables);
}

bool SeedForums(SqliteDatabase& database, std::string& reason) {
    // The archive is tried only after the fixed rows went in, so LastError belongs to the part
    // that failed. On success reason is left as it was.
    if (!database.Execute(SeededForums) || !SeedArchive(database)) {
        reason = "forum seed: " + database.LastError();
        return false;
    }
    return true;
}

} // namespace vntd
