/*
 * Builds the route afresh for each call and asks its targets in order, so a change of active view
 * takes effect at once.
 */
#include "platform/CommandRouter.h"

#include "platform/Document.h"
#include "platform/DocumentView.h"

namespace vnt {

std::vector<CommandTarget*> CommandRouter::Route() const {
    std::vector<CommandTarget*> route;
    // Calling an empty std::function would throw, so the source is tested first.
    if (DocumentView* view = m_activeView ? m_activeView() : nullptr) {
        route.push_back(view);
        if (CDocument* document = view->GetDocument())
            route.push_back(document);
    }
    for (CommandTarget* target : {m_mainFrame, m_application})
        if (target)
            route.push_back(target);
    return route;
}

bool CommandRouter::Update(CommandState& state) const {
    for (CommandTarget* target : Route())
        if (target->OnUpdateCommand(state))
            return true;
    state.Enable(false);
    return false;
}

bool CommandRouter::Execute(std::uint32_t id) const {
    const auto route = Route();
    for (CommandTarget* target : route) {
        // Each target gets a fresh state, so one that declines cannot influence the next.
        CommandState state(id);
        if (!target->OnUpdateCommand(state))
            continue;
        // The claiming target decides alone; its refusal is not passed on.
        return state.IsEnabled() && target->OnCommand(id);
    }
    return false;
}

} // namespace vnt
