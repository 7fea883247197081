#include "net/FullTableNotice.h"

#include "platform/Log.h"
#include "platform/Prompts.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "platform/WindowMessages.h"

namespace vnt {

FullTableNotice::FullTableNotice(NetContext& context) : m_context(context) {
    m_window = m_context.queue.Register(*this);
}

FullTableNotice::~FullTableNotice() {
    m_context.queue.Unregister(m_window);
}

void FullTableNotice::Refused() {
    if (m_shownThisTurn) {
        ++m_quiet;
        return;
    }
    MessageBoxRequest box;
    box.owner = m_context.mainFrame;
    box.title = LoadString(ids::TitleClientWarning);
    box.text = LoadString(ids::TooManyRequests);
    box.icon = PromptIcon::Exclamation;
    // Refusals while the box is open are part of the same turn; the end of
    // the turn is posted after the box, so its own modal loop cannot end it.
    m_shownThisTurn = true;
    m_context.prompts.ShowMessage(box);
    m_shownThisTurn = m_context.queue.Post(m_window, msg::FullTableTurnDone, 0, 0);
}

std::intptr_t FullTableNotice::HandleMessage(std::uint32_t message, std::uintptr_t, std::intptr_t) {
    if (message != msg::FullTableTurnDone)
        return 0;
    if (m_quiet > 0 && log::Enabled(log::Channel))
        log::Stream(log::Channel) << "request table full: " << m_quiet << " more refused without a box\n";
    m_shownThisTurn = false;
    m_quiet = 0;
    return 0;
}

} // namespace vnt
