#pragma once

#include <functional>
#include <string>

namespace vnt {

class CMainFrame;
class TourShooter;

// The tour's walk through "Connetti" against the service the settings name:
// the connect dialog asking for the credentials (the password typed in when
// its field is empty), each phase it shows, every message box on the way
// (answered with its default button), then the connected frame and, after
// "Disconnetti", the frame offline again; online runs in between. False,
// with the reason, when the client did not get online or online failed.
bool TourConnection(CMainFrame& frame, TourShooter& shooter, const std::string& password, std::string& reason,
                    const std::function<bool(TourShooter&, std::string& reason)>& online = {});

} // namespace vnt
