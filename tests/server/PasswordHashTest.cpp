/*
 * Checks that passwords verify against stored PBKDF2 records, that newly made records have the
 * expected form, and that malformed ones are refused. A record is one line of four parts separated
 * by dollar signs: the algorithm, the iteration count, the salt in hex and the hash in hex.
 */
#include "core/PasswordHash.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Records as the earlier, hand-written PBKDF2 stored them: they must keep certifying.
TEST(PasswordHash, RecordsOfTheEarlierHashKeepVerifying) {
    const struct {
        const char* password;
        const char* record;
    } cases[] = {
        {"varneta", "pbkdf2-sha256$1000$73616c7473616c7473616c7473616c74$"
                    "953e4d56f3f93c0d0043a8ea521f54db05ab5be068c45cfae4d094aed86a9322"},
        {"p\xE0ss w\"rd",
         "pbkdf2-sha256$20000$0001feff$b421c110c78b00c10ea77b117d6890044f599cff94a8f29bcba83b67bf3e087a"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(vntd::PasswordHash::Verify(c.password, c.record)) << c.record;
        // A verifier that accepted everything would pass the line above, so a wrong password is
        // tried on each record too.
        EXPECT_FALSE(vntd::PasswordHash::Verify("wrong", c.record)) << c.record;
    }
}

TEST(PasswordHash, KnownPbkdf2Values) {
    // RFC 7914's PBKDF2-HMAC-SHA-256 vectors, written as records.
    EXPECT_TRUE(vntd::PasswordHash::Verify(
        "passwd",
        "pbkdf2-sha256$1$73616c74$55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"));
    // Goes the other way and compares the whole record made from a fixed salt: "salt" becomes
    // 73616c74.
    EXPECT_EQ(vntd::PasswordHash::MakeWithSalt("password", "salt", 4096),
              "pbkdf2-sha256$4096$73616c74$c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
}

TEST(PasswordHash, VerifiesOnlyTheRightPassword) {
    const std::string record = vntd::PasswordHash::Make("varneta", 50);
    EXPECT_EQ(record.rfind("pbkdf2-sha256$50$", 0), 0u);
    EXPECT_EQ(record.find("varneta"), std::string::npos);
    EXPECT_TRUE(vntd::PasswordHash::Verify("varneta", record));
    EXPECT_FALSE(vntd::PasswordHash::Verify("Varneta", record));
    EXPECT_FALSE(vntd::PasswordHash::Verify("", record));
    EXPECT_NE(vntd::PasswordHash::Make("varneta", 50), record) << "every record gets its own salt";
}

TEST(PasswordHash, RejectsDamagedRecords) {
    const std::string good = vntd::PasswordHash::MakeWithSalt("pw", "0123456789abcdef", 10);
    ASSERT_TRUE(vntd::PasswordHash::Verify("pw", good));
    const std::string hash = good.substr(good.rfind('$') + 1);
    // The damage covers an unknown algorithm, an iteration count that is zero, not a number or
    // beyond 32 bits, a salt with an odd number of hex digits, a hash one byte short or with
    // non-hex digits, and missing parts. Verify must return false for these.
    const std::string cases[] = {
        "",
        "pw",
        "md5$10$30$" + hash,
        "pbkdf2-sha256$0$30$" + hash,
        "pbkdf2-sha256$x$30$" + hash,
        "pbkdf2-sha256$99999999999$30$" + hash,
        "pbkdf2-sha256$10$3$" + hash,
        "pbkdf2-sha256$10$30$" + hash.substr(2),
        "pbkdf2-sha256$10$30$zz" + hash.substr(2),
        "pbkdf2-sha256$10$30",
    };
    for (const std::string& record : cases)
        EXPECT_FALSE(vntd::PasswordHash::Verify("pw", record)) << record;
}

} // namespace
