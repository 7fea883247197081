/*
 * Passes each secret-store call on to an object that a separately loaded module creates; the
 * public methods all reach it through Store(), and a null from there becomes false or an empty
 * optional.
 */
#include "platform/qt/KeychainSecretStore.h"

#include "platform/ModuleLoader.h"
#include "platform/qt/SecretStoreModule.h"

namespace vnt {

namespace {

CreateKeychainStore KeychainModule() {
    // The static keeps the entry point, or null after a failed load, for all instances, so the
    // lookup runs once per process.
    static const auto create = reinterpret_cast<CreateKeychainStore>(LoadModuleEntryOrExplain(
        SecretStoreModuleFileName, SecretStoreModuleEntryName, "the session's secret store cannot be used"));
    return create;
}

} // namespace

KeychainSecretStore::KeychainSecretStore(QString service, int timeoutMs)
    : m_service(std::move(service)), m_timeoutMs(timeoutMs) {}

KeychainSecretStore::~KeychainSecretStore() = default;

SecretStore* KeychainSecretStore::Store() {
    if (!m_loaded) {
        // Set before the attempt, so a failed one is not repeated: later calls return the null
        // m_store.
        m_loaded = true;
        if (const CreateKeychainStore create = KeychainModule())
            m_store.reset(create(m_service, m_timeoutMs));
    }
    return m_store.get();
}

bool KeychainSecretStore::Available() {
    SecretStore* store = Store();
    return store && store->Available();
}

std::optional<std::string> KeychainSecretStore::Read(const std::string& account) {
    SecretStore* store = Store();
    return store ? store->Read(account) : std::nullopt;
}

bool KeychainSecretStore::Write(const std::string& account, const std::string& secret) {
    SecretStore* store = Store();
    return store && store->Write(account, secret);
}

// Without the module this is false, even with nothing to remove.
bool KeychainSecretStore::Remove(const std::string& account) {
    SecretStore* store = Store();
    return store && store->Remove(account);
}

} // namespace vnt
