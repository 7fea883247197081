/*
 * Passes a waiting mail on to the download list that the callback finds, or reports false without
 * one.
 */
#include "mail/MailDownloadList.h"

#include "download/CDloadDoc.h"

namespace vnt {

bool MailDownloadList::AddMailItem(std::uint32_t number, const std::string& name, std::int32_t kilobytes) {
    CDloadDoc* list = m_list ? m_list() : nullptr;
    if (!list)
        return false;
    list->AddMailItem(number, name, kilobytes, false);
    return true;
}

} // namespace vnt
