#pragma once

#include <cstddef>
#include <string>

namespace vnt {

// What the service choice dialog asks for: a service name and its
// description, as the favourites file will store them. A ';' is refused in
// either field, and the section sign in the name, where it would split the
// stored value in the wrong place.
struct FavouritesChoice {
    static constexpr std::size_t MaxNameLength = 40;
    static constexpr std::size_t MaxDescriptionLength = 80;
    static constexpr const char* SemicolonText = "Non si possono inserire i caratteri ';'";
    static constexpr const char* SectionSignText = "Non si possono inserire i caratteri '\xA7'";

    enum class Field { None, Name, Description };
    struct Refusal {
        Field field = Field::None;
        // The message the user is shown (CP1252).
        std::string text;
    };

    std::string name;
    std::string description;

    // The first field holding a refused character and why; Field::None when both are fine.
    Refusal Check() const;
};

} // namespace vnt
