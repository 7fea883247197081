#pragma once

#include <string>

namespace vnt {

// The dial dialog's text for a connection state (string ids 100-123, and 99
// for a state the table does not name).
unsigned ConnectionStateStringId(unsigned state);
std::string ConnectionStateText(unsigned state);

} // namespace vnt
