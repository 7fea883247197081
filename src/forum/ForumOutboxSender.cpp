/*
 * Sends the outbox as a chain: SendFirstOutboxMessage starts a request and remembers its file, and
 * OnNotice removes that file and calls it again until no file is left or a send fails.
 */
#include "forum/ForumOutboxSender.h"

#include <system_error>

#include "forms/script/CommandSender.h"
#include "forum/ForumPrompts.h"
#include "forum/StoreMessageCommand.h"
#include "platform/WindowMessages.h"

namespace vnt {

bool ForumOutboxSender::SendFirstOutboxMessage() {
    const std::vector<std::filesystem::path> files = m_outbox.Files();
    if (files.empty())
        return false;
    const ForumMessageRead read = ReadForumMessageFile(files.front());
    if (!read.message) {
        ShowCannotOpenFile(m_prompts);
        return false;
    }
    // From the outbox the news word is never sent.
    if (!m_sender.Send(StoreMessageRequest(*read.message, false, msg::ForumOutboxChain, m_window)))
        return false;
    // Set only once the request was accepted, so a refused one leaves no file marked for removal.
    m_inFlight = files.front();
    return true;
}

void ForumOutboxSender::OnNotice(std::intptr_t lParam) {
    if (lParam != 0 || !m_inFlight)
        return;
    std::error_code error;
    std::filesystem::remove(*m_inFlight, error);
    // Cleared before the next send, so if that send fails a later notice finds nothing to remove.
    m_inFlight.reset();
    SendFirstOutboxMessage();
}

} // namespace vnt
