#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/ActivitySource.h"

namespace vnt {

class Directories;
class DownloadRegistration;
class MailRegistration;
class MainFrameCore;

// The queues the activity window lists: the mail outbox and the download
// list, acting through the same commands as their menus. The forum outbox
// (.MSG files) joins here once the forum's outbox sender is in.
std::vector<std::unique_ptr<ActivitySource>>
ClientActivitySources(const Directories& directories, MainFrameCore& frame, MailRegistration& mail,
                      DownloadRegistration& downloads, std::function<bool()> connected);

} // namespace vnt
