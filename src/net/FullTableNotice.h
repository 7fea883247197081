#pragma once

#include "net/NetContext.h"

namespace vnt {

// The warning that the request table is full, shown once per turn of the
// message loop: a script that queues hundreds of requests into a full table
// gets one box, not one per refusal, and the next action the user takes (a
// later turn) is told again. The turn ends when the message the notice posts
// itself after its box comes round.
class FullTableNotice final : public MessageTarget {
public:
    explicit FullTableNotice(NetContext& context);
    ~FullTableNotice() override;
    FullTableNotice(const FullTableNotice&) = delete;
    FullTableNotice& operator=(const FullTableNotice&) = delete;

    // The box, unless one was shown earlier in this turn.
    void Refused();
    // Refusals this turn that showed no box.
    unsigned QuietRefusals() const { return m_quiet; }

    std::intptr_t HandleMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    NetContext& m_context;
    WindowHandle m_window = NoWindow;
    bool m_shownThisTurn = false;
    unsigned m_quiet = 0;
};

} // namespace vnt
