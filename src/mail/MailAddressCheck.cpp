/*
 * Scans the recipient field once, byte by byte, stopping at the first fault.
 */
#include "mail/MailAddressCheck.h"

namespace vnt {

bool IsAcceptableRecipient(std::string_view recipient) {
    int atSigns = 0;
    bool named = false;
    for (const char c : recipient) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x80 || (c >= 'A' && c <= 'Z'))
            return false;
        // A comma starts a new address: "a@b,c@d" passes, "a@b@c" does not, and "," alone names
        // nobody.
        if (c == ',') {
            atSigns = 0;
            continue;
        }
        if (c == '@' && ++atSigns > 1)
            return false;
        named = named || c != ' ';
    }
    return named;
}

} // namespace vnt
