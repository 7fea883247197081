#include "mail/StoreMailRequest.h"

#include <filesystem>
#include <system_error>

#include "mail/OMailMessage.h"

namespace vnt {

namespace {

constexpr std::uint8_t MailTextBlock = 1;

char KindLetter(const OMailMessage& message) {
    if (message.attachment.empty())
        return message.returnReceipt ? 'R' : 'N';
    return message.returnReceipt ? 'B' : 'A';
}

std::string DoubledQuotes(const std::string& text) {
    std::string out;
    for (const char c : text) {
        out.push_back(c);
        if (c == '"')
            out.push_back('"');
    }
    return out;
}

} // namespace

ServerRequest StoreMailRequest(const OMailMessage& message) {
    ServerRequest request;
    request.name = request::MailWithAttachments;
    request.waitsForAnswer = false;
    std::uintmax_t size = message.text.size();
    if (!message.attachment.empty()) {
        std::error_code error;
        const std::uintmax_t fileSize = std::filesystem::file_size(message.attachment, error);
        if (!error)
            size += fileSize;
    }
    std::string& command = request.command;
    command = "STOREMAIL ";
    command += KindLetter(message);
    command += " \"" + message.recipient + "\" \"" + message.created + "\" \"" +
               DoubledQuotes(message.subject) + "\" " + std::to_string(size);
    if (!message.attachment.empty()) {
        const std::string name = std::filesystem::path(message.attachment).filename().string();
        command += " \"" + name + "\" ";
        request.files.push_back({message.attachment, name});
    }
    if (!message.text.empty())
        request.data.push_back({MailTextBlock, message.text});
    return request;
}

} // namespace vnt
