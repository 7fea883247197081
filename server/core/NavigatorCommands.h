#pragma once

#include "core/CommandDispatcher.h"
#include "core/ContentStore.h"

namespace vntd {

// The navigator's tree, one level per request:
//   EXPLRETRIEVE n -> ADDNODE "text" number n picture for each child of node n
//                     (0: the top level); folders show pictures 164 and 165,
//                     and a leaf's number is the screen GO opens.
void RegisterNavigatorCommands(CommandDispatcher& dispatcher, ContentStore& store);

} // namespace vntd
