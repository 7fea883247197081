/*
 * Makes and checks password records of the form scheme$iterations$salt$hash, with salt and hash in
 * hex. Verify repeats the derivation with the salt and iteration count found in the record, so
 * records made with different counts stay valid side by side.
 */
#include "core/PasswordHash.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <optional>
#include <random>

namespace vntd {

namespace {

constexpr std::string_view Scheme = "pbkdf2-sha256";
constexpr std::size_t SaltBytes = 16;
constexpr std::size_t HashBytes = 32;
// Limits the work a stored record can demand of Verify. Make must be given no more than this, or
// its record will be refused.
constexpr unsigned MaxIterations = 10'000'000;

std::string ToHex(std::string_view bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex;
    // The unsigned type matters: with a signed char, 0xE8 shifted right would be a negative index.
    // Here it gives "e8".
    for (unsigned char c : bytes) {
        hex.push_back(Digits[c >> 4]);
        hex.push_back(Digits[c & 0x0F]);
    }
    return hex;
}

std::optional<std::string> FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0)
        return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        // from_chars may stop early without an error: "4g" yields 4 with end after one character,
        // so the end has to be checked too.
        if (error != std::errc{} || end != hex.data() + i + 2)
            return std::nullopt;
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

std::string RandomSalt() {
    std::string salt(SaltBytes, '\0');
    // RAND_bytes returns 1 on success; otherwise the system's random device fills the salt.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), static_cast<int>(salt.size())) == 1)
        return salt;
    std::random_device device;
    for (char& c : salt)
        c = static_cast<char>(device());
    return salt;
}

// PBKDF2-HMAC-SHA-256 by OpenSSL; empty only when OpenSSL fails, which
// matches no stored hash.
std::string Pbkdf2Sha256(std::string_view password, std::string_view salt, unsigned iterations) {
    std::string hash(HashBytes, '\0');
    const int done =
        PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          static_cast<int>(iterations), EVP_sha256(), static_cast<int>(hash.size()),
                          reinterpret_cast<unsigned char*>(hash.data()));
    return done == 1 ? hash : std::string();
}

// Looks at every byte even after a difference, so the time taken does not show how much of the
// hash matched.
bool ConstantTimeEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace

// A new salt each time gives the same password a different record on each call.
std::string PasswordHash::Make(std::string_view password, unsigned iterations) {
    return MakeWithSalt(password, RandomSalt(), iterations);
}

std::string PasswordHash::MakeWithSalt(std::string_view password, std::string_view salt,
                                       unsigned iterations) {
    const std::string hash = Pbkdf2Sha256(password, salt, iterations);
    return std::string(Scheme) + '$' + std::to_string(iterations) + '$' + ToHex(salt) + '$' + ToHex(hash);
}

bool PasswordHash::Verify(std::string_view password, std::string_view record) {
    const auto first = record.find('$');
    // A missing separator carries npos on through the later searches, so testing third covers all
    // three. In "pbkdf2-sha256$1000$..." first is 13 and second 18, so the count is the 4
    // characters from 14.
    const auto second = record.find('$', first == std::string_view::npos ? first : first + 1);
    const auto third = record.find('$', second == std::string_view::npos ? second : second + 1);
    if (third == std::string_view::npos || record.substr(0, first) != Scheme)
        return false;
    const std::string_view iterationText = record.substr(first + 1, second - first - 1);
    unsigned iterations = 0;
    const auto [end, error] =
        std::from_chars(iterationText.data(), iterationText.data() + iterationText.size(), iterations);
    if (error != std::errc{} || end != iterationText.data() + iterationText.size() || iterations == 0 ||
        iterations > MaxIterations)
        return false;
    // A further '$' would fall into the last part, where FromHex refuses it.
    const auto salt = FromHex(record.substr(second + 1, third - second - 1));
    const auto expected = FromHex(record.substr(third + 1));
    if (!salt || !expected || expected->size() != HashBytes)
        return false;
    return ConstantTimeEqual(Pbkdf2Sha256(password, *salt, iterations), *expected);
}

// Costs one derivation, like Verify with the same iteration count, and drops the result; it lets a
// caller without a record spend the same work.
void PasswordHash::Waste(std::string_view password, unsigned iterations) {
    (void)Pbkdf2Sha256(password, std::string(SaltBytes, '\0'), iterations);
}

} // namespace vntd
