/*
 * Builds the STOREMESSAGE line of a forum message and wraps it with the text in one request; the
 * line carries only the text's byte count, so both must come from the same message.
 */
#include "forum/StoreMessageCommand.h"

namespace vnt {

namespace {

constexpr std::uint8_t MessageTextTag = 2;

// With inner quotes doubled, a lone quote can only be the end: Re "x" becomes "Re ""x""".
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        out.push_back(c);
        if (c == '"')
            out.push_back('"');
    }
    out.push_back('"');
    return out;
}

} // namespace

std::string StoreMessageCommandLine(const OForumMessage& message, bool news) {
    std::string line = "STOREMESSAGE ";
    if (news)
        line += "NEWS ";
    line += std::to_string(message.replyTo) + " " + std::to_string(message.forumId) + " " +
            std::to_string(message.areaNumber) + " " + message.recipient + " \"" + message.date + "\" " +
            Quoted(message.subject) + " " + std::to_string(message.text.size());
    return line;
}

ServerRequest StoreMessageRequest(const OForumMessage& message, bool news,
                                  std::optional<std::uint32_t> notifyMessage,
                                  std::optional<WindowHandle> notifyWindow) {
    ServerRequest request;
    request.name = request::ForumMessage;
    request.command = StoreMessageCommandLine(message, news);
    // An empty text adds no packet, and the line then ends in 0.
    if (!message.text.empty())
        request.data.push_back({MessageTextTag, message.text});
    request.waitsForAnswer = false;
    request.notifyMessage = notifyMessage;
    request.notifyWindow = notifyWindow;
    return request;
}

} // namespace vnt
