/*
 * Checks the name before the description and returns only the first refusal found. The section
 * sign is refused in the name alone, the semicolon in both.
 */
#include "forms/documents/FavouritesChoice.h"

#include "forms/documents/FavouritesFile.h"

namespace vnt {

FavouritesChoice::Refusal FavouritesChoice::Check() const {
    if (name.find(';') != std::string::npos)
        return {Field::Name, SemicolonText};
    if (name.find(FavouritesFile::SectionSign) != std::string::npos)
        return {Field::Name, SectionSignText};
    if (description.find(';') != std::string::npos)
        return {Field::Description, SemicolonText};
    return {};
}

} // namespace vnt
