#pragma once

#include "core/CommandDispatcher.h"
#include "core/ContentStore.h"

namespace vntd {

// The forums of the service, over the content database:
//   GO name (a forum's name)            -> the forum's description block and
//                                          its areas; password and conditions
//                                          only on a first visit
//   JOIN f, ENDVISIT f, ADDVISIT f a    -> record the visit; no answer to the first two
//   GETFORUMITEMS f a date, GETFORUMDOCS f a date,
//   RETRIEVEMSG [NEWS] f a date [root]  -> files, documents, thread roots (with
//                                          reply counts) or a thread's replies;
//                                          the client sends them on one line
//   GETMESSAGE [NEWS] [NOREPLY] n       -> FORUMMSG with the text as data block 3
//   STOREMESSAGE [NEWS] r f a to "date" "subject" length + text (data 2)
//                                       -> stored in its thread; a message sent
//                                          again after a cut connection is kept once
//   GETPOLICY f                         -> FORUMPOLICY with the text as data block 7
//   GETITEMINFO n                       -> FILEINFO with the description as data block 6
//   UPLOAD f a total name + file + comment (data 5) -> a new file of the area
// GO and ENDVISIT of anything else go to the handlers registered before.
void RegisterForumCommands(CommandDispatcher& dispatcher, ContentStore& store);

} // namespace vntd
