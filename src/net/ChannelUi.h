#pragma once

#include <cstdint>
#include <string>

namespace vnt {

class OCommunicationChannel;

// What the channel needs from the user interface besides the status-bar
// indicators: the connect dialog, the service counters, the rooms and the
// command interpreter. The main frame implements it; the console and the
// tests supply their own. The channel never sees a widget.
class ChannelUi {
public:
    virtual ~ChannelUi() = default;

    // Runs the connect dialog until it ends; true when it ended with the user certified.
    virtual bool RunConnectDialog(OCommunicationChannel& channel) = 0;
    // The counters of the certification answer (65535 = not given).
    virtual void StartServiceCounters(std::uint16_t dayCount, std::uint16_t secondsAllowance,
                                      std::uint16_t messageCount) = 0;
    virtual void ShowServiceCounters(bool show) = 0;
    // Whether a room showing the form MAIN_FORM is open.
    virtual bool IsMainFormRoomOpen() = 0;
    // Asks the offline reader's frame, if one is open, to close.
    virtual void CloseOfflineReader() = 0;
    // Hands a script to the command interpreter as if it had come from the server.
    virtual void RunStartupScript(const std::string& script) = 0;
    virtual void PlayDefaultSound() = 0;
};

} // namespace vnt
