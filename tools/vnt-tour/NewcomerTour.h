#pragma once

#include <filesystem>

#include "Tour.h"

namespace vnt {

// A newcomer's first run, before the subscriber's tour: a Windows directory
// of its own with no user in its settings file (only the address of the
// local service, as the run script points every client there), the first
// start (welcome and licence, connection preferences, modem panel,
// registration), the connection as the new subscriber, then the general and
// mail preferences, a password change and the activity window. Screenshots
// go into folder ("newcomer-..."); the reason is set when a step failed.
void RunNewcomerTour(const std::filesystem::path& folder, TourResult& result);

} // namespace vnt
