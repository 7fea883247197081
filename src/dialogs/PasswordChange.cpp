/*
 * Builds the command that changes the password and applies a confirmed change in a fixed order:
 * request and command first, then the settings, then the submission.
 */
#include "dialogs/PasswordChange.h"

#include "net/OCommunicationChannel.h"
#include "net/ORequest.h"
#include "platform/WindowMessages.h"
#include "settings/OSettings.h"
#include "wire/RequestNames.h"

namespace vnt {

// The password a"b gives CHANGEPWD "a""b" and a blank.
std::string ChangePasswordCommand(std::string_view password) {
    std::string text = "CHANGEPWD \"";
    for (char c : password) {
        text.push_back(c);
        if (c == '"')
            text.push_back('"');
    }
    text += "\" ";
    return text;
}

bool ApplyPasswordChange(OSettings& settings, OCommunicationChannel& channel, const std::string& password,
                         WindowHandle notify) {
    // Made first: with no request to carry it, the password the server
    // knows stays the one the store keeps.
    const int handle = channel.CreateRequest(ORequest::ClientKind, request::ChangePassword.code,
                                             request::ChangePassword.priority);
    // A handle below 1 means no request, and the short circuit then skips AddCommand. Either
    // failure returns before the settings are touched.
    if (handle < 1 || !channel.AddCommand(handle, ChangePasswordCommand(password)))
        return false;
    settings.SetPassword(password);
    channel.Submit(handle, true, msg::RequestNotify, notify);
    if (settings.SavePassword())
        settings.StorePassword(password);
    return true;
}

} // namespace vnt
