/*
 * Owns a SQLite connection and its prepared statements, and turns SQLite result codes into
 * booleans. Prepare hands out a Statement that is bound, stepped and read, then finalized by its
 * destructor. A failed Prepare yields an empty Statement on which Bind does nothing and Step
 * returns false with Done() false, so callers can check once at the end.
 */
#include "core/SqliteDatabase.h"

#include <sqlite3.h>

#include <utility>

namespace vntd {

SqliteDatabase::Statement::Statement(Statement&& other) noexcept
    : m_statement(std::exchange(other.m_statement, nullptr)), m_done(other.m_done) {}

SqliteDatabase::Statement& SqliteDatabase::Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        // Finalizing a null statement is a harmless no-op, so an empty target needs no check.
        sqlite3_finalize(m_statement);
        m_statement = std::exchange(other.m_statement, nullptr);
        m_done = other.m_done;
    }
    return *this;
}

SqliteDatabase::Statement::~Statement() {
    sqlite3_finalize(m_statement);
}

// Parameter indexes start at 1. SQLITE_TRANSIENT makes SQLite copy the text, so the caller's
// buffer may go away before Step.
void SqliteDatabase::Statement::Bind(int index, std::string_view text) {
    if (m_statement)
        sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void SqliteDatabase::Statement::Bind(int index, std::int64_t value) {
    if (m_statement)
        sqlite3_bind_int64(m_statement, index, value);
}

bool SqliteDatabase::Statement::Step() {
    if (!m_statement)
        return false;
    const int result = sqlite3_step(m_statement);
    // Separates the two meanings of a false return: end of the rows, or failure.
    m_done = result == SQLITE_DONE;
    return result == SQLITE_ROW;
}

// Columns count from 0, and reading is meaningful only after Step has returned true.
std::int64_t SqliteDatabase::Statement::Int(int column) const {
    return sqlite3_column_int64(m_statement, column);
}

std::string SqliteDatabase::Statement::Text(int column) const {
    // The pointer is fetched before the size, the order SQLite advises. A NULL column becomes an
    // empty string, and the explicit size keeps embedded zero bytes.
    const auto* text = sqlite3_column_blob(m_statement, column);
    const int size = sqlite3_column_bytes(m_statement, column);
    return text ? std::string(static_cast<const char*>(text), static_cast<std::size_t>(size)) : std::string();
}

SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept
    : m_database(std::exchange(other.m_database, nullptr)), m_lastError(std::move(other.m_lastError)) {}

SqliteDatabase& SqliteDatabase::operator=(SqliteDatabase&& other) noexcept {
    if (this != &other) {
        sqlite3_close(m_database);
        m_database = std::exchange(other.m_database, nullptr);
        m_lastError = std::move(other.m_lastError);
    }
    return *this;
}

// Statements must be destroyed before the connection, as sqlite3_close refuses to close while one
// is unfinalized.
SqliteDatabase::~SqliteDatabase() {
    sqlite3_close(m_database);
}

void SqliteDatabase::NoteError() {
    m_lastError = m_database ? sqlite3_errmsg(m_database) : "database not open";
}

bool SqliteDatabase::Open(const std::string& path) {
    sqlite3_close(m_database);
    m_database = nullptr;
    if (sqlite3_open_v2(path.c_str(), &m_database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite usually sets a handle even when opening fails: the error text is read from it
        // first, then it is closed.
        NoteError();
        sqlite3_close(m_database);
        m_database = nullptr;
        return false;
    }
    // Waits up to 2000 ms for another connection's lock before reporting busy.
    sqlite3_busy_timeout(m_database, 2000);
    return true;
}

bool SqliteDatabase::Execute(const std::string& sql) {
    char* message = nullptr;
    if (!m_database || sqlite3_exec(m_database, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        // message stays null when there is no connection to run on.
        m_lastError = message ? message : "database not open";
        sqlite3_free(message);
        return false;
    }
    return true;
}

SqliteDatabase::Statement SqliteDatabase::Prepare(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (!m_database || sqlite3_prepare_v2(m_database, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        NoteError();
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    return Statement(statement);
}

bool SqliteDatabase::Run(const std::string& sql, std::initializer_list<std::string_view> texts) {
    Statement statement = Prepare(sql);
    int index = 1;
    for (std::string_view text : texts)
        statement.Bind(index++, text);
    statement.Step();
    // Only a finished statement counts as success; one that returns a row is reported as a
    // failure.
    if (!statement.Done()) {
        NoteError();
        return false;
    }
    return true;
}

std::int64_t SqliteDatabase::LastInsertId() const {
    return m_database ? sqlite3_last_insert_rowid(m_database) : 0;
}

int SqliteDatabase::Changes() const {
    return m_database ? sqlite3_changes(m_database) : 0;
}

} // namespace vntd
