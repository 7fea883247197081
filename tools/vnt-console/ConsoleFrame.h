#pragma once

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "net/ChannelUi.h"
#include "net/MainFrameIndicators.h"
#include "net/NetContext.h"
#include "platform/PolledMessageQueue.h"
#include "platform/Prompts.h"

namespace vnt {

class OTcpIpChan;

// The console's stand-in for the main frame: it relays the data socket and
// timer 1 to the channel, notes the answers handed over as command 101, runs
// the connect attempt on the console and prints what a window would show.
class ConsoleFrame : public MessageTarget, public MainFrameIndicators, public ChannelUi, public Prompts {
public:
    ConsoleFrame(PolledMessageQueue& queue, std::ostream& diagnostics);

    void Attach(OTcpIpChan& channel, NetContext& net) {
        m_channel = &channel;
        m_net = &net;
    }
    // One round of the event loop: sockets, messages and the real clock for the timers.
    void RunOnce();
    // Runs until done() holds or the channel has nothing left to wait for; bounded by time.
    bool RunUntil(const std::function<bool()>& done, std::chrono::seconds limit);

    std::vector<std::uintptr_t>& ReceivedCommands() { return m_commands; }
    const std::string& UserName() const { return m_user; }
    void SetCredentials(std::string user, std::string password) {
        m_user = std::move(user);
        m_password = std::move(password);
    }
    struct Counters {
        std::uint16_t days = 0, seconds = 0, messages = 0;
        bool received = false;
    };
    const Counters& ServiceCounters() const { return m_counters; }

    std::intptr_t HandleMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

    void SetOnlineIndicator(bool) override {}
    void SetWaitingIndicator(bool) override {}
    void SetTransferIndicator(bool) override {}

    bool RunConnectDialog(OCommunicationChannel& channel) override;
    void StartServiceCounters(std::uint16_t dayCount, std::uint16_t secondsAllowance,
                              std::uint16_t messageCount) override;
    void ShowServiceCounters(bool) override {}
    bool IsMainFormRoomOpen() override { return false; }
    void CloseOfflineReader() override {}
    void RunStartupScript(const std::string& script) override;
    void PlayDefaultSound() override {}

    PromptAnswer ShowMessage(const MessageBoxRequest& request) override;
    std::optional<std::string> OpenFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> SaveFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<FontChoice> ChooseFont(const FontChoice&) override { return std::nullopt; }

private:
    PolledMessageQueue& m_queue;
    std::ostream& m_out;
    OTcpIpChan* m_channel = nullptr;
    NetContext* m_net = nullptr;
    std::chrono::steady_clock::time_point m_clock = std::chrono::steady_clock::now();
    std::vector<std::uintptr_t> m_commands;
    std::string m_user;
    std::string m_password;
    Counters m_counters;
};

} // namespace vnt
