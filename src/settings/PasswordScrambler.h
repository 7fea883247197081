#pragma once

#include <string>
#include <string_view>

namespace vnt {

// The reversible form of the saved password in the settings file: each byte is
// XORed with the key byte of the same cyclic position and written as two
// upper-case hex digits. It only keeps the password from being read at a
// glance; the secret store is the real protection.
class PasswordScrambler {
public:
    // The program's own 5-character key, used unless VNT_PASSWORD_KEY overrides it.
    static constexpr std::string_view DefaultKey = "Vn7q!";

    // $VNT_PASSWORD_KEY when set and not empty, otherwise DefaultKey.
    static std::string KeyFromEnvironment();

    // An empty key falls back to DefaultKey.
    explicit PasswordScrambler(std::string key);

    std::string Scramble(std::string_view password) const;
    // Reads two characters at a time; stops at an odd trailing character or
    // at the first pair that is not hexadecimal, keeping what came before.
    std::string Unscramble(std::string_view stored) const;

private:
    char KeyAt(std::size_t index) const { return m_key[index % m_key.size()]; }

    std::string m_key;
};

} // namespace vnt
