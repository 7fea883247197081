/*
 * Reads the vocabulary file from the data directory and returns whatever was loaded; a problem is
 * only logged, so start-up goes on.
 */
#include "client/InstalledVocabulary.h"

#include "platform/Log.h"
#include "platform/Resources.h"

namespace vnt {

OVocabulary LoadInstalledVocabulary() {
    const std::filesystem::path path = DataDirectory() / "vocab.dat";
    VocabularyLoad load = OVocabulary::LoadFile(path);
    if (log::Enabled(log::Script)) {
        if (!load.fileFound)
            log::Stream(log::Script) << "vocabulary " << path.string() << " not found\n";
        else if (load.damage)
            log::Stream(log::Script) << "vocabulary " << path.string() << ": " << load.damage->Describe()
                                     << "\n";
    }
    // A member of a local is not moved implicitly on return, so the explicit move avoids a copy.
    return std::move(load.vocabulary);
}

} // namespace vnt
