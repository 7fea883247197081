#include "settings/SavedPassword.h"

#include "settings/OwnerOnlyFile.h"
#include "settings/SettingsKeys.h"
#include "platform/Log.h"
#include "platform/ProfileFile.h"
#include "platform/SecretStore.h"

namespace vnt {

namespace keys = settings_keys;

SavedPassword::SavedPassword(SecretStore* secrets, PasswordScrambler scrambler)
    : m_secrets(secrets), m_scrambler(std::move(scrambler)) {}

bool SavedPassword::SecretsAvailable() const {
    return m_secrets != nullptr && m_secrets->Available();
}

std::string SavedPassword::Load(ProfileFile& profile, const std::string& userName) {
    const bool inFile = profile.HasKey(keys::User, keys::Password);
    std::string fromFile;
    if (inFile) {
        const std::string stored = profile.GetString(keys::User, keys::Password);
        if (!stored.empty())
            fromFile = m_scrambler.Unscramble(stored);
    }
    if (!SecretsAvailable())
        return fromFile;
    if (inFile) {
        // A file written without a secret store (or by an older client): move
        // the password over, and drop the key only once the store holds it.
        if (fromFile.empty() || m_secrets->Write(userName, fromFile)) {
            profile.DeleteKey(keys::User, keys::Password);
            log::Stream(log::Store) << "saved password moved from the settings file to the secret store\n";
        }
        if (!fromFile.empty())
            return fromFile;
    }
    return m_secrets->Read(userName).value_or(std::string());
}

bool SavedPassword::Store(ProfileFile& profile, const std::string& userName, const std::string& password) {
    if (password.empty()) {
        bool removed = profile.DeleteKey(keys::User, keys::Password);
        if (SecretsAvailable())
            removed = m_secrets->Remove(userName) && removed;
        return removed;
    }
    if (SecretsAvailable() && m_secrets->Write(userName, password))
        return profile.DeleteKey(keys::User, keys::Password);
    log::Stream(log::Store) << "no secret store: saved password kept scrambled in the settings file\n";
    return StoreInFile(profile, password);
}

bool SavedPassword::StoreInFile(ProfileFile& profile, const std::string& password) {
    // Tighten the mode before the secret lands in the file and again after,
    // in case the write replaced the file.
    RestrictToOwner(profile.Path());
    const bool written = profile.WriteString(keys::User, keys::Password, m_scrambler.Scramble(password));
    return RestrictToOwner(profile.Path()) && written;
}

} // namespace vnt
