/*
 * Runs UserStore against a real SQLite file in a temporary folder. The fixture opens the store
 * before each of its tests, and Reopen starts a second session on the same file, which shows what
 * survives on disk. The tests follow a subscriber from seeding and registration to certification,
 * and check the exact refusal texts. The last test stands apart from the fixture because it must
 * prepare the file before a store sees it.
 */
#include "core/UserStore.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using vntd::UserStore;

class UserStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Reopen()) << m_reason; }
    bool Reopen() {
        // Assigning an empty store first means that Open starts with nothing carried over in
        // memory from the previous session.
        m_store = UserStore{};
        return m_store.Open(Database(), m_options, m_reason);
    }
    std::string Database() const { return (m_directory.Path() / "vntd.sqlite").string(); }

    // Declared before m_store and therefore destroyed after it, so the folder is removed when the
    // store object is already gone.
    vnt::test::TempDirectory m_directory;
    // The 30 and 3600 here are the days and secondsAllowance that a newly registered user is
    // expected to get.
    vntd::StoreOptions m_options{10, {30, 3600, 0}};
    UserStore m_store;
    std::string m_reason;
};

TEST_F(UserStoreTest, SeedsTheDemoSubscriber) {
    EXPECT_EQ(m_store.SchemaVersion(), 2);
    const auto result = m_store.Certify("demo", "varneta");
    ASSERT_TRUE(result.certified) << result.refusal;
    EXPECT_EQ(result.counters.days, 30);
    EXPECT_EQ(result.counters.secondsAllowance, 3600);
    EXPECT_EQ(result.counters.messages, 2);
}

TEST_F(UserStoreTest, ReopeningKeepsDataAndDoesNotSeedTwice) {
    std::string reason;
    ASSERT_TRUE(m_store.AddUser("anna", "pw1", {1, 2, 3}, reason)) << reason;
    ASSERT_TRUE(Reopen()) << m_reason;
    EXPECT_EQ(m_store.SchemaVersion(), 2);
    EXPECT_TRUE(m_store.Certify("anna", "pw1").certified);
    // Adding a taken name fails, so this refusal also proves that "demo" is still present after
    // the second opening.
    EXPECT_FALSE(m_store.AddUser("demo", "x", {}, reason)) << "the demo subscriber is still the only one";
}

TEST_F(UserStoreTest, PasswordIsNotStoredInClear) {
    std::ifstream file(Database(), std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Finding the scheme name proves that the password record has reached the file; without this
    // check, the absence of the password below could just mean that nothing was written yet.
    EXPECT_NE(bytes.find("pbkdf2-sha256"), std::string::npos);
    EXPECT_EQ(bytes.find("varneta"), std::string::npos);
}

TEST_F(UserStoreTest, RefusesWrongCredentials) {
    // An unknown name and a wrong password must give the same text, so the answer does not reveal
    // which of the two failed. The row with quotes must be taken as an odd name and not as part of
    // an SQL condition.
    const std::pair<const char*, const char*> cases[] = {
        {"demo", "wrong"},        {"demo", ""},
        {"nobody", "varneta"},    {"", "varneta"},
        {"demo' OR '1'='1", "x"}, {"demo", "varneta-too-long-for-field"},
    };
    for (const auto& [user, password] : cases) {
        const auto result = m_store.Certify(user, password);
        EXPECT_FALSE(result.certified) << user;
        EXPECT_EQ(result.refusal, "Utente o password non validi") << user;
    }
}

TEST_F(UserStoreTest, UserNamesIgnoreCase) {
    EXPECT_TRUE(m_store.Certify("DeMo", "varneta").certified);
}

TEST_F(UserStoreTest, RegistrationCreatesSubscriberWithDetails) {
    // The byte 0xE0 is not valid UTF-8 at the end of a string, so the detail has to be stored and
    // returned byte for byte.
    const auto result = m_store.Register("mario", "segreta", {{"Cognome", "Rossi"}, {"Citta", "Citt\xE0"}});
    ASSERT_TRUE(result.certified) << result.refusal;
    EXPECT_EQ(result.counters.days, 30);
    EXPECT_EQ(result.counters.secondsAllowance, 3600);
    EXPECT_TRUE(m_store.Certify("mario", "segreta").certified);
    EXPECT_EQ(m_store.RegistrationDetail("mario", "Citta"), "Citt\xE0");
}

TEST_F(UserStoreTest, RegistrationRefusesTakenName) {
    for (const char* name : {"demo", "DEMO"}) {
        const auto result = m_store.Register(name, "altra", {});
        EXPECT_FALSE(result.certified);
        EXPECT_EQ(result.refusal, "Nome in uso: scegline un altro o, se sei gi\xE0 abbonato, segna \"Utente "
                                  "gi\xE0 certificato\" nelle Preferenze generali");
    }
    EXPECT_TRUE(m_store.Certify("demo", "varneta").certified) << "the old password still holds";
}

TEST(UserStoreOpen, RefusesDatabaseOfNewerSchema) {
    vnt::test::TempDirectory directory;
    const std::string path = (directory.Path() / "vntd.sqlite").string();
    {
        // The inner block ends this connection's life before the store opens the same file.
        vntd::SqliteDatabase database;
        ASSERT_TRUE(database.Open(path));
        // SQLite keeps user_version in the database file itself; 99 lies above the 2 that a fresh
        // store reports.
        ASSERT_TRUE(database.Execute("PRAGMA user_version = 99"));
    }
    UserStore store;
    std::string reason;
    EXPECT_FALSE(store.Open(path, {}, reason));
    EXPECT_NE(reason.find("newer"), std::string::npos) << reason;
}

} // namespace
