#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/MessageQueue.h"
#include "wire/RequestNames.h"

namespace vnt {

// The channel as the download manager uses it: one command per request,
// submitted to wait for an answer with the given notification (NoWindow:
// the channel's default window).
class DownloadRequests {
public:
    static constexpr int NoRequest = -1;

    virtual ~DownloadRequests() = default;
    // The request's handle, or NoRequest when none could be made or sent.
    virtual int Submit(const RequestName& name, std::string_view command, std::uint32_t message,
                       WindowHandle window) = 0;
    virtual bool AnyAwaitingAnswer() const = 0;
    // Where the file packet received last was written.
    virtual std::filesystem::path LastReceivedFile() const = 0;
};

} // namespace vnt
