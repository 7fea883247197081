#pragma once

#include <functional>

#include "mail/MailboxTypes.h"

namespace vnt {

class CDloadDoc;

// Hands waiting mail to the download list (section Mail, fetched with
// "DLOADMAIL" one after the other and filed by action 5053). The list is
// looked up on each call, since it opens after the mailbox.
class MailDownloadList final : public MailDownloads {
public:
    explicit MailDownloadList(std::function<CDloadDoc*()> list) : m_list(std::move(list)) {}
    bool AddMailItem(std::uint32_t number, const std::string& name, std::int32_t kilobytes) override;

private:
    std::function<CDloadDoc*()> m_list;
};

} // namespace vnt
