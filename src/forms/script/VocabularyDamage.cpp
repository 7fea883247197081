/*
 * Joins the offset, the zero-based entry index and the expectation into one line.
 */
#include "forms/script/VocabularyDamage.h"

namespace vnt {

std::string VocabularyDamage::Describe() const {
    return "vocabulary damaged at offset " + std::to_string(offset) + " (entry " + std::to_string(entry) +
           "): expected " + expected;
}

} // namespace vnt
