/*
 * Keeps subscribers' mail and the record of Internet mail in two SQLite tables of the same shape.
 * Open comes first: it connects and runs the migration steps that create the tables the other
 * methods query. Deliver and RecordInternetMail both go through Holds and then Insert, differing
 * only in the table; Waiting and Find share one column list and one row reader. Values from
 * callers are bound as parameters, and only fixed table names are joined into the SQL text.
 */
#include "core/MailboxStore.h"

#include "core/UserStore.h"

#include <functional>

namespace vntd {

namespace {

// ReadMail picks these columns by position, 0 to 8, so a change of order here must be made there
// too.
constexpr const char* MailColumns =
    "id, recipient, sender, kind, created, subject, body, attachment_name, attachment";

StoredMail ReadMail(const SqliteDatabase::Statement& statement) {
    StoredMail mail;
    mail.id = statement.Int(0);
    mail.recipient = statement.Text(1);
    mail.sender = statement.Text(2);
    const std::string kind = statement.Text(3);
    // Guards the access to the first character: an empty kind is read as 'N', the default of
    // StoredMail.
    mail.kind = kind.empty() ? 'N' : kind[0];
    mail.created = statement.Text(4);
    mail.subject = statement.Text(5);
    mail.body = statement.Text(6);
    mail.attachmentName = statement.Text(7);
    mail.attachment = statement.Text(8);
    return mail;
}

// Makes LIKE wildcards literal for the ESCAPE clause in FindUsers: "a_b" becomes "a\_b" and
// matches only a real underscore. The backslash is escaped as well, or it would swallow the
// character after it.
std::string EscapeLike(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '%' || c == '_' || c == '\\')
            out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

StoredMail DemoMail(char kind, std::string sender, std::string created, std::string subject,
                    std::string body) {
    StoredMail mail;
    mail.recipient = "demo";
    mail.kind = kind;
    mail.sender = std::move(sender);
    mail.created = std::move(created);
    mail.subject = std::move(subject);
    mail.body = std::move(body);
    return mail;
}

} // namespace

// The path must be the user store's database file, since FindUsers and IsUser read its users table
// through this connection. The user store has to be usable already, because Migrate asks it for
// the second demo user. On false, reason holds the cause.
bool MailboxStore::Open(const std::string& path, UserStore& users, std::string& reason) {
    if (!m_database.Open(path)) {
        reason = "cannot open " + path + ": " + m_database.LastError();
        return false;
    }
    return Migrate(users, reason);
}

// Brings the schema up to the last step, one transaction per step. The demo user check runs at
// every opening, so that user is created again if it was removed, while the seeded mail is not.
// BEGIN IMMEDIATE takes SQLite's write lock, which would block a write by the user store's
// connection; hence the user comes first.
bool MailboxStore::Migrate(UserStore& users, std::string& reason) {
    // On the user store's own connection, before this one holds a transaction.
    if (!users.HasUser(SecondDemoUser) &&
        !users.AddUser(SecondDemoUser, UserStore::DemoPassword, ServiceCounters{30, 3600, 0}, reason))
        return false;
    // Append new steps, never edit old ones.
    const std::vector<std::function<bool()>> steps = {
        [this] {
            // NOCASE on mails.recipient makes "Demo" and "demo" the same mailbox in each query on
            // that column; internet_mails lacks it, so addresses differing in case are distinct
            // there. The index on recipient and id serves both the filter and the order of
            // Waiting.
            return m_database.Execute("CREATE TABLE mails ("
                                      " id INTEGER PRIMARY KEY,"
                                      " recipient TEXT NOT NULL COLLATE NOCASE,"
                                      " sender TEXT NOT NULL,"
                                      " kind TEXT NOT NULL,"
                                      " created TEXT NOT NULL,"
                                      " subject TEXT NOT NULL,"
                                      " body TEXT NOT NULL,"
                                      " attachment_name TEXT NOT NULL DEFAULT '',"
                                      " attachment BLOB NOT NULL DEFAULT '');"
                                      "CREATE INDEX mails_by_recipient ON mails (recipient, id);"
                                      "CREATE TABLE internet_mails ("
                                      " id INTEGER PRIMARY KEY,"
                                      " recipient TEXT NOT NULL,"
                                      " sender TEXT NOT NULL,"
                                      " kind TEXT NOT NULL,"
                                      " created TEXT NOT NULL,"
                                      " subject TEXT NOT NULL,"
                                      " body TEXT NOT NULL,"
                                      " attachment_name TEXT NOT NULL DEFAULT '',"
                                      " attachment BLOB NOT NULL DEFAULT '',"
                                      " sent_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP);");
        },
        [this] { return SeedDemoMail(); },
    };
    // Created outside the steps, since the version has to be readable before the first step has
    // run.
    if (!m_database.Execute("CREATE TABLE IF NOT EXISTS mail_schema (version INTEGER NOT NULL)")) {
        reason = "cannot create the mail schema table: " + m_database.LastError();
        return false;
    }
    auto read = m_database.Prepare("SELECT COALESCE(MAX(version), 0) FROM mail_schema");
    // An empty table gives 0, which means that no step has run; -1 marks a failed read, so that it
    // is not taken for a new database.
    const int current = read.Step() ? static_cast<int>(read.Int(0)) : -1;
    // A version above the number of steps, such as 3 with the two here, means steps this program
    // does not know, so the opening is refused and nothing is changed.
    if (current < 0 || current > static_cast<int>(steps.size())) {
        reason = "unexpected mail schema version " + std::to_string(current);
        return false;
    }
    // The version counts finished steps, so it is also the index of the next one: a new database
    // runs steps[0] and records 1, then steps[1] and records 2. A database at 1 runs only the
    // seeding.
    for (int version = current; version < static_cast<int>(steps.size()); ++version) {
        // The step and its version row commit together; otherwise an interruption between them
        // would make the next opening repeat a finished step.
        if (!m_database.Execute("BEGIN IMMEDIATE") || !steps[version]() ||
            !m_database.Execute("INSERT INTO mail_schema (version) VALUES (" + std::to_string(version + 1) +
                                ")") ||
            !m_database.Execute("COMMIT")) {
            // The message is built before the rollback, which could replace the last error. Steps
            // committed earlier stay, and the next opening resumes at the failed one.
            reason = "mail migration " + std::to_string(version + 1) + " failed: " + m_database.LastError();
            m_database.Execute("ROLLBACK");
            return false;
        }
    }
    return true;
}

// Runs as a migration step, inside its transaction: one failed insert undoes the whole set. The
// array is in date order because Waiting lists by id, and ids follow the order of insertion.
bool MailboxStore::SeedDemoMail() {
    StoredMail withFile = DemoMail('A', "redazione", "15/12/26 09:30", "Il programma del mese",
                                   "Ciao,\r\nin allegato trovi il programma del mese.\r\nLa redazione\r\n");
    withFile.attachmentName = "PROGRAMMA.TXT";
    withFile.attachment = "Programma di dicembre\r\n1 - Cinema\r\n2 - Teatro\r\n";
    const StoredMail seeds[] = {
        DemoMail('N', "demo2", "14/12/26 18:02", "Benvenuto in Varneta",
                 "Ciao! Questa \xE8 la tua casella di posta elettronica.\r\nRispondimi quando vuoi.\r\n"),
        withFile,
        DemoMail('H', "assistenza", "16/12/26 11:45", "Avviso importante",
                 "La manutenzione del servizio \xE8 prevista per domenica dalle 2 alle 4.\r\n"),
        DemoMail('P', "promozioni", "17/12/26 08:00", "Offerta di Natale",
                 "Per tutto dicembre il collegamento serale costa la met\xE0.\r\n"),
        DemoMail('M', "forum.cinema", "17/12/26 21:10", "Nuova risposta nel forum",
                 "Qualcuno ha risposto al tuo messaggio nel forum Cinema.\r\n"),
    };
    for (const StoredMail& mail : seeds)
        if (!Insert("mails", mail))
            return false;
    return true;
}

// A table name cannot be a bound parameter, so it is joined into the text; callers must pass fixed
// names only. The id of the mail is ignored and SQLite assigns one.
bool MailboxStore::Insert(const char* table, const StoredMail& mail) {
    auto statement =
        m_database.Prepare(std::string("INSERT INTO ") + table +
                           " (recipient, sender, kind, created, subject, body, attachment_name, attachment)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    const std::string kind(1, mail.kind);
    int index = 1;
    // The order must match the column list above; parameters count from 1. The kind is first made
    // a string so that it fits the same loop.
    for (const std::string* text : {&mail.recipient, &mail.sender, &kind, &mail.created, &mail.subject,
                                    &mail.body, &mail.attachmentName, &mail.attachment})
        statement.Bind(index++, *text);
    statement.Step();
    return statement.Done();
}

std::vector<StoredMail> MailboxStore::Waiting(std::string_view user) {
    auto statement = m_database.Prepare(std::string("SELECT ") + MailColumns +
                                        " FROM mails WHERE recipient = ? ORDER BY id");
    statement.Bind(1, user);
    std::vector<StoredMail> mails;
    while (statement.Step())
        mails.push_back(ReadMail(statement));
    return mails;
}

// Both conditions are needed: ids run across all mailboxes, so the id alone would find another
// subscriber's mail.
std::optional<StoredMail> MailboxStore::Find(std::string_view user, std::int64_t id) {
    auto statement = m_database.Prepare(std::string("SELECT ") + MailColumns +
                                        " FROM mails WHERE recipient = ? AND id = ?");
    statement.Bind(1, user);
    statement.Bind(2, id);
    if (!statement.Step())
        return std::nullopt;
    return ReadMail(statement);
}

// The recipient is part of the condition as in Find, so a number from another box deletes nothing.
bool MailboxStore::Remove(std::string_view user, std::int64_t id) {
    auto statement = m_database.Prepare("DELETE FROM mails WHERE recipient = ? AND id = ?");
    statement.Bind(1, user);
    statement.Bind(2, id);
    statement.Step();
    return statement.Done();
}

// Kind and attachment take no part in the comparison: a mail that differs only in these counts as
// already there.
bool MailboxStore::Holds(const char* table, const StoredMail& mail) {
    auto same = m_database.Prepare(
        std::string("SELECT 1 FROM ") + table +
        " WHERE recipient = ? AND sender = ? AND created = ? AND subject = ? AND body = ?");
    int index = 1;
    for (const std::string* text : {&mail.recipient, &mail.sender, &mail.created, &mail.subject, &mail.body})
        same.Bind(index++, *text);
    return same.Step();
}

// False covers both a mail already present and a failed insert. StoreMail relies on this to send a
// receipt only for a mail newly added.
bool MailboxStore::Deliver(const StoredMail& mail) {
    return !Holds("mails", mail) && Insert("mails", mail);
}

bool MailboxStore::RecordInternetMail(const StoredMail& mail) {
    return !Holds("internet_mails", mail) && Insert("internet_mails", mail);
}

// A failed query also gives 0, so 0 alone does not prove the table empty.
std::int64_t MailboxStore::InternetMailCount() {
    auto statement = m_database.Prepare("SELECT COUNT(*) FROM internet_mails");
    return statement.Step() ? statement.Int(0) : 0;
}

// "ann" is searched as "%ann%", and an empty text as "%%", which matches every name. Sorting
// before the limit makes a cut list the first names in order, not an arbitrary choice.
std::vector<std::string> MailboxStore::FindUsers(std::string_view text, std::size_t limit) {
    auto statement =
        m_database.Prepare("SELECT name FROM users WHERE name LIKE ? ESCAPE '\\' ORDER BY name LIMIT ?");
    statement.Bind(1, "%" + EscapeLike(text) + "%");
    statement.Bind(2, static_cast<std::int64_t>(limit));
    std::vector<std::string> names;
    while (statement.Step())
        names.push_back(statement.Text(0));
    return names;
}

// Compares the whole name, unlike FindUsers, so no escaping is needed; whether case matters is up
// to the users table's column.
bool MailboxStore::IsUser(std::string_view name) {
    auto statement = m_database.Prepare("SELECT 1 FROM users WHERE name = ?");
    statement.Bind(1, name);
    return statement.Step();
}

} // namespace vntd
