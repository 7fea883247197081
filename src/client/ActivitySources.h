#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/ActivitySource.h"

namespace vnt {

class Directories;
class DownloadRegistration;
class ForumRegistration;
class MailRegistration;
class MainFrameCore;

// The queues the activity window lists: the mail outbox, the forum outbox
// and the download list, acting through the same commands and chains as
// their menus.
std::vector<std::unique_ptr<ActivitySource>>
ClientActivitySources(const Directories& directories, MainFrameCore& frame, MailRegistration& mail,
                      ForumRegistration& forums, DownloadRegistration& downloads,
                      std::function<bool()> connected);

} // namespace vnt
