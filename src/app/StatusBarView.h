#pragma once

#include <cstdint>
#include <string>

namespace vnt {

// The widgets the main frame's logic drives: the eight status-bar panes and
// the enabled state of the commands. The Qt frame implements it; tests record.
class StatusBarView {
public:
    enum Pane : int {
        PromptPane = 0,
        ActivityPane = 1, // "ATTESA" / "TRASF."
        OnlinePane = 2,
        ErrorPane = 3, // never enabled
        CountersPane = 4,
        CapsPane = 5,
        NumPane = 6,
        ScrollPane = 7,
        PaneCount = 8,
    };

    virtual ~StatusBarView() = default;
    virtual void SetPaneText(int pane, const std::string& text) = 0;
    // A disabled pane is drawn empty whatever its text.
    virtual void SetPaneEnabled(int pane, bool enabled) = 0;
    virtual void SetCommandEnabled(std::uint32_t command, bool enabled) = 0;
};

} // namespace vnt
