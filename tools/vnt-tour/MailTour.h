#pragma once

#include <string>

namespace vnt {

class ClientRun;
class TourShooter;

// The tour's walk through the mail while online: the mailbox with the mail
// waiting, a mail read, a reply with the quoted text and the address book.
// False, with the reason, when a window did not come.
bool TourMailWindows(ClientRun& run, TourShooter& shooter, std::string& reason);

} // namespace vnt
