#pragma once

#include "core/CommandDispatcher.h"
#include "core/ContentStore.h"

namespace vntd {

// Items of the client's cache:
//   GETITEM n                       -> a document: its items and its form;
//                                      a picture or text item: the item and
//                                      VIEWITEM n 0 format
//   GETITEMCONTROL "form" "ctl" n   -> the item packet, then SELROOM "form" and
//                                      CTLNUMBER "ctl" n (action 5046), which
//                                      makes the control look the item up again
// A control that asks again for an item it was sent in the same session has
// a cache that does not keep it: it gets the item without the reload, which
// would only make it ask once more.
void RegisterItemCommands(CommandDispatcher& dispatcher, ContentStore& store);

} // namespace vntd
