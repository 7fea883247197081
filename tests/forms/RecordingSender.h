#pragma once

#include <vector>

#include "forms/script/CommandSender.h"

namespace vnt::test {

// Keeps every request the code under test sends; accept is what Send answers.
class RecordingSender final : public CommandSender {
public:
    bool Send(const ServerRequest& request) override {
        requests.push_back(request);
        return accept;
    }
    std::vector<ServerRequest> requests;
    bool accept = true;
};

} // namespace vnt::test
