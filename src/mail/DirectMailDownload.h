#pragma once

#include "mail/MailboxTypes.h"

namespace vnt {

class CommandSender;

// Fetches each mail with its own "DLOADMAIL" request, answered by action
// 5053 that files it in the inbox. Stands in for the download list, which
// queues these requests one after the other, until that list is built.
class DirectMailDownload final : public MailDownloads {
public:
    explicit DirectMailDownload(CommandSender& sender) : m_sender(sender) {}
    void AddMailItem(std::uint32_t number, const std::string& name, std::int32_t kilobytes) override;

private:
    CommandSender& m_sender;
};

} // namespace vnt
