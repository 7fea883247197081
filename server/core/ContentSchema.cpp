#include "core/ContentSchema.h"

#include "core/ContentSeed.h"
#include "core/ForumSchema.h"

#include <functional>
#include <vector>

namespace vntd {

namespace {

constexpr const char* Tables =
    // Screens are scripts of the command language, found by name or number.
    "CREATE TABLE screens ("
    " number INTEGER PRIMARY KEY,"
    " name TEXT NOT NULL UNIQUE COLLATE NOCASE,"
    " title TEXT NOT NULL,"
    " script TEXT NOT NULL);"
    // Other names a subscriber may type for a screen.
    "CREATE TABLE service_aliases ("
    " alias TEXT PRIMARY KEY COLLATE NOCASE,"
    " screen INTEGER NOT NULL REFERENCES screens(number));"
    // Scripts with {placeholders}, filled in for documents and details.
    "CREATE TABLE form_templates ("
    " name TEXT PRIMARY KEY COLLATE NOCASE,"
    " script TEXT NOT NULL);"
    // Pictures and texts of the client's item cache; format is the viewer's code.
    "CREATE TABLE items ("
    " number INTEGER PRIMARY KEY,"
    " format INTEGER NOT NULL,"
    " name TEXT NOT NULL,"
    " content BLOB NOT NULL);"
    // Texts that GETITEM opens in a form of their own.
    "CREATE TABLE documents ("
    " number INTEGER PRIMARY KEY,"
    " title TEXT NOT NULL,"
    " text_item INTEGER NOT NULL REFERENCES items(number),"
    " picture_item INTEGER NOT NULL DEFAULT 0);"
    // The two lists of the primary services window.
    "CREATE TABLE primary_entries ("
    " list TEXT NOT NULL CHECK (list IN ('SERVICES', 'NWS')),"
    " position INTEGER NOT NULL,"
    " line TEXT NOT NULL,"
    " number INTEGER NOT NULL,"
    " picture INTEGER NOT NULL,"
    " label TEXT NOT NULL,"
    " PRIMARY KEY (list, position));"
    // The navigator's tree; a leaf's number is the screen it opens.
    "CREATE TABLE navigator_nodes ("
    " number INTEGER PRIMARY KEY,"
    " parent INTEGER NOT NULL,"
    " position INTEGER NOT NULL,"
    " text TEXT NOT NULL,"
    " picture INTEGER NOT NULL);"
    // Rows the lists of the forms show; filter is what a form's query matches.
    "CREATE TABLE entries ("
    " id INTEGER PRIMARY KEY,"
    " collection TEXT NOT NULL,"
    " position INTEGER NOT NULL,"
    " title TEXT NOT NULL,"
    " line TEXT NOT NULL,"
    " filter TEXT NOT NULL DEFAULT '',"
    " body TEXT NOT NULL DEFAULT '',"
    " kind INTEGER NOT NULL DEFAULT 0,"
    " label TEXT NOT NULL,"
    " picture_item INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX entries_by_collection ON entries (collection, position);"
    // The queries our forms send, and which of our statements answers each.
    "CREATE TABLE queries ("
    " command TEXT NOT NULL CHECK (command IN ('FILLSQL', 'FILLFT')),"
    " form TEXT NOT NULL COLLATE NOCASE,"
    " name TEXT NOT NULL COLLATE NOCASE,"
    " template TEXT NOT NULL,"
    " list_control TEXT NOT NULL,"
    " collection TEXT NOT NULL,"
    " match TEXT NOT NULL CHECK (match IN ('filter', 'title', 'text')),"
    " PRIMARY KEY (command, form, name));"
    // MAPTO: a value chosen in a form leads to a document.
    "CREATE TABLE mappings ("
    " mapping TEXT NOT NULL COLLATE NOCASE,"
    " value TEXT NOT NULL COLLATE NOCASE,"
    " document INTEGER NOT NULL REFERENCES documents(number),"
    " PRIMARY KEY (mapping, value));"
    // Forms that submit with INSERTFORM: their fields in record order.
    "CREATE TABLE insert_forms ("
    " form_number INTEGER PRIMARY KEY REFERENCES screens(number),"
    " reply TEXT NOT NULL);"
    "CREATE TABLE form_fields ("
    " form_number INTEGER NOT NULL REFERENCES insert_forms(form_number),"
    " position INTEGER NOT NULL,"
    " name TEXT NOT NULL,"
    " PRIMARY KEY (form_number, position));"
    "CREATE TABLE submissions ("
    " id INTEGER PRIMARY KEY,"
    " form_number INTEGER NOT NULL,"
    " user TEXT NOT NULL,"
    " created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP);"
    "CREATE TABLE submission_values ("
    " submission INTEGER NOT NULL REFERENCES submissions(id),"
    " position INTEGER NOT NULL,"
    " field TEXT NOT NULL,"
    " type INTEGER NOT NULL,"
    " value TEXT NOT NULL,"
    " PRIMARY KEY (submission, position));"
    // DETAILFORM: which collection a form's list shows and the detail's template.
    "CREATE TABLE detail_forms ("
    " form_number INTEGER PRIMARY KEY REFERENCES screens(number),"
    " collection TEXT NOT NULL,"
    " template TEXT NOT NULL REFERENCES form_templates(name));"
    "CREATE TABLE visits ("
    " id INTEGER PRIMARY KEY,"
    " session INTEGER NOT NULL,"
    " user TEXT NOT NULL,"
    " screen INTEGER NOT NULL,"
    " started_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,"
    " ended_at TEXT);";

int Version(SqliteDatabase& database) {
    auto statement = database.Prepare("PRAGMA user_version");
    return statement.Step() ? static_cast<int>(statement.Int(0)) : -1;
}

} // namespace

bool MigrateContent(SqliteDatabase& database, std::string& reason) {
    // Append new steps, never edit old ones: a database records how many ran.
    const std::vector<std::function<bool()>> steps = {
        [&] { return database.Execute(Tables); },
        [&] { return SeedContent(database, reason); },
        [&] { return CreateForumTables(database); },
        [&] { return SeedForums(database, reason); },
    };
    const int current = Version(database);
    if (current < 0) {
        reason = "cannot read the content schema version: " + database.LastError();
        return false;
    }
    if (current > static_cast<int>(steps.size())) {
        reason = "the content database was made by a newer vntd (schema " + std::to_string(current) + ")";
        return false;
    }
    for (int version = current; version < static_cast<int>(steps.size()); ++version) {
        if (!database.Execute("BEGIN IMMEDIATE") || !steps[version]() ||
            !database.Execute("PRAGMA user_version = " + std::to_string(version + 1)) ||
            !database.Execute("COMMIT")) {
            if (reason.empty())
                reason = database.LastError();
            reason = "content migration " + std::to_string(version + 1) + " failed: " + reason;
            database.Execute("ROLLBACK");
            return false;
        }
    }
    return true;
}

} // namespace vntd
