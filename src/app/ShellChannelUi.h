#pragma once

#include <functional>

#include "net/ChannelUi.h"

namespace vnt {

class CClientApp;

// What the channel asks of the user interface, answered by the shell. It
// exists before the main frame (the channel is created first) and reaches the
// frame through the application object once there is one.
class ShellChannelUi final : public ChannelUi {
public:
    using ConnectDialog = std::function<bool(OCommunicationChannel&)>;

    explicit ShellChannelUi(CClientApp& app) : m_app(app) {}

    // The connect dialog of the user interface; without one, connecting
    // fails with the error that the channel could not be opened.
    void SetConnectDialog(ConnectDialog dialog) { m_connectDialog = std::move(dialog); }
    void SetBeep(std::function<void()> beep) { m_beep = std::move(beep); }
    // The service windows, once there are any: whether a room shows the main
    // form, and how to empty the lists that the main form's answer fills.
    void SetMainFormWindows(std::function<bool()> roomOpen, std::function<void()> clearServerLists) {
        m_mainFormRoomOpen = std::move(roomOpen);
        m_clearServerLists = std::move(clearServerLists);
    }

    bool RunConnectDialog(OCommunicationChannel& channel) override;
    void StartServiceCounters(std::uint16_t dayCount, std::uint16_t secondsAllowance,
                              std::uint16_t messageCount) override;
    void ShowServiceCounters(bool show) override;
    bool IsMainFormRoomOpen() override;
    void CloseOfflineReader() override;
    void RunStartupScript(const std::string& script) override;
    void PlayDefaultSound() override;

private:
    CClientApp& m_app;
    ConnectDialog m_connectDialog;
    std::function<void()> m_beep;
    std::function<bool()> m_mainFormRoomOpen;
    std::function<void()> m_clearServerLists;
};

} // namespace vnt
