// Hands the fuzz bytes to the vocabulary loader, then looks a few words up
// and checks that what was loaded is consistent with what was reported.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "forms/script/OVocabulary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const vnt::VocabularyLoad load = vnt::OVocabulary::Parse(bytes);
    const vnt::OVocabulary& vocabulary = load.vocabulary;
    if (load.damage && load.damage->offset > size) {
        std::abort();
    }
    for (const std::string_view word :
         {"GO", "go", "RETRIEVEMAIL", "", "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ"}) {
        const auto index = vocabulary.LookUpWord(word);
        if (index && *index >= vocabulary.Size()) {
            std::abort();
        }
    }
    const bool sorted = !vocabulary.FirstUnsortedEntry().has_value();
    for (std::size_t i = 0; i < vocabulary.Size(); ++i) {
        const vnt::VocabularyEntry& entry = vocabulary.Entry(i);
        if (entry.word.empty() || entry.word.size() > vnt::VocabularyEntry::MaxWordLength) {
            std::abort();
        }
        // In a sorted vocabulary every word is found where it is.
        if (sorted && vocabulary.LookUpWord(entry.word) != i) {
            std::abort();
        }
    }
    return 0;
}
