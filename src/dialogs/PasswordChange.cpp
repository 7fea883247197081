#include "dialogs/PasswordChange.h"

#include "net/OCommunicationChannel.h"
#include "net/ORequest.h"
#include "platform/WindowMessages.h"
#include "settings/OSettings.h"
#include "wire/RequestNames.h"

namespace vnt {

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
    settings.SetPassword(password);
    const int handle = channel.CreateRequest(ORequest::ClientKind, request::ChangePassword.code,
                                             request::ChangePassword.priority);
    const bool sent = handle >= 1 && channel.AddCommand(handle, ChangePasswordCommand(password));
    if (sent)
        channel.Submit(handle, true, msg::RequestNotify, notify);
    if (settings.SavePassword())
        settings.StorePassword(password);
    return sent;
}

} // namespace vnt
