#pragma once

#include <functional>

namespace vnt {

class CMailDoc;
class CommandSender;
class Directories;
class OMailMessage;
class Prompts;

// What the send button of a message window works with.
struct ComposeServices {
    Prompts& prompts;
    const Directories& directories;
    CommandSender& sender;
    std::function<bool()> connected;
    // The mailbox document, opened when needed.
    std::function<CMailDoc*()> mailbox;
};

enum class ComposeField { None, Recipient, Attachment };

struct SendOutcome {
    bool closeWindow = false;
    // The field at fault, which gets the focus.
    ComposeField focus = ComposeField::None;
};

inline constexpr const char* InvalidAttachmentText = "Il nome del file specificato non \xE8 valido";
inline constexpr const char* SaveForLaterText =
    "Desideri salvare il contenuto del messaggio per l'invio automatico alla prossima connessione?";

// Checks the attachment and the recipient, offers the outbox while offline,
// else sends the message (the channel then asks to connect).
SendOutcome SendComposedMail(OMailMessage& message, const ComposeServices& services);

} // namespace vnt
