#pragma once

#include <string>

namespace vnt {

class ClientRun;
class TourShooter;

// The tour's walk through the service while online: the main form's room,
// the primary services window with its filled lists, the room that "Cinema"
// opens and a search in it, the navigator with a folder expanded and the
// favourites dialog. False, with the reason, when a window did not come.
bool TourServiceWindows(ClientRun& run, TourShooter& shooter, std::string& reason);

} // namespace vnt
