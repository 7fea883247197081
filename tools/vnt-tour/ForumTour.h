#pragma once

#include <string>

namespace vnt {

class ClientRun;
class TourShooter;

// The tour's visit to a forum while online: its window with the four tabs,
// a thread expanded on the messages page, a message read in the forum
// message dialog, the area downloaded for reading offline and the files
// page. False, with the reason, when a window did not come.
bool TourForumWindow(ClientRun& run, TourShooter& shooter, std::string& reason);

} // namespace vnt
