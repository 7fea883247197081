#pragma once

#include "core/CommandDispatcher.h"
#include "core/MailboxStore.h"

#include <string_view>

namespace vntd {

// The service's mail domain: an address without it (or without any at sign)
// names a subscriber.
inline constexpr std::string_view ServiceMailDomain = "varneta.it";

// Mail of the certified subscriber:
//   RETRIEVEMAIL             -> ADDSRVMAIL id kind "sender" "date" "subject" size, per waiting mail
//   GETMAIL n / GETMESSAGE n -> SHOWSRVMAIL n "attachment", the text as data block 4 (and the file)
//   DELETEMAIL n / MSGRED n  -> removes it; no answer (the client does not wait)
//   DLOADMAIL n              -> DELIVERMAIL kind "sender" "date" "subject" "attachment", the text as
//                               data block 12 and the attachment as a file; the mail leaves the box
//   STOREMAIL k "to" "date" "subject" size ["file"] with the text as data block 1 -> delivered to
//                               each subscriber named, or recorded as Internet mail; kinds R and B
//                               send the author a receipt; no answer
//   QUERYUSER "text"         -> USERFOUND "description" "name", per matching subscriber
void RegisterMailCommands(CommandDispatcher& dispatcher, MailboxStore& store);

} // namespace vntd
