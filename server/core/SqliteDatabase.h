#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace vntd {

// A thin owner of one SQLite connection. Values are always bound as
// parameters, never pasted into SQL. Failures come back as false with the
// reason in LastError().
class SqliteDatabase {
public:
    class Statement {
    public:
        Statement(Statement&&) noexcept;
        Statement& operator=(Statement&&) noexcept;
        ~Statement();

        bool Ok() const { return m_statement != nullptr; }
        void Bind(int index, std::string_view text);
        void Bind(int index, std::int64_t value);
        // True while rows come; false at the end or on a failure (see Done()).
        bool Step();
        bool Done() const { return m_done; }
        std::int64_t Int(int column) const;
        std::string Text(int column) const;

    private:
        friend class SqliteDatabase;
        Statement(sqlite3_stmt* statement) : m_statement(statement) {}
        sqlite3_stmt* m_statement = nullptr;
        bool m_done = false;
    };

    SqliteDatabase() = default;
    SqliteDatabase(SqliteDatabase&&) noexcept;
    SqliteDatabase& operator=(SqliteDatabase&&) noexcept;
    ~SqliteDatabase();

    bool Open(const std::string& path);
    bool Execute(const std::string& sql);
    Statement Prepare(const std::string& sql);
    // Runs a statement that returns no rows, after binding the texts in order.
    bool Run(const std::string& sql, std::initializer_list<std::string_view> texts);
    std::int64_t LastInsertId() const;
    // Rows the last INSERT, UPDATE or DELETE touched.
    int Changes() const;
    const std::string& LastError() const { return m_lastError; }

private:
    void NoteError();

    sqlite3* m_database = nullptr;
    std::string m_lastError;
};

} // namespace vntd
