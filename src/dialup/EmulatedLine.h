#pragma once

#include <cstdint>
#include <string>

#include "dialup/DialLine.h"
#include "dialup/RasTypes.h"
#include "platform/MessageQueue.h"

namespace vnt {

// The emulated modem: walks the states of a real call with their delays on a
// window timer of the message queue, then reports the line up; the service
// is then reached over the machine's own network. A number without a digit
// gets no answer, as a real modem would.
class EmulatedLine final : public DialLine, private MessageTarget {
public:
    struct Step {
        unsigned state;
        std::uint32_t delayMs; // before the next state is reached
    };
    static constexpr std::uint32_t StepTimer = 1;

    EmulatedLine(MessageQueue& queue, ras::RasNotifier notifier, std::string phoneNumber);
    ~EmulatedLine() override;
    EmulatedLine(const EmulatedLine&) = delete;
    EmulatedLine& operator=(const EmulatedLine&) = delete;

    int Start() override;
    void HangUp() override;

    // The whole call, from opening the port to the line being up.
    static std::uint32_t CallDurationMs();

private:
    std::intptr_t HandleMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
    void EnterStep();
    void Notify(unsigned state, int error);

    MessageQueue& m_queue;
    ras::RasNotifier m_notifier;
    std::string m_number;
    WindowHandle m_window = NoWindow;
    std::size_t m_step = 0;
    bool m_active = false;
};

} // namespace vnt
