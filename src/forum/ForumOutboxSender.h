#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "forum/ForumOutbox.h"
#include "platform/MessageQueue.h"

namespace vnt {

class CommandSender;
class Prompts;

// Drains the forum outbox one message per completion notice (WM_USER+251 to
// the notice window). A file leaves the folder only when its request has
// completed: after a disconnection the notice never comes, the file stays,
// and the next send starts again from it, so it is sent once more, once.
class ForumOutboxSender {
public:
    ForumOutboxSender(const ForumOutbox& outbox, CommandSender& sender, Prompts& prompts,
                      WindowHandle noticeWindow)
        : m_outbox(outbox), m_sender(sender), m_prompts(prompts), m_window(noticeWindow) {}

    // Sends the first waiting file; false when there is none, it cannot be
    // read (the user is told) or no request could be made.
    bool SendFirstOutboxMessage();
    // A notice of WM_USER+251: progress (lParam not 0) is ignored; a
    // completion removes the sent file and sends the next.
    void OnNotice(std::intptr_t lParam);

    const std::optional<std::filesystem::path>& InFlight() const { return m_inFlight; }

private:
    const ForumOutbox& m_outbox;
    CommandSender& m_sender;
    Prompts& m_prompts;
    WindowHandle m_window;
    std::optional<std::filesystem::path> m_inFlight;
};

} // namespace vnt
