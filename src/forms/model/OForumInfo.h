#pragma once

#include <cstdint>
#include <string>

#include "forms/script/Codes.h"

namespace vnt {

// A forum's description as a forum block of a script builds it; the forum
// document that opens when the block ends takes it and owns it from then on.
// Rights are option codes (read, read and write, no access).
struct OForumInfo {
    virtual ~OForumInfo() = default;

    std::uint32_t forumId = 0;
    std::string name;
    std::string title;
    std::string lastVisit;
    std::string password;
    std::string conditions;
    bool flag10042 = false;
    std::uint16_t filesRight = codes::RightReadWrite;
    std::uint16_t messagesRight = codes::RightRead;
    std::uint16_t documentsRight = codes::RightRead;
    bool news = false;
    bool noAreas = false;
    bool flag10040 = false;
    std::uint32_t areaNumber = 0;
    std::string actionLabel;
    std::string actionCommand;
};

} // namespace vnt
