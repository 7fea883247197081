#pragma once

#include "core/CommandDispatcher.h"
#include "core/ContentStore.h"

namespace vntd {

// Every command of the service's content: screens, items, the navigator and
// the forms' queries and submissions. The store must outlive the dispatcher.
void RegisterContentCommands(CommandDispatcher& dispatcher, ContentStore& store);

} // namespace vntd
