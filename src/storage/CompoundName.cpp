#include "storage/CompoundName.h"

#include "platform/Cp1252.h"

namespace vnt {

// The simple upper-case mapping of the Latin, Greek and Cyrillic letters:
// enough for every name written from CP1252 and the names seen in the wild.
char16_t UpperCaseCodeUnit(char16_t unit) {
    if ((unit >= u'a' && unit <= u'z') || (unit >= 0xE0 && unit <= 0xFE && unit != 0xF7))
        return static_cast<char16_t>(unit - 0x20);
    if (unit == 0xFF)
        return 0x178;
    if (unit >= 0x100 && unit <= 0x17F && unit != 0x130 && unit != 0x131 && unit != 0x138 && unit != 0x149 &&
        unit != 0x178) {
        // Latin Extended-A pairs: even/odd from 0x100 to 0x137 and 0x14A to 0x177, odd/even elsewhere.
        const bool evenPairs = unit <= 0x137 || (unit >= 0x14A && unit <= 0x177);
        const bool lower = evenPairs ? (unit % 2 == 1) : (unit % 2 == 0);
        if (lower && unit != 0x17F)
            return static_cast<char16_t>(unit - 1);
        return unit;
    }
    if (unit >= 0x3B1 && unit <= 0x3C9 && unit != 0x3C2)
        return static_cast<char16_t>(unit - 0x20);
    if (unit >= 0x430 && unit <= 0x44F)
        return static_cast<char16_t>(unit - 0x20);
    if (unit >= 0x450 && unit <= 0x45F)
        return static_cast<char16_t>(unit - 0x50);
    return unit;
}

int CompareElementNames(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char16_t x = UpperCaseCodeUnit(a[i]);
        const char16_t y = UpperCaseCodeUnit(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

StorageStatus CheckElementName(std::u16string_view name) {
    const auto invalid = [&](const std::string& why) {
        return StorageError{StorageError::Kind::InvalidName, 0, "\"" + Utf16ToCp1252(name) + "\" " + why};
    };
    if (name.empty())
        return invalid("is empty");
    if (name.size() > MaxElementNameLength)
        return invalid("is longer than 31 characters");
    for (char16_t unit : name) {
        if (unit == 0 || unit == u'/' || unit == u'\\' || unit == u':' || unit == u'!')
            return invalid("holds a character the format forbids");
    }
    return StorageOk();
}

} // namespace vnt
