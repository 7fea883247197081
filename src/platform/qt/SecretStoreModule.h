#pragma once

class QString;

namespace vnt {

class SecretStore;

// The entry point of the secret store module, which holds QtKeychain: the
// library and its relocations are loaded with the first secret asked for,
// not with the program. Module and program share one compiler and one Qt.
using CreateKeychainStore = SecretStore* (*)(const QString& service, int timeoutMs);

inline constexpr const char* SecretStoreModuleFileName = "vnt_secret_store.so";
inline constexpr const char* SecretStoreModuleEntryName = "vnt_create_keychain_store";

} // namespace vnt
