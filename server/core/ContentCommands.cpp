/*
 * Registers the handlers of the five content command groups through one call.
 */
#include "core/ContentCommands.h"

#include "core/FormCommands.h"
#include "core/ForumCommands.h"
#include "core/ItemCommands.h"
#include "core/NavigatorCommands.h"
#include "core/ScreenCommands.h"

namespace vntd {

// The order matters if two groups share a keyword, since Register keeps the last handler.
void RegisterContentCommands(CommandDispatcher& dispatcher, ContentStore& store) {
    RegisterScreenCommands(dispatcher, store);
    RegisterItemCommands(dispatcher, store);
    RegisterNavigatorCommands(dispatcher, store);
    RegisterFormCommands(dispatcher, store);
    RegisterForumCommands(dispatcher, store);
}

} // namespace vntd
