/*
 * Sends one request for each mail, "DLOADMAIL 12" for number 12; the name and size are not used.
 */
#include "mail/DirectMailDownload.h"

#include "forms/script/CommandSender.h"

namespace vnt {

void DirectMailDownload::AddMailItem(std::uint32_t number, const std::string&, std::int32_t) {
    ServerRequest request;
    request.name = request::Download;
    request.command = "DLOADMAIL " + std::to_string(number);
    m_sender.Send(request);
}

} // namespace vnt
