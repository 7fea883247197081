/*
 * Compares SHA-256, HMAC-SHA-256 and PBKDF2 results with fixed hex digests, then checks the text
 * records in which a password is kept. Binary results pass through Hex first, so a mismatch prints
 * as readable digits. The record tests go from outside in: a made record must verify with its own
 * password, and damaged ones must be refused by a plain false.
 */
#include "core/Sha256.h"
#include "core/PasswordHash.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The loop variable is unsigned char because a signed byte above 0x7F would shift to a negative
// index into Digits. Byte 0xBA gives index 11 and then 10, so "ba", high half first.
std::string Hex(std::string_view bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes) {
        hex.push_back(Digits[c >> 4]);
        hex.push_back(Digits[c & 0x0F]);
    }
    return hex;
}

std::string Hex(const vntd::Sha256::Digest& digest) {
    return Hex(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

TEST(Sha256, KnownDigests) {
    EXPECT_EQ(Hex(vntd::Sha256::Of("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Hex(vntd::Sha256::Of("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Two blocks, and padding that spills into a block of its own.
    EXPECT_EQ(Hex(vntd::Sha256::Of("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // A million bytes is exactly 15625 blocks of 64, so the padding has to fill one more block by
    // itself.
    EXPECT_EQ(Hex(vntd::Sha256::Of(std::string(1000000, 'a'))),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(Sha256, IncrementalEqualsOneShot) {
    vntd::Sha256 hash;
    const std::string text(200, 'x');
    // Pieces of 7 do not divide the 64-byte block: the piece at offset 63 covers bytes 63 to 69
    // and so straddles the first boundary. The last piece starts at 196, where substr cuts it to
    // the 4 bytes left.
    for (std::size_t i = 0; i < text.size(); i += 7)
        hash.Update(std::string_view(text).substr(i, 7));
    EXPECT_EQ(Hex(hash.Final()), Hex(vntd::Sha256::Of(text)));
}

TEST(Sha256, HmacKnownValue) {
    EXPECT_EQ(Hex(vntd::HmacSha256("key", "The quick brown fox jumps over the lazy dog")),
              "f7bc83f430538424b13298e6aa6fb143ef4d59a14946175997479dbc2d1a3cd8");
}

TEST(Pbkdf2Sha256, KnownValues) {
    struct Case {
        const char* password;
        const char* salt;
        unsigned iterations;
        std::size_t length;
        const char* expected;
    };
    // The last row asks for 40 bytes, more than one 32-byte SHA-256 output, so a second derived
    // block is needed and cut to 8 bytes.
    const Case cases[] = {
        {"password", "salt", 1, 32, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
        {"password", "salt", 2, 32, "ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69"},
        {"password", "salt", 4096, 32, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
         "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Hex(vntd::Pbkdf2Sha256(c.password, c.salt, c.iterations, c.length)), c.expected)
            << c.password << " / " << c.iterations;
}

TEST(PasswordHash, VerifiesOnlyTheRightPassword) {
    const std::string record = vntd::PasswordHash::Make("varneta", 50);
    // Searching backwards from position 0 can match at the start alone, which makes this a prefix
    // test. The 50 given to Make must appear in the record as its second field.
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
    // Keeps what follows the last '$', the hash field, so that the rows below can put it behind
    // other fields.
    const std::string hash = good.substr(good.rfind('$') + 1);
    // The rows cover missing fields, another scheme name, an iteration count that is zero, not a
    // number or beyond 32 bits, a shortened hash and letters that are not hex digits.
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
