#pragma once

#include <string_view>

namespace vnt {

// A subscriber's user name: pieces separated by dots, each a small letter
// followed by small letters, digits or underscores ("mario.rossi_2"). A
// final dot is allowed; an empty piece anywhere else is not.
bool UserNameWellFormed(std::string_view name);

} // namespace vnt
