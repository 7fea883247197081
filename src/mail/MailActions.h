#pragma once

#include <string>

namespace vnt {

// The server actions that open mail windows or reach the user search
// (5034, 5039, 5045), as the client's services hand them to the mail windows.
class MailActions {
public:
    virtual ~MailActions() = default;
    virtual void OpenNewMail(const std::string& recipient, const std::string& subject,
                             const std::string& notice) = 0;
    virtual void ResendLastMail(const std::string& notice) = 0;
    virtual void ForwardUserQueryAnswer(const std::string& description, const std::string& userName) = 0;
};

} // namespace vnt
