/*
 * Answers lookups in the content database with fixed SQL and bound values, and copies the rows
 * into plain structs. Open comes first, since it also creates or updates the tables the other
 * methods name. Lookups of a single thing return an empty optional when there is no row, while
 * plain lists come back empty. A form query takes two calls: FindQuery fetches its description,
 * and RunQuery uses that to choose a statement and fill a list. Submissions and visits are the
 * writes made here, and a submission is stored whole or not at all.
 */
#include "core/ContentStore.h"

#include "core/ContentSchema.h"

namespace vntd {

namespace {

// The statements a form query may run, chosen by the query's match column;
// ?2 is the one value the user entered.
const char* QueryStatement(std::string_view match) {
    // NOCASE folds only the 26 ASCII letters, so accented letters must match exactly. The ordering
    // by position and then id keeps the result stable when positions are equal.
    if (match == "filter")
        return "SELECT line, id, kind, label FROM entries WHERE collection = ?1 AND filter = ?2 COLLATE "
               "NOCASE"
               " ORDER BY position, id LIMIT ?3";
    // instr looks for the value as plain text, so a % or _ typed by the user is an ordinary
    // character, as it would not be with LIKE. lower() on both sides ignores ASCII case.
    if (match == "title")
        return "SELECT line, id, kind, label FROM entries WHERE collection = ?1"
               " AND instr(lower(title), lower(?2)) > 0 ORDER BY position, id LIMIT ?3";
    if (match == "text")
        return "SELECT line, id, kind, label FROM entries WHERE collection = ?1"
               " AND (instr(lower(title), lower(?2)) > 0 OR instr(lower(body), lower(?2)) > 0)"
               " ORDER BY position, id LIMIT ?3";
    // An unknown match value has no statement, and RunQuery turns that into an empty list.
    return nullptr;
}

// Columns are read by position, so every statement passed here must select the line text, a
// number, a second number and the label in that order. PrimaryEntries puts its picture column in
// the place of kind.
std::vector<ListEntry> ReadEntries(SqliteDatabase::Statement& statement) {
    std::vector<ListEntry> entries;
    while (statement.Step())
        entries.push_back({statement.Text(0), statement.Int(1), statement.Int(2), statement.Text(3)});
    return entries;
}

} // namespace

bool ContentStore::Open(const std::string& path, std::string& reason) {
    if (!m_database.Open(path)) {
        reason = "cannot open " + path + ": " + m_database.LastError();
        return false;
    }
    // A failed migration leaves m_open false although the database itself is open, so IsOpen means
    // that the tables are ready as well.
    m_open = MigrateContent(m_database, reason);
    return m_open;
}

std::optional<Screen> ContentStore::ScreenByName(std::string_view name) {
    auto statement =
        m_database.Prepare("SELECT number, name, title, script FROM screens WHERE name = ?1"
                           " UNION ALL SELECT s.number, s.name, s.title, s.script FROM service_aliases a"
                           " JOIN screens s ON s.number = a.screen WHERE a.alias = ?1 LIMIT 1");
    statement.Bind(1, name);
    if (!statement.Step())
        return std::nullopt;
    return Screen{statement.Int(0), statement.Text(1), statement.Text(2), statement.Text(3)};
}

std::optional<Screen> ContentStore::ScreenByNumber(std::int64_t number) {
    auto statement = m_database.Prepare("SELECT number, name, title, script FROM screens WHERE number = ?1");
    statement.Bind(1, number);
    if (!statement.Step())
        return std::nullopt;
    return Screen{statement.Int(0), statement.Text(1), statement.Text(2), statement.Text(3)};
}

std::vector<ListEntry> ContentStore::PrimaryEntries(std::string_view list) {
    auto statement = m_database.Prepare(
        "SELECT line, number, picture, label FROM primary_entries WHERE list = ?1 ORDER BY position");
    statement.Bind(1, list);
    return ReadEntries(statement);
}

std::optional<std::vector<NavigatorNode>> ContentStore::NavigatorChildren(std::int64_t parent) {
    // A node without children and a node that does not exist both give no rows below, so existence
    // is checked first: the former returns an empty vector, the latter nullopt. Parent 0 is the
    // top level and has no row of its own, so it skips the check.
    if (parent != 0) {
        auto known = m_database.Prepare("SELECT 1 FROM navigator_nodes WHERE number = ?1");
        known.Bind(1, parent);
        if (!known.Step())
            return std::nullopt;
    }
    auto statement = m_database.Prepare("SELECT number, parent, text, picture FROM navigator_nodes"
                                        " WHERE parent = ?1 ORDER BY position, number");
    statement.Bind(1, parent);
    std::vector<NavigatorNode> nodes;
    while (statement.Step())
        nodes.push_back({statement.Int(0), statement.Int(1), statement.Text(2), statement.Int(3)});
    return nodes;
}

std::optional<Item> ContentStore::FindItem(std::int64_t number) {
    auto statement = m_database.Prepare("SELECT number, format, content FROM items WHERE number = ?1");
    statement.Bind(1, number);
    if (!statement.Step())
        return std::nullopt;
    return Item{statement.Int(0), statement.Int(1), statement.Text(2)};
}

// Gives the two item numbers without loading their content; FindItem fetches an item when it is
// needed.
std::optional<Document> ContentStore::FindDocument(std::int64_t number) {
    auto statement =
        m_database.Prepare("SELECT number, title, text_item, picture_item FROM documents WHERE number = ?1");
    statement.Bind(1, number);
    if (!statement.Step())
        return std::nullopt;
    return Document{statement.Int(0), statement.Text(1), statement.Int(2), statement.Int(3)};
}

std::optional<std::string> ContentStore::FormTemplate(std::string_view name) {
    auto statement = m_database.Prepare("SELECT script FROM form_templates WHERE name = ?1");
    statement.Bind(1, name);
    if (!statement.Step())
        return std::nullopt;
    return statement.Text(0);
}

// Command, form and name together are the key, so the same query name can mean different things on
// two forms.
std::optional<FormQuery> ContentStore::FindQuery(std::string_view command, std::string_view form,
                                                 std::string_view name) {
    auto statement = m_database.Prepare("SELECT form, template, list_control, collection, match FROM queries"
                                        " WHERE command = ?1 AND form = ?2 AND name = ?3");
    statement.Bind(1, command);
    statement.Bind(2, form);
    statement.Bind(3, name);
    if (!statement.Step())
        return std::nullopt;
    return FormQuery{statement.Text(0), statement.Text(1), statement.Text(2), statement.Text(3),
                     statement.Text(4)};
}

std::vector<ListEntry> ContentStore::RunQuery(const FormQuery& query, const std::vector<std::string>& values,
                                              std::size_t limit) {
    const char* sql = QueryStatement(query.match);
    // Each statement has exactly one place for a user value, ?2, so a form that sends none or two
    // gets an empty list rather than a partly bound query.
    if (!sql || values.size() != 1)
        return {};
    auto statement = m_database.Prepare(sql);
    statement.Bind(1, query.collection);
    statement.Bind(2, values[0]);
    statement.Bind(3, static_cast<std::int64_t>(limit));
    return ReadEntries(statement);
}

// An unmapped value gives nullopt, which stays distinct from a stored document number of 0.
std::optional<std::int64_t> ContentStore::MapValue(std::string_view mapping, std::string_view value) {
    auto statement = m_database.Prepare("SELECT document FROM mappings WHERE mapping = ?1 AND value = ?2");
    statement.Bind(1, mapping);
    statement.Bind(2, value);
    if (!statement.Step())
        return std::nullopt;
    return statement.Int(0);
}

std::optional<InsertForm> ContentStore::FindInsertForm(std::int64_t number) {
    // The inner join makes a form without a screen of the same number count as unknown, so a
    // returned InsertForm has a matching screen.
    auto statement =
        m_database.Prepare("SELECT f.form_number, s.name, f.reply FROM insert_forms f"
                           " JOIN screens s ON s.number = f.form_number WHERE f.form_number = ?1");
    statement.Bind(1, number);
    if (!statement.Step())
        return std::nullopt;
    InsertForm form{statement.Int(0), statement.Text(1), statement.Text(2), {}};
    // The names come in position order, which becomes their order in the vector. A form with no
    // field rows is still returned, with an empty list.
    auto fields = m_database.Prepare("SELECT name FROM form_fields WHERE form_number = ?1 ORDER BY position");
    fields.Bind(1, number);
    while (fields.Step())
        form.fields.push_back(fields.Text(0));
    return form;
}

std::optional<std::int64_t> ContentStore::StoreSubmission(std::int64_t form, std::string_view user,
                                                          const std::vector<StoredValue>& values) {
    // A savepoint works both on its own, where it starts a transaction, and inside one that is
    // already open. It ties the submission row to its values.
    if (!m_database.Execute("SAVEPOINT submission"))
        return std::nullopt;
    auto submission = m_database.Prepare("INSERT INTO submissions (form_number, user) VALUES (?1, ?2)");
    submission.Bind(1, form);
    submission.Bind(2, user);
    submission.Step();
    bool ok = submission.Done();
    // Read before the loop, because each value inserted below may change the last insert id. If
    // the first insert failed, the number is not used, since ok keeps the loop from running.
    const std::int64_t id = m_database.LastInsertId();
    // Testing ok in the condition ends the loop at the first failure: if the second of three
    // values fails, the third is not tried and the rollback also removes the first and the
    // submission row. Positions count from 0 in the order given.
    for (std::size_t position = 0; ok && position < values.size(); ++position) {
        auto value =
            m_database.Prepare("INSERT INTO submission_values (submission, position, field, type, value)"
                               " VALUES (?1, ?2, ?3, ?4, ?5)");
        value.Bind(1, id);
        value.Bind(2, static_cast<std::int64_t>(position));
        value.Bind(3, values[position].field);
        value.Bind(4, static_cast<std::int64_t>(values[position].type));
        value.Bind(5, values[position].value);
        value.Step();
        ok = value.Done();
    }
    if (!ok) {
        // ROLLBACK TO undoes the inserts but leaves the savepoint in place. The RELEASE after it
        // removes the savepoint; without it the transaction would stay open and take in later
        // writes.
        m_database.Execute("ROLLBACK TO submission");
        m_database.Execute("RELEASE submission");
        return std::nullopt;
    }
    // Releasing an outermost savepoint commits and can therefore fail, so the id is handed out
    // only after it succeeds.
    if (!m_database.Execute("RELEASE submission"))
        return std::nullopt;
    return id;
}

// The template is returned by name, not as text; FormTemplate looks up a script by such a name.
std::optional<DetailForm> ContentStore::FindDetailForm(std::int64_t number) {
    auto statement =
        m_database.Prepare("SELECT collection, template FROM detail_forms WHERE form_number = ?1");
    statement.Bind(1, number);
    if (!statement.Step())
        return std::nullopt;
    return DetailForm{statement.Text(0), statement.Text(1)};
}

// The id must belong to the collection asked for, so an id from another collection is not found.
std::optional<CatalogueEntry> ContentStore::FindEntry(std::string_view collection, std::int64_t id) {
    auto statement = m_database.Prepare(
        "SELECT id, title, line, body, picture_item FROM entries WHERE collection = ?1 AND id = ?2");
    statement.Bind(1, collection);
    statement.Bind(2, id);
    if (!statement.Step())
        return std::nullopt;
    return CatalogueEntry{statement.Int(0), statement.Text(1), statement.Text(2), statement.Text(3),
                          statement.Int(4)};
}

// Reports no result, so a visit that cannot be stored does not hold up the caller. EndVisit later
// finds the row by session and screen, which is why no id is returned.
void ContentStore::RecordVisit(unsigned session, std::string_view user, std::int64_t screen) {
    auto statement = m_database.Prepare("INSERT INTO visits (session, user, screen) VALUES (?1, ?2, ?3)");
    statement.Bind(1, static_cast<std::int64_t>(session));
    statement.Bind(2, user);
    statement.Bind(3, screen);
    statement.Step();
}

// Of several open visits by this session to the same screen, only the one with the highest id is
// closed. With no open visit the subquery gives NULL, which equals no id, so nothing is updated
// and an earlier end time is kept.
void ContentStore::EndVisit(unsigned session, std::int64_t screen) {
    // The client says goodbye twice for one room; the second finds no open visit.
    auto statement = m_database.Prepare(
        "UPDATE visits SET ended_at = CURRENT_TIMESTAMP WHERE id = (SELECT id FROM visits"
        " WHERE session = ?1 AND screen = ?2 AND ended_at IS NULL ORDER BY id DESC LIMIT 1)");
    statement.Bind(1, static_cast<std::int64_t>(session));
    statement.Bind(2, screen);
    statement.Step();
}

} // namespace vntd
