#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/AnswerData.h"

namespace vnt {

// What the application shell needs of the one communication channel: connect
// and close, the socket notifications the main frame relays, the timer-1
// check and the idle hook. The channel layer is adapted to it in main, so the
// shell and its tests do not depend on how the channel is built.
class AppChannel {
public:
    virtual ~AppChannel() = default;

    virtual bool IsConnected() const = 0;
    // Runs the connect dialog and the certification; true once certified.
    virtual bool ConnectAndCertify() = 0;
    // Closes the connection and clears the request table.
    virtual void CloseConnection() = 0;

    virtual std::intptr_t HandleSocketMessage(std::uint32_t message, std::uintptr_t wParam,
                                              std::intptr_t lParam) = 0;
    virtual std::uint32_t TimerPeriodMs() const = 0;
    // Timer 1: the time-outs of frames and requests.
    virtual void CheckTimeouts() = 0;
    virtual void OnIdle() = 0;
    // Whether some request still waits for an answer of the server.
    virtual bool AnyRequestWaiting() const = 0;

    // The command text of the answer held under handle (command 101 names
    // the handle), or nothing. A channel without requests has none.
    virtual std::optional<std::string> CommandText(int /*handle*/) const { return std::nullopt; }
    // The data packets of the answer held under handle.
    virtual AnswerDataBlocks DataBlocks(int /*handle*/) const { return {}; }
    // Completes the request of handle once its command text has run.
    virtual void CompleteRequest(int /*handle*/) {}
};

} // namespace vnt
