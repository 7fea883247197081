#pragma once

#include "core/SqliteDatabase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vntd {

class UserStore;

// One mail in a subscriber's mailbox on the service.
struct StoredMail {
    std::int64_t id = 0;
    std::string recipient;
    std::string sender;
    char kind = 'N';
    std::string created;
    std::string subject;
    std::string body;
    std::string attachmentName;
    std::string attachment;
};

// The subscribers' mailboxes and the record of mail sent to the Internet,
// in the subscribers' database (its own connection and schema steps, kept in
// the table mail_schema so the user store's numbering stays its own). The
// first opening seeds mail for the demo subscriber and a second subscriber
// to write to.
class MailboxStore {
public:
    static constexpr std::string_view SecondDemoUser = "demo2";

    bool Open(const std::string& path, UserStore& users, std::string& reason);

    // The mail waiting for a subscriber, oldest first.
    std::vector<StoredMail> Waiting(std::string_view user);
    std::optional<StoredMail> Find(std::string_view user, std::int64_t id);
    bool Remove(std::string_view user, std::int64_t id);
    // Adds the mail unless the same one (sender, recipient, date, subject and
    // text) is already there, so a send repeated after a lost
    // acknowledgement is kept once. True when it was added.
    bool Deliver(const StoredMail& mail);
    bool RecordInternetMail(const StoredMail& mail);
    std::int64_t InternetMailCount();
    // Subscribers whose name contains the text (case ignored), at most limit.
    std::vector<std::string> FindUsers(std::string_view text, std::size_t limit);
    bool IsUser(std::string_view name);
    SqliteDatabase& Database() { return m_database; }

private:
    bool Migrate(UserStore& users, std::string& reason);
    bool Insert(const char* table, const StoredMail& mail);
    bool Holds(const char* table, const StoredMail& mail);
    bool SeedDemoMail();

    SqliteDatabase m_database;
};

} // namespace vntd
