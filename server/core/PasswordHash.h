#pragma once

#include <string>
#include <string_view>

namespace vntd {

// Subscriber passwords at rest: "pbkdf2-sha256$iterations$salt$hash" with the
// salt and hash in hex. Verify compares in constant time and rejects any
// record it cannot read, so a damaged row never certifies anyone.
class PasswordHash {
public:
    static std::string Make(std::string_view password, unsigned iterations);
    static std::string MakeWithSalt(std::string_view password, std::string_view salt, unsigned iterations);
    static bool Verify(std::string_view password, std::string_view record);
    // Spends the same work as Verify against a record of that many iterations,
    // so an unknown user name costs as much time as a wrong password.
    static void Waste(std::string_view password, unsigned iterations);
};

} // namespace vntd
