#pragma once

#include <string>
#include <string_view>

#include "storage/StorageError.h"

namespace vnt {

// Element names of a compound file: at most 31 UTF-16 code units, none of
// / \ : ! and no NUL. Siblings are ordered as the format orders them: the
// shorter name first, names of equal length by their upper-cased code units.
inline constexpr std::size_t MaxElementNameLength = 31;

char16_t UpperCaseCodeUnit(char16_t unit);
// Negative, zero or positive as a sorts before, equal to or after b.
int CompareElementNames(std::u16string_view a, std::u16string_view b);
StorageStatus CheckElementName(std::u16string_view name);

struct ElementNameLess {
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const {
        return CompareElementNames(a, b) < 0;
    }
};

} // namespace vnt
