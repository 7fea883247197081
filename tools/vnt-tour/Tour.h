#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vnt {

class CMainFrame;
class TourShooter;

struct TourResult {
    bool ok = false;
    std::vector<std::filesystem::path> screenshots;
    std::string reason; // what failed, with the path concerned
};

struct TourOptions {
    // Walk through "Connetti" and "Disconnetti" against the service the
    // settings name; the tour fails when the client does not get online.
    bool connect = true;
    // Typed into the connect dialog when the store has no password.
    std::string password;
    // The windows of the service, toured while the client is online; false
    // with the reason when a step failed. May be empty.
    std::function<bool(TourShooter&, std::string& reason)> whileConnected;
    // The windows toured once the client is offline again after the
    // connected part (what it downloaded, read offline). May be empty.
    std::function<bool(TourShooter&, std::string& reason)> afterConnection;
};

// The scripted offscreen tour: shows the main frame offline, opens each menu
// popup, the about box, a status bar with every indicator lit, and the real
// connection's dialog phases and status bar, and writes a PNG of each into
// folder. Leaves the frame offline as it found it.
TourResult RunTour(CMainFrame& frame, const std::filesystem::path& folder, const TourOptions& options = {});

} // namespace vnt
