#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/CObject.h"

namespace vnt {

// The entry that a picture list box keeps beside each line: which small
// picture the line shows (its kind), a label (a name the line does not show,
// such as a service name) and a number (the server's identifier).
struct OListEntry : public CObject {
    OListEntry() = default;
    OListEntry(std::uint32_t entryKind, std::string entryLabel, std::uint32_t entryNumber)
        : kind(entryKind), label(std::move(entryLabel)), number(entryNumber) {}

    std::uint32_t kind = 0;
    std::string label;
    std::uint32_t number = 0;
};

} // namespace vnt
