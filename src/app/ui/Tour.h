#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vnt {

class CMainFrame;

struct TourResult {
    bool ok = false;
    std::vector<std::filesystem::path> screenshots;
    std::string reason; // what failed, with the path concerned
};

// The scripted offscreen tour: shows the main frame offline, opens each menu
// popup, the about box, and a simulated connected status bar, and writes a
// PNG of each into folder. Leaves the frame offline as it found it.
TourResult RunTour(CMainFrame& frame, const std::filesystem::path& folder);

} // namespace vnt
