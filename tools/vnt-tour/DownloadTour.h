#pragma once

#include <string>

namespace vnt {

class ClientRun;
class TourShooter;

// The tour's walk through the downloads while online: the download manager
// in the middle of the software library's large file, then an offered
// picture of two formats and a text shown in the client's viewers once they
// arrived. False, with the reason, when a window did not come.
bool TourDownloadWindows(ClientRun& run, TourShooter& shooter, std::string& reason);

} // namespace vnt
