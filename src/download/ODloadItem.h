#pragma once

#include <cstdint>
#include <string>

#include "platform/CObject.h"

namespace vnt {

// The download list's sections; each selects the download command and the
// dload.ini section of its entries.
enum class DloadSection : int { Files = 1, Items = 2, Mail = 3, Messages = 4 };

// Origin codes of the adding features; with the id they identify an entry.
namespace dload {
inline constexpr std::int32_t OriginOfferedFile = 101;
inline constexpr std::int32_t OriginMail = 115;
} // namespace dload

// One file the client is to fetch. Handed to the views with hint 100.
class ODloadItem final : public CObject {
public:
    std::string name;
    std::int32_t size = 0; // kilobytes
    std::uint32_t id = 0;
    DloadSection section = DloadSection::Files;
    std::string note;
    bool showWhenReceived = false;
    bool persistent = false;
    std::int32_t origin = 0;

    bool Matches(std::uint32_t otherId, std::int32_t otherOrigin) const {
        return id == otherId && origin == otherOrigin;
    }
};

} // namespace vnt
