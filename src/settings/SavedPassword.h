#pragma once

#include <string>

#include "settings/PasswordScrambler.h"

namespace vnt {

class ProfileFile;
class SecretStore;

// Where the saved password lives. With a reachable secret store it is kept
// there under the user name and User/Password stays out of the settings file
// (an old key is moved into the store once). Without one it is written
// scrambled in User/Password and the file is left readable by its owner alone.
class SavedPassword {
public:
    SavedPassword(SecretStore* secrets, PasswordScrambler scrambler);

    // The saved password of userName, empty when there is none.
    std::string Load(ProfileFile& profile, const std::string& userName);
    // Saves the password of userName; an empty password deletes it from the
    // store and the file. False when it could not be saved or deleted.
    bool Store(ProfileFile& profile, const std::string& userName, const std::string& password);

private:
    bool SecretsAvailable() const;
    bool StoreInFile(ProfileFile& profile, const std::string& password);

    SecretStore* m_secrets;
    PasswordScrambler m_scrambler;
};

} // namespace vnt
