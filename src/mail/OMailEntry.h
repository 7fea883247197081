#pragma once

#include <cstdint>
#include <string>

#include "platform/CObject.h"

namespace vnt {

// One mail waiting on the server, as action 5020 announces it.
class OMailEntry final : public CObject {
public:
    std::uint32_t number = 0;
    char kind = 'N';
    std::uint32_t icon = 0;
    std::string sender;
    std::string date;
    std::string subject;
    std::int32_t size = 0;
};

} // namespace vnt
