#pragma once

#include <cstddef>
#include <string>

namespace vnt {

// Where a vocabulary file stops making sense: the byte offset of the item
// that could not be read, the entry it belonged to and what was expected
// there. Entries before it were loaded; the caller may log this.
struct VocabularyDamage {
    std::size_t offset = 0;
    std::size_t entry = 0; // index of the entry being read; 0 also for the count
    std::string expected;

    std::string Describe() const;
};

} // namespace vnt
