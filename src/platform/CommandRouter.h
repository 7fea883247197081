#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/CommandTarget.h"

namespace vnt {

class DocumentView;

// Routes a command id along active view, its document, the main frame and
// the application, stopping at the first target that claims it. A command
// that is disabled (or that nobody claims) is refused, also from a shortcut.
class CommandRouter {
public:
    using ActiveViewSource = std::function<DocumentView*()>;

    CommandRouter(CommandTarget* mainFrame, CommandTarget* application)
        : m_mainFrame(mainFrame), m_application(application) {}
    void SetActiveViewSource(ActiveViewSource source) { m_activeView = std::move(source); }

    // Fills state from the first target that claims its id; false (and
    // state disabled) when none does.
    bool Update(CommandState& state) const;
    // Runs the command on the first target that claims it, if it is enabled.
    bool Execute(std::uint32_t id) const;

    std::vector<CommandTarget*> Route() const;

private:
    CommandTarget* m_mainFrame;
    CommandTarget* m_application;
    ActiveViewSource m_activeView;
};

} // namespace vnt
