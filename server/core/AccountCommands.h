#pragma once

#include "core/CommandDispatcher.h"

namespace vntd {

class UserStore;

// The subscriber's own account, for the certified user of the session:
//   CHANGEPWD "new"  -> the new password's hash replaces the old one; the
//                       answer's script tells the subscriber how it went.
// The hash is made on the loop thread: it is one command of a certified
// session, not something an unknown peer can repeat at will.
void RegisterAccountCommands(CommandDispatcher& dispatcher, UserStore& users);

} // namespace vntd
