/*
 * Maps a kind letter to an icon, and the icon to the server commands for its row. Callers need
 * only the icon to choose a command; an unknown letter takes the same icon as plain mail.
 */
#include "mail/MailKinds.h"

#include "platform/BitmapIds.h"

namespace vnt {

std::uint32_t MailKindIcon(char kind) {
    switch (kind) {
    case 'A':
        return bitmaps::MailKindA;
    case 'H':
        return bitmaps::MailKindH;
    case 'M':
        return bitmaps::Message;
    case 'P':
        return bitmaps::MailKindP;
    default:
        return bitmaps::MailKindN;
    }
}

bool IsMessageIcon(std::uint32_t icon) {
    return icon == bitmaps::Message;
}

std::string_view FetchCommandOf(std::uint32_t icon) {
    return IsMessageIcon(icon) ? "GETMESSAGE " : "GETMAIL ";
}

std::string_view DeleteCommandOf(std::uint32_t icon) {
    return IsMessageIcon(icon) ? "MSGRED " : "DELETEMAIL ";
}

} // namespace vnt
