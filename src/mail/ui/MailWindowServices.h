#pragma once

#include <functional>
#include <optional>
#include <string>

#include "mail/MailCompose.h"
#include "mail/MailboxTypes.h"

class QWidget;

namespace vnt {

// What a mail message window reaches outside itself; everything outlives it.
struct MailWindowServices {
    ComposeServices compose;
    // Opens the reply window.
    MailMessageWindows& windows;
    // The address book dialog: the chosen address, or nothing when closed.
    std::function<std::optional<std::string>(QWidget* parent)> chooseAddress;
    // The setting System/MessageFont.
    std::function<std::string()> messageFont;
};

} // namespace vnt
