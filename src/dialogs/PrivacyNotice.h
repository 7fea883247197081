#pragma once

#include <string_view>

namespace vnt {

// The privacy notice of the registration page: eight lines, each ended by
// CR LF, naming the service's operating company as the holder of the data.
std::string_view PrivacyNotice();

} // namespace vnt
