#include "platform/qt/KeychainSecretStore.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "TestApplication.h"

namespace vnt {
namespace {

// Runs against the session's real secret store; without one (no session bus,
// no keyring) the tests skip, and tests/keychain/run-with-keyring.sh provides
// one. Jobs need the application's event loop.
class KeychainSecretStoreTest : public testing::Test {
protected:
    void SetUp() override {
        if (!store.Available())
            GTEST_SKIP() << "no secret store reachable in this session";
    }
    void TearDown() override {
        if (store.Available())
            store.Remove(account);
    }

    test::ApplicationUser application;
    // A service of its own, so a developer's real entries are never touched.
    KeychainSecretStore store{QStringLiteral("Varneta-test"), 3000};
    std::string account = "vnt-test-" + std::to_string(getpid());
};

TEST_F(KeychainSecretStoreTest, WritesReadsAndRemovesASecret) {
    EXPECT_FALSE(store.Read(account).has_value());
    ASSERT_TRUE(store.Write(account, "segreto"));
    EXPECT_EQ(store.Read(account), std::optional<std::string>("segreto"));
    ASSERT_TRUE(store.Write(account, "nuovo"));
    EXPECT_EQ(store.Read(account), std::optional<std::string>("nuovo"));
    EXPECT_TRUE(store.Remove(account));
    EXPECT_FALSE(store.Read(account).has_value());
    EXPECT_TRUE(store.Remove(account)) << "removing nothing is not a failure";
}

TEST_F(KeychainSecretStoreTest, CodePageBytesRoundTrip) {
    const std::string secret = "caff\xE8 \x80 \xFF";
    ASSERT_TRUE(store.Write(account, secret));
    EXPECT_EQ(store.Read(account), std::optional<std::string>(secret));
}

TEST_F(KeychainSecretStoreTest, AccountsAreKeptApart) {
    const std::string other = account + "-b";
    ASSERT_TRUE(store.Write(account, "uno"));
    ASSERT_TRUE(store.Write(other, "due"));
    EXPECT_EQ(store.Read(account), std::optional<std::string>("uno"));
    EXPECT_EQ(store.Read(other), std::optional<std::string>("due"));
    store.Remove(other);
}

} // namespace
} // namespace vnt
