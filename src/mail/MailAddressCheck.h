#pragma once

#include <string_view>

namespace vnt {

// The recipient field of a message: small letters only, no control bytes and
// no bytes of 128 or above; blanks and commas separate several addresses,
// each with at most one at sign. An empty field names nobody and is refused.
bool IsAcceptableRecipient(std::string_view recipient);

} // namespace vnt
