#pragma once

#include <string>

namespace vnt {

class ClientRun;
class TourShooter;

// The tour's visit to the offline reader once offline again: opened from
// the menu over what the forum visit downloaded, with the forum, the area
// and a thread listed, and one message read in the forum message dialog.
// False, with the reason, when the reader or the message did not come.
bool TourOfflineReader(ClientRun& run, TourShooter& shooter, std::string& reason);

} // namespace vnt
