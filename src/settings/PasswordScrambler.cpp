/*
 * Turns a password into hex text for storage and back by XORing each byte with the key byte that
 * KeyAt gives for its position. Both directions need the same key, and an empty key is replaced by
 * DefaultKey.
 */
#include "settings/PasswordScrambler.h"

#include <cstdlib>

namespace vnt {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

std::string PasswordScrambler::KeyFromEnvironment() {
    const char* key = std::getenv("VNT_PASSWORD_KEY");
    if (key != nullptr && *key != '\0')
        return key;
    return std::string(DefaultKey);
}

PasswordScrambler::PasswordScrambler(std::string key) : m_key(std::move(key)) {
    if (m_key.empty())
        m_key = DefaultKey;
}

std::string PasswordScrambler::Scramble(std::string_view password) const {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string stored;
    stored.reserve(password.size() * 2);
    for (std::size_t i = 0; i < password.size(); ++i) {
        // Work on the unsigned byte so bytes of 0x80 and above still give two digits.
        const auto byte = static_cast<unsigned char>(password[i] ^ KeyAt(i));
        // High digit first, as Unscramble expects: a byte of 0x4B becomes "4B".
        stored.push_back(digits[byte >> 4]);
        stored.push_back(digits[byte & 0x0F]);
    }
    return stored;
}

// Decoding stops at the first pair that is not hex and returns what it has so far; an unpaired
// last digit is ignored.
std::string PasswordScrambler::Unscramble(std::string_view stored) const {
    std::string password;
    password.reserve(stored.size() / 2);
    for (std::size_t i = 0; i + 1 < stored.size(); i += 2) {
        const int high = HexValue(stored[i]);
        const int low = HexValue(stored[i + 1]);
        if (high < 0 || low < 0)
            break;
        // Each byte takes two digits, so the pair at i = 6 uses key position 3, matching Scramble.
        password.push_back(static_cast<char>((high << 4 | low) ^ static_cast<unsigned char>(KeyAt(i / 2))));
    }
    return password;
}

} // namespace vnt
