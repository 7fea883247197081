#pragma once

#include <string>
#include <vector>

#include "forms/script/CommandSender.h"

namespace vnt::test {

// Keeps every request the windows send; accept is what Send answers.
class RequestRecorder final : public CommandSender {
public:
    bool Send(const ServerRequest& request) override {
        sent.push_back(request);
        return accept;
    }
    // The command texts sent, in order.
    std::vector<std::string> Commands() const {
        std::vector<std::string> commands;
        for (const ServerRequest& request : sent)
            commands.push_back(request.command);
        return commands;
    }
    std::vector<ServerRequest> sent;
    bool accept = true;
};

} // namespace vnt::test
