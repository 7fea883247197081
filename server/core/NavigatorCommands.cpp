/*
 * Answers a request for one level of the navigator tree by asking the content store for a node's
 * children and writing one ADDNODE line for each, or a message box when there are none to send.
 */
#include "core/NavigatorCommands.h"

#include "core/ContentMessages.h"

namespace vntd {

void RegisterNavigatorCommands(CommandDispatcher& dispatcher, ContentStore& store) {
    dispatcher.Register("EXPLRETRIEVE", [&store](const CommandCall& call, const IncomingRequest&,
                                                 const SessionContext&, Answer& answer) {
        const auto parent = call.Number(0);
        // A command without a number and a node the store does not know both end as nothing and
        // get AreaMissing. A known node without children gives an empty list instead, hence the
        // separate check below.
        const auto children =
            parent ? store.NavigatorChildren(static_cast<std::int64_t>(*parent)) : std::nullopt;
        if (!children) {
            AddMessageBox(answer, message::AreaMissing);
            return;
        }
        if (children->empty()) {
            AddMessageBox(answer, message::EmptyArea);
            return;
        }
        for (const NavigatorNode& node : *children)
            answer.AddLine(ScriptLine("ADDNODE")
                               .Text(node.text)
                               .Number(node.number)
                               .Number(node.parent)
                               .Number(node.picture)
                               .Str());
    });
}

} // namespace vntd
