#pragma once

#include "core/CommandDispatcher.h"
#include "core/ContentStore.h"

namespace vntd {

// Moving between the service's screens:
//   GO name|number, GOTO name -> the screen's script; for MAIN_FORM also the
//                                primary services lists (SERVICES, NWS);
//                                an unknown service -> a message box (5017)
//   RETRIEVEMAIL              -> nothing yet: no mail is waiting
//   ENDVISIT number           -> records the end of the visit; no answer
void RegisterScreenCommands(CommandDispatcher& dispatcher, ContentStore& store);

} // namespace vntd
