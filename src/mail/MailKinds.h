#pragma once

#include <cstdint>
#include <string_view>

namespace vnt {

// The icon of a mail kind letter ('M' is a message rather than mail).
std::uint32_t MailKindIcon(char kind);
bool IsMessageIcon(std::uint32_t icon);
// "GETMESSAGE " / "MSGRED " for messages, "GETMAIL " / "DELETEMAIL " for mail.
std::string_view FetchCommandOf(std::uint32_t icon);
std::string_view DeleteCommandOf(std::uint32_t icon);

} // namespace vnt
