#pragma once

#include "core/SqliteDatabase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vntd {

// The counters a certification answer carries.
struct ServiceCounters {
    std::uint16_t days = 0;
    std::uint16_t secondsAllowance = 0; // 65535: no allowance
    std::uint16_t messages = 0;
};

struct StoreOptions {
    unsigned hashIterations = 20000;
    ServiceCounters newSubscriber{30, 3600, 0};
};

// Outcome of a certification or registration: certified, or the Italian text
// the client shows to the subscriber.
struct CertifyResult {
    bool certified = false;
    std::string refusal;
    ServiceCounters counters;
};

// A subscriber's stored password record and counters, read before the
// password is checked elsewhere (the hash is slow; the store is not shared).
struct StoredSubscriber {
    bool found = false;
    bool storeFailed = false;
    std::string passwordRecord;
    ServiceCounters counters;
};

// Subscribers in SQLite (DIR/vntd.sqlite). Opening creates the file, brings
// the schema up to date through the numbered migrations and seeds the demo
// subscriber on first creation. Names compare without regard to A-Z case.
class UserStore {
public:
    static constexpr std::string_view DemoUser = "demo";
    static constexpr std::string_view DemoPassword = "varneta";

    bool Open(const std::string& path, const StoreOptions& options, std::string& reason);
    int SchemaVersion();

    using Details = std::vector<std::pair<std::string, std::string>>;

    // Certify and Register in one step, hashing on the caller's thread.
    CertifyResult Certify(std::string_view user, std::string_view password);
    // details: the registration record's fields as (name, value) pairs.
    CertifyResult Register(std::string_view user, std::string_view password, const Details& details);

    // The same in parts, so the hash can run on another thread: check the
    // credentials' form, look the subscriber up, hash, then conclude.
    static bool WellFormed(std::string_view user, std::string_view password);
    StoredSubscriber LookUp(std::string_view user);
    static CertifyResult ConcludeCertify(const StoredSubscriber& stored, bool passwordMatches);
    // Refusal of a registration known before any hashing (form, name taken); none: go on.
    std::optional<CertifyResult> PrecheckRegistration(std::string_view user, std::string_view password);
    CertifyResult RegisterWithRecord(std::string_view user, const std::string& passwordRecord,
                                     const Details& details);
    unsigned HashIterations() const { return m_options.hashIterations; }
    bool AddUser(std::string_view user, std::string_view password, const ServiceCounters& counters,
                 std::string& reason);
    bool HasUser(std::string_view user);
    std::string RegistrationDetail(std::string_view user, std::string_view field);

    // A certified subscriber's new password: its hash replaces the old one.
    enum class PasswordChange { Changed, Refused, Failed };
    PasswordChange ChangePassword(std::string_view user, std::string_view password);

private:
    bool Migrate(std::string& reason);
    bool Insert(std::string_view user, const std::string& passwordRecord, const ServiceCounters& counters,
                std::int64_t& id);

    SqliteDatabase m_database;
    StoreOptions m_options;
};

} // namespace vntd
