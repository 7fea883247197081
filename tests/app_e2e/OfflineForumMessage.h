#pragma once

#include <cstdint>
#include <string>

#include "forum/OForumMessage.h"

namespace vnt::testing {

// A public message of the travel forum as the message dialog writes it
// while offline.
inline OForumMessage OfflineForumMessage(std::string subject, std::uint32_t forumId = 0) {
    OForumMessage message;
    message.date = "05/01/27 10:00";
    message.sender = "demo";
    message.recipient = "tutti";
    message.subject = std::move(subject);
    message.text = "Scritto senza linea.\r\n";
    message.forum = "VACANZE";
    message.forumId = forumId;
    return message;
}

} // namespace vnt::testing
