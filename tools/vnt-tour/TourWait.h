#pragma once

#include <functional>
#include <string>

namespace vnt {

// Waits until done() holds, up to the time a local service takes to answer,
// then lets Qt draw what the answer queued before a picture is taken.
bool TourWaitFor(const std::function<bool()>& done);

// Sets the reason a tour step failed; always false.
bool TourFailed(std::string& reason, const std::string& what);

} // namespace vnt
