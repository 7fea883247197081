/*
 * Keeps subscribers, their password records and their registration details in SQLite, and decides
 * certifications and registrations. Open must come first: it stores the options and runs the
 * pending migrations. Certify and Register chain smaller steps that can also be called separately,
 * with the hashing in between. Results come back as a CertifyResult holding either the
 * subscriber's counters or a refusal text. Writes that span several statements run in a
 * transaction and are rolled back together on failure.
 */
#include "core/UserStore.h"

#include "core/PasswordHash.h"

#include <functional>

namespace vntd {

namespace {

// The refusal texts hold accented letters as single bytes, such as \xE0 for à, so they are not
// valid UTF-8.
constexpr const char* WrongCredentials = "Utente o password non validi";
constexpr const char* NameTaken = "Nome in uso: scegline un altro o, se sei gi\xE0 abbonato, segna \"Utente "
                                  "gi\xE0 certificato\" nelle Preferenze generali";
constexpr const char* StoreFailure = "Servizio temporaneamente non disponibile, riprova pi\xF9 tardi";
// Both limits count bytes, not characters. AddUser repeats them in its error text, so the two
// places must change together.
constexpr std::size_t MaxUserName = 20;
constexpr std::size_t MaxPassword = 15;

bool ValidCredentials(std::string_view user, std::string_view password) {
    if (user.empty() || password.empty() || user.size() > MaxUserName || password.size() > MaxPassword)
        return false;
    // unsigned char matters here: where char is signed, accented bytes would be negative, compare
    // below 0x20 and be refused. The password is checked for length only.
    for (unsigned char c : user)
        if (c < 0x20 || c == 0x7F)
            return false;
    return true;
}

} // namespace

bool UserStore::Open(const std::string& path, const StoreOptions& options, std::string& reason) {
    // Stored before migrating, because the step that seeds the demo subscriber reads
    // hashIterations.
    m_options = options;
    if (!m_database.Open(path)) {
        reason = "cannot open " + path + ": " + m_database.LastError();
        return false;
    }
    return Migrate(reason);
}

// A newly created database reports 0, so -1 is free to mean that the query failed.
int UserStore::SchemaVersion() {
    auto statement = m_database.Prepare("PRAGMA user_version");
    return statement.Step() ? static_cast<int>(statement.Int(0)) : -1;
}

bool UserStore::Migrate(std::string& reason) {
    // Each step runs once, in order, in its own transaction; user_version
    // records how many have run. Append new steps, never edit old ones.
    const std::vector<std::function<bool()>> steps = {
        [this] {
            return m_database.Execute("CREATE TABLE users ("
                                      " id INTEGER PRIMARY KEY,"
                                      " name TEXT NOT NULL UNIQUE COLLATE NOCASE,"
                                      " password_hash TEXT NOT NULL,"
                                      " days INTEGER NOT NULL,"
                                      " seconds_allowance INTEGER NOT NULL,"
                                      " messages INTEGER NOT NULL,"
                                      " created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP);"
                                      "CREATE TABLE registration_details ("
                                      " user_id INTEGER NOT NULL REFERENCES users(id),"
                                      " field TEXT NOT NULL,"
                                      " value TEXT NOT NULL,"
                                      " PRIMARY KEY (user_id, field));");
        },
        [this] {
            // Insert opens no transaction of its own, so this row commits together with the new
            // version number.
            std::int64_t id = 0;
            return Insert(DemoUser, PasswordHash::Make(DemoPassword, m_options.hashIterations),
                          ServiceCounters{30, 3600, 2}, id);
        },
    };
    // The stored version is also the index of the first step still to run: 0 runs both steps, 1
    // only the second, 2 none.
    const int current = SchemaVersion();
    if (current < 0) {
        reason = "cannot read the schema version: " + m_database.LastError();
        return false;
    }
    // A version beyond the known steps means a schema this code can't judge, so the database is
    // left untouched.
    if (current > static_cast<int>(steps.size())) {
        reason = "the database was made by a newer vntd (schema " + std::to_string(current) + ")";
        return false;
    }
    for (int version = current; version < static_cast<int>(steps.size()); ++version) {
        // The version number is written inside the step's transaction, so a step and its record
        // commit or vanish together. The first failure skips the rest of the chain.
        if (!m_database.Execute("BEGIN IMMEDIATE") || !steps[version]() ||
            !m_database.Execute("PRAGMA user_version = " + std::to_string(version + 1)) ||
            !m_database.Execute("COMMIT")) {
            // The text is built before the ROLLBACK, since a failure there would overwrite
            // LastError.
            reason = "migration " + std::to_string(version + 1) + " failed: " + m_database.LastError();
            m_database.Execute("ROLLBACK");
            return false;
        }
    }
    return true;
}

// Runs inside the caller's transaction if one is open, otherwise it commits by itself. A name
// already present, in whatever A-Z case, breaks the UNIQUE rule and gives false. id is set only on
// success.
bool UserStore::Insert(std::string_view user, const std::string& passwordRecord,
                       const ServiceCounters& counters, std::int64_t& id) {
    auto statement = m_database.Prepare(
        "INSERT INTO users (name, password_hash, days, seconds_allowance, messages) VALUES (?, ?, ?, ?, ?)");
    statement.Bind(1, user);
    statement.Bind(2, passwordRecord);
    statement.Bind(3, std::int64_t{counters.days});
    statement.Bind(4, std::int64_t{counters.secondsAllowance});
    statement.Bind(5, std::int64_t{counters.messages});
    statement.Step();
    if (!statement.Done())
        return false;
    id = m_database.LastInsertId();
    return true;
}

bool UserStore::WellFormed(std::string_view user, std::string_view password) {
    return ValidCredentials(user, password);
}

StoredSubscriber UserStore::LookUp(std::string_view user) {
    StoredSubscriber stored;
    auto statement = m_database.Prepare(
        "SELECT password_hash, days, seconds_allowance, messages FROM users WHERE name = ?");
    statement.Bind(1, user);
    if (!statement.Step()) {
        // No row and a finished statement means an unknown name; no row without Done() means the
        // query failed.
        stored.storeFailed = !statement.Done();
        return stored;
    }
    stored.found = true;
    stored.passwordRecord = statement.Text(0);
    // Insert binds these columns from 16-bit counters, so values written by it fit back without
    // loss.
    stored.counters.days = static_cast<std::uint16_t>(statement.Int(1));
    stored.counters.secondsAllowance = static_cast<std::uint16_t>(statement.Int(2));
    stored.counters.messages = static_cast<std::uint16_t>(statement.Int(3));
    return stored;
}

// Unknown name and wrong password get the same refusal. Only a failed lookup is told apart, so
// that a subscriber isn't told the password is wrong when the store couldn't be read.
CertifyResult UserStore::ConcludeCertify(const StoredSubscriber& stored, bool passwordMatches) {
    CertifyResult result;
    if (!stored.found || !passwordMatches) {
        result.refusal = stored.storeFailed ? StoreFailure : WrongCredentials;
        return result;
    }
    result.certified = true;
    result.counters = stored.counters;
    return result;
}

CertifyResult UserStore::Certify(std::string_view user, std::string_view password) {
    // An empty StoredSubscriber has neither found nor storeFailed set, so malformed input ends in
    // the wrong-credentials refusal without touching the database.
    if (!ValidCredentials(user, password))
        return ConcludeCertify({}, false);
    const StoredSubscriber stored = LookUp(user);
    bool matches = false;
    // Without a record there is nothing to verify: Waste gets the password and the configured
    // iterations instead, and matches stays false.
    if (stored.found)
        matches = PasswordHash::Verify(password, stored.passwordRecord);
    else
        PasswordHash::Waste(password, m_options.hashIterations);
    return ConcludeCertify(stored, matches);
}

// A returned value means stop and carries the refusal; nullopt means the registration may go on to
// hashing. The name isn't reserved by this, so RegisterWithRecord checks it again.
std::optional<CertifyResult> UserStore::PrecheckRegistration(std::string_view user,
                                                             std::string_view password) {
    CertifyResult result;
    result.refusal = WrongCredentials;
    if (!ValidCredentials(user, password))
        return result;
    if (HasUser(user)) {
        result.refusal = NameTaken;
        return result;
    }
    return std::nullopt;
}

CertifyResult UserStore::Register(std::string_view user, std::string_view password, const Details& details) {
    if (auto refusal = PrecheckRegistration(user, password))
        return *refusal;
    return RegisterWithRecord(user, PasswordHash::Make(password, m_options.hashIterations), details);
}

// Doesn't check the form of the name, so callers need PrecheckRegistration first. The subscriber
// and all details are stored together or not at all.
CertifyResult UserStore::RegisterWithRecord(std::string_view user, const std::string& passwordRecord,
                                            const Details& details) {
    CertifyResult result;
    // The name may have been taken while the hash was made.
    if (HasUser(user)) {
        result.refusal = NameTaken;
        return result;
    }
    std::int64_t id = 0;
    // If BEGIN fails, Insert is skipped; outside a transaction its row would be committed at once.
    bool stored =
        m_database.Execute("BEGIN IMMEDIATE") && Insert(user, passwordRecord, m_options.newSubscriber, id);
    // The first detail that fails ends the loop and undoes the registration. The same field given
    // twice is such a failure, because (user_id, field) is the primary key.
    for (const auto& [field, value] : details) {
        if (!stored)
            break;
        auto statement =
            m_database.Prepare("INSERT INTO registration_details (user_id, field, value) VALUES (?, ?, ?)");
        statement.Bind(1, id);
        statement.Bind(2, field);
        statement.Bind(3, value);
        statement.Step();
        stored = statement.Done();
    }
    if (!stored || !m_database.Execute("COMMIT")) {
        // Must come before the HasUser check below, which would otherwise find this call's own
        // uncommitted row and report the name as taken. If BEGIN itself failed there is nothing to
        // roll back, and the result is ignored.
        m_database.Execute("ROLLBACK");
        // Two registrations racing for one name: the unique index decides.
        result.refusal = HasUser(user) ? NameTaken : StoreFailure;
        return result;
    }
    result.certified = true;
    result.counters = m_options.newSubscriber;
    return result;
}

bool UserStore::AddUser(std::string_view user, std::string_view password, const ServiceCounters& counters,
                        std::string& reason) {
    if (!ValidCredentials(user, password)) {
        reason = "the user name needs 1 to 20 printable characters and the password 1 to 15";
        return false;
    }
    if (HasUser(user)) {
        reason = "the user name is taken";
        return false;
    }
    std::int64_t id = 0;
    // A single INSERT needs no explicit transaction. If the name is taken after the check above,
    // the UNIQUE rule makes Insert fail.
    if (!Insert(user, PasswordHash::Make(password, m_options.hashIterations), counters, id)) {
        reason = m_database.LastError();
        return false;
    }
    return true;
}

// A failed query gives false too, so false doesn't prove that the name is free; the UNIQUE rule on
// insertion has the last word.
bool UserStore::HasUser(std::string_view user) {
    auto statement = m_database.Prepare("SELECT 1 FROM users WHERE name = ?");
    statement.Bind(1, user);
    return statement.Step();
}

// An empty string can mean an unknown name, a field never stored, an empty value or a failed
// query.
std::string UserStore::RegistrationDetail(std::string_view user, std::string_view field) {
    auto statement =
        m_database.Prepare("SELECT d.value FROM registration_details d JOIN users u ON u.id = d.user_id"
                           " WHERE u.name = ? AND d.field = ?");
    statement.Bind(1, user);
    statement.Bind(2, field);
    return statement.Step() ? statement.Text(0) : std::string();
}

// Doesn't ask for the old password, so the caller must have certified the subscriber already.
// Refused means malformed credentials; Failed means that no row was updated.
UserStore::PasswordChange UserStore::ChangePassword(std::string_view user, std::string_view password) {
    if (!ValidCredentials(user, password))
        return PasswordChange::Refused;
    auto statement = m_database.Prepare("UPDATE users SET password_hash = ? WHERE name = ?");
    statement.Bind(1, PasswordHash::Make(password, m_options.hashIterations));
    statement.Bind(2, user);
    statement.Step();
    // An UPDATE that matches no row still finishes normally, so the row count is what reveals an
    // unknown name. It is read only after Done(), because a failed statement would leave the count
    // of an earlier one.
    return statement.Done() && m_database.Changes() == 1 ? PasswordChange::Changed : PasswordChange::Failed;
}

} // namespace vntd
