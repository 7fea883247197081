#pragma once

#include <string>
#include <string_view>

#include "platform/MessageQueue.h"

namespace vnt {

class OCommunicationChannel;
class OSettings;

// The password change dialog's fields: both hidden, the confirmation held
// to the sign-in password's 15 characters.
inline constexpr int PasswordFieldLimit = 15;
inline constexpr const char* PasswordMismatchText = "Errore nella digitazione della password";
inline constexpr const char* PasswordMissingText = "La password deve essere specificata";
inline constexpr const char* PasswordChangeBusyText =
    "Un cambio di password \xE8 gi\xE0 in corso: attendi la risposta di Varneta.";

// CHANGEPWD with the new password as a quoted text and a closing blank. A
// double quote in the password is doubled, as every command text writes it,
// so the password cannot end the text early.
std::string ChangePasswordCommand(std::string_view password);

// A confirmed password change: CHANGEPWD goes to the server in a request
// that waits for its answer and reports to notify, and the store's password
// becomes the new one (saved when save password is on). False, changing
// nothing, when the request could not be made (one is still running).
bool ApplyPasswordChange(OSettings& settings, OCommunicationChannel& channel, const std::string& password,
                         WindowHandle notify);

} // namespace vnt
