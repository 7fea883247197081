#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "forms/script/ServerRequest.h"
#include "forum/OForumMessage.h"

namespace vnt {

// The STOREMESSAGE command line of a message: "NEWS " for a news forum's
// dialog, reply-to, forum and area numbers, the recipient bare, the date and
// the subject quoted (inner quotes doubled), and the text's length.
std::string StoreMessageCommandLine(const OForumMessage& message, bool news);

// The request that hands the message to the server: the line, the text as
// data packet 2 when there is one, no answer awaited.
ServerRequest StoreMessageRequest(const OForumMessage& message, bool news,
                                  std::optional<std::uint32_t> notifyMessage = {},
                                  std::optional<WindowHandle> notifyWindow = {});

} // namespace vnt
