/*
 * Reads and writes forums, areas, messages, items and visit dates through prepared SQL with bound
 * values. Forum, message and item queries start from a shared column list and add their own
 * condition, and a Read function turns each row into a struct by column position, so list and
 * reader must change together. Message reads take the user as parameter ?1, because visibility is
 * filtered inside the SQL. Messages and uploads are written with a numeric day beside the date
 * text, and the listings compare fromDay with that day. Store sets the thread links that Threads
 * and Replies depend on.
 */
#include "core/ForumStore.h"

namespace vntd {

namespace {

// Ends before the WHERE, with a trailing space, so that a caller can append its own condition.
constexpr const char* ForumColumns =
    "SELECT id, name, title, password, conditions, policy, files_right, messages_right, documents_right,"
    " news, no_areas, action_label, action_command FROM forums ";

// The WHERE is already open with the visibility test, so callers append AND and number their own
// parameters from ?2. The subquery repeats the same test on the replies, which keeps the count
// equal to the number of rows Replies returns for this user. With two public replies and one
// private reply between other users, the count is 2.
constexpr const char* MessageColumns =
    "SELECT m.number, m.forum, m.area, m.parent, m.thread, m.sender, m.recipient, m.date, m.subject, m.text,"
    " (SELECT COUNT(*) FROM forum_messages r WHERE r.thread = m.number AND r.number <> m.number"
    "  AND (r.recipient = 'tutti' OR r.recipient = ?1 OR r.sender = ?1))"
    " FROM forum_messages m WHERE (m.recipient = 'tutti' OR m.recipient = ?1 OR m.sender = ?1) ";

// Uploader and stored path are not selected, so a ForumItem read back does not carry them.
constexpr const char* ItemColumns =
    "SELECT number, area, title, file_name, size, date, picture, format, type, downloads, description"
    " FROM forum_items ";

Forum ReadForum(const SqliteDatabase::Statement& row) {
    // The two flags are integers in the table; any nonzero value reads as true.
    return Forum{row.Int(0),       row.Text(1),  row.Text(2), row.Text(3), row.Text(4),
                 row.Text(5),      row.Text(6),  row.Text(7), row.Text(8), row.Int(9) != 0,
                 row.Int(10) != 0, row.Text(11), row.Text(12)};
}

ForumMessage ReadMessage(const SqliteDatabase::Statement& row) {
    // Column 10 is the reply count worked out by the subquery, not a stored column.
    return ForumMessage{row.Int(0),  row.Int(1),  row.Int(2),  row.Int(3),  row.Int(4), row.Text(5),
                        row.Text(6), row.Text(7), row.Text(8), row.Text(9), row.Int(10)};
}

ForumItem ReadItem(const SqliteDatabase::Statement& row) {
    return ForumItem{row.Int(0), row.Int(1),  row.Text(2), row.Text(3), row.Int(4),  row.Text(5),
                     row.Int(6), row.Text(7), row.Text(8), row.Int(9),  row.Text(10)};
}

// Steps through the remaining rows, so parameters must be bound before the call. The element type
// follows from what read returns, and no rows give an empty vector.
template <typename Read>
auto All(SqliteDatabase::Statement& statement, Read read) -> std::vector<decltype(read(statement))> {
    std::vector<decltype(read(statement))> rows;
    while (statement.Step())
        rows.push_back(read(statement));
    return rows;
}

// Reads two decimal digits at the given position. The result is 0 to 99, which leaves -1 free to
// mark a pair that is cut short or not numeric.
int Digits(std::string_view text, std::size_t at) {
    if (at + 2 > text.size() || text[at] < '0' || text[at] > '9' || text[at + 1] < '0' || text[at + 1] > '9')
        return -1;
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

} // namespace

// The result sorts and compares as a plain number, which is what the day columns need. For
// example, "31/12/99" gives 19991231 and "01/02/05" gives 20050201.
std::int64_t DayOf(std::string_view date) {
    const int day = Digits(date, 0);
    const int month = Digits(date, 3);
    const int year = Digits(date, 6);
    // The order matters: a year that was read proves at least eight characters, so indexing
    // positions 2 and 5 stays inside the text.
    if (day < 1 || month < 1 || year < 0 || date[2] != '/' || date[5] != '/')
        return 0;
    // The LL suffix makes the sum 64-bit. Two-digit years 80 to 99 fall in the 1900s, 00 to 79 in
    // the 2000s.
    return (year >= 80 ? 1900 + year : 2000 + year) * 10000LL + month * 100 + day;
}

std::optional<Forum> ForumStore::ByName(std::string_view name) {
    auto statement = m_database.Prepare(std::string(ForumColumns) + "WHERE name = ?");
    statement.Bind(1, name);
    if (!statement.Step())
        return std::nullopt;
    return ReadForum(statement);
}

std::optional<Forum> ForumStore::ById(std::int64_t id) {
    auto statement = m_database.Prepare(std::string(ForumColumns) + "WHERE id = ?");
    statement.Bind(1, id);
    if (!statement.Step())
        return std::nullopt;
    return ReadForum(statement);
}

std::vector<ForumArea> ForumStore::Areas(std::int64_t forum) {
    auto statement =
        m_database.Prepare("SELECT number, name FROM forum_areas WHERE forum = ? ORDER BY number");
    statement.Bind(1, forum);
    return All(statement, [](const auto& row) { return ForumArea{row.Int(0), row.Text(1)}; });
}

// Roots are the messages with parent 0. A fromDay of 0 also lets through messages whose day is 0,
// the value DayOf gives a date it cannot read; a later fromDay leaves those out.
std::vector<ForumMessage> ForumStore::Threads(std::int64_t forum, std::int64_t area, std::int64_t fromDay,
                                              std::string_view user) {
    auto statement = m_database.Prepare(std::string(MessageColumns) +
                                        "AND m.forum = ?2 AND m.area = ?3 AND m.parent = 0 AND m.day >= ?4"
                                        " ORDER BY m.number");
    statement.Bind(1, user);
    statement.Bind(2, forum);
    statement.Bind(3, area);
    statement.Bind(4, fromDay);
    return All(statement, ReadMessage);
}

// Finds replies at every depth with one query, since each carries the root's number in thread.
// Visibility is tested per message, so a hidden reply does not hide the answers to it.
std::vector<ForumMessage> ForumStore::Replies(std::int64_t root, std::string_view user) {
    // Numbers grow with time, so a reply always comes after what it answers.
    auto statement = m_database.Prepare(std::string(MessageColumns) +
                                        "AND m.thread = ?2 AND m.number <> ?2 ORDER BY m.number");
    statement.Bind(1, user);
    statement.Bind(2, root);
    return All(statement, ReadMessage);
}

// A private message between other users gives nullopt, just like a number that does not exist.
std::optional<ForumMessage> ForumStore::Message(std::int64_t number, std::string_view user) {
    auto statement = m_database.Prepare(std::string(MessageColumns) + "AND m.number = ?2");
    statement.Bind(1, user);
    statement.Bind(2, number);
    if (!statement.Step())
        return std::nullopt;
    return ReadMessage(statement);
}

// Works in three steps: look for an identical message, find the thread being answered, then
// insert. For example, root 10 has parent 0 and thread 10; reply 11 to it has parent 10 and thread
// 10; reply 12 to 11 has parent 11 and still thread 10.
std::optional<std::int64_t> ForumStore::Store(const NewForumMessage& m, std::int64_t day) {
    auto same =
        m_database.Prepare("SELECT number FROM forum_messages WHERE forum = ? AND area = ? AND sender = ?"
                           " AND date = ? AND subject = ? AND text = ? AND recipient = ?");
    same.Bind(1, m.forum);
    same.Bind(2, m.area);
    same.Bind(3, m.sender);
    same.Bind(4, m.date);
    same.Bind(5, m.subject);
    same.Bind(6, m.text);
    same.Bind(7, m.recipient);
    // A match returns before anything is written, so sending the same message again leaves the
    // table unchanged.
    if (same.Step())
        return same.Int(0);

    // Zero in both means a new thread; it stays so unless the answered message is found in the
    // same forum.
    std::int64_t parent = 0;
    std::int64_t thread = 0;
    if (m.replyTo != 0) {
        auto answered =
            m_database.Prepare("SELECT thread FROM forum_messages WHERE number = ? AND forum = ?");
        answered.Bind(1, m.replyTo);
        answered.Bind(2, m.forum);
        // A reply to a message that is not there starts a thread of its own.
        if (answered.Step()) {
            parent = m.replyTo;
            // Copies the thread of the answered message instead of its number, so that deeper
            // replies still point to the root.
            thread = answered.Int(0);
        }
    }
    auto insert = m_database.Prepare("INSERT INTO forum_messages (forum, area, parent, thread, sender, "
                                     "recipient, date, day, subject, text)"
                                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert.Bind(1, m.forum);
    insert.Bind(2, m.area);
    insert.Bind(3, parent);
    insert.Bind(4, thread);
    insert.Bind(5, m.sender);
    insert.Bind(6, m.recipient);
    insert.Bind(7, m.date);
    insert.Bind(8, day);
    insert.Bind(9, m.subject);
    insert.Bind(10, m.text);
    insert.Step();
    // An insert yields no row, so success is read from Done and not from the result of Step.
    if (!insert.Done())
        return std::nullopt;
    const std::int64_t number = m_database.LastInsertId();
    // A root's thread is its own number, which is known only once the row exists, hence the second
    // statement. Without it Replies and the reply count would not find the thread.
    if (thread == 0) {
        auto root = m_database.Prepare("UPDATE forum_messages SET thread = number WHERE number = ?");
        root.Bind(1, number);
        root.Step();
    }
    return number;
}

std::vector<ForumItem> ForumStore::Items(std::int64_t forum, std::int64_t area, std::string_view kind,
                                         std::int64_t fromDay) {
    auto statement = m_database.Prepare(
        std::string(ItemColumns) + "WHERE forum = ? AND area = ? AND kind = ? AND day >= ? ORDER BY number");
    statement.Bind(1, forum);
    statement.Bind(2, area);
    statement.Bind(3, kind);
    statement.Bind(4, fromDay);
    return All(statement, ReadItem);
}

// Looks up by number alone, with no forum, area or user condition.
std::optional<ForumItem> ForumStore::Item(std::int64_t number) {
    auto statement = m_database.Prepare(std::string(ItemColumns) + "WHERE number = ?");
    statement.Bind(1, number);
    if (!statement.Step())
        return std::nullopt;
    return ReadItem(statement);
}

// Takes title, file name, size, date and description from item; its other fields are ignored, and
// the number comes from the database. The kind is fixed to 'FILE', so Items lists the upload only
// when asked for that kind.
std::optional<std::int64_t> ForumStore::AddUpload(std::int64_t forum, std::int64_t area,
                                                  const ForumItem& item, std::string_view uploader,
                                                  std::string_view storedPath, std::int64_t day) {
    auto insert = m_database.Prepare("INSERT INTO forum_items (forum, area, kind, title, file_name, size, "
                                     "date, day, description, uploader,"
                                     " stored_path) VALUES (?, ?, 'FILE', ?, ?, ?, ?, ?, ?, ?, ?)");
    insert.Bind(1, forum);
    insert.Bind(2, area);
    insert.Bind(3, item.title);
    insert.Bind(4, item.fileName);
    insert.Bind(5, item.size);
    insert.Bind(6, item.date);
    insert.Bind(7, day);
    insert.Bind(8, item.description);
    insert.Bind(9, uploader);
    insert.Bind(10, storedPath);
    insert.Step();
    if (!insert.Done())
        return std::nullopt;
    return m_database.LastInsertId();
}

// nullopt means no visit is recorded. A caller that wants the previous date must read it before
// RecordVisit replaces it.
std::optional<std::string> ForumStore::LastVisit(std::string_view user, std::int64_t forum) {
    auto statement = m_database.Prepare("SELECT last_visit FROM forum_visits WHERE user = ? AND forum = ?");
    statement.Bind(1, user);
    statement.Bind(2, forum);
    if (!statement.Step())
        return std::nullopt;
    return statement.Text(0);
}

void ForumStore::RecordVisit(std::string_view user, std::int64_t forum, std::string_view date) {
    // Keeps one row per user and forum. SQLite accepts this ON CONFLICT clause only if the table
    // has a unique constraint on that pair.
    auto statement =
        m_database.Prepare("INSERT INTO forum_visits (user, forum, last_visit) VALUES (?, ?, ?)"
                           " ON CONFLICT (user, forum) DO UPDATE SET last_visit = excluded.last_visit");
    statement.Bind(1, user);
    statement.Bind(2, forum);
    statement.Bind(3, date);
    statement.Step();
}

} // namespace vntd
