#pragma once

#include "core/SqliteDatabase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vntd {

struct Forum {
    std::int64_t id = 0;
    std::string name;
    std::string title;
    std::string password;
    std::string conditions;
    std::string policy;
    std::string filesRight;
    std::string messagesRight;
    std::string documentsRight;
    bool news = false;
    bool noAreas = false;
    std::string actionLabel;
    std::string actionCommand;
};

struct ForumArea {
    std::int64_t number = 0;
    std::string name;
};

struct ForumMessage {
    std::int64_t number = 0;
    std::int64_t forum = 0;
    std::int64_t area = 0;
    std::int64_t parent = 0;
    std::int64_t thread = 0;
    std::string sender;
    std::string recipient;
    std::string date;
    std::string subject;
    std::string text;
    // For a thread's first message: the replies below it.
    std::int64_t replies = 0;
};

struct ForumItem {
    std::int64_t number = 0;
    std::int64_t area = 0;
    std::string title;
    std::string fileName;
    std::int64_t size = 0;
    std::string date;
    std::int64_t picture = 0;
    std::string format;
    std::string type;
    std::int64_t downloads = 0;
    std::string description;
};

// A message handed in with STOREMESSAGE.
struct NewForumMessage {
    std::int64_t forum = 0;
    std::int64_t area = 0;
    std::int64_t replyTo = 0;
    std::string sender;
    std::string recipient;
    std::string date;
    std::string subject;
    std::string text;
};

// The forums in the content database. A user sees the public messages and
// the private ones written by or to them.
class ForumStore {
public:
    explicit ForumStore(SqliteDatabase& database) : m_database(database) {}

    std::optional<Forum> ByName(std::string_view name);
    std::optional<Forum> ById(std::int64_t id);
    std::vector<ForumArea> Areas(std::int64_t forum);
    // Thread roots of the area from day on (yyyymmdd), with their reply counts.
    std::vector<ForumMessage> Threads(std::int64_t forum, std::int64_t area, std::int64_t fromDay,
                                      std::string_view user);
    // Every message of the thread below root, parents before their replies.
    std::vector<ForumMessage> Replies(std::int64_t root, std::string_view user);
    std::optional<ForumMessage> Message(std::int64_t number, std::string_view user);
    // The number stored; a message already there (sent again after a cut
    // connection) keeps its number and is not stored twice.
    std::optional<std::int64_t> Store(const NewForumMessage& message, std::int64_t day);
    std::vector<ForumItem> Items(std::int64_t forum, std::int64_t area, std::string_view kind,
                                 std::int64_t fromDay);
    std::optional<ForumItem> Item(std::int64_t number);
    std::optional<std::int64_t> AddUpload(std::int64_t forum, std::int64_t area, const ForumItem& item,
                                          std::string_view uploader, std::string_view storedPath,
                                          std::int64_t day);

    std::optional<std::string> LastVisit(std::string_view user, std::int64_t forum);
    void RecordVisit(std::string_view user, std::int64_t forum, std::string_view date);

private:
    SqliteDatabase& m_database;
};

// "dd/mm/yy..." as yyyymmdd (years from 80 are 19yy); 0 for anything else.
std::int64_t DayOf(std::string_view date);

} // namespace vntd
