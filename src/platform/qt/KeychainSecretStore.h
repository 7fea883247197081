#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <string>

#include "platform/SecretStore.h"

namespace vnt {

// The secret store of the desktop session (Secret Service or KWallet through
// QtKeychain), secrets kept under the service "Varneta" and the account name.
// Each call waits for its job on a local event loop, at most timeoutMs; the
// first answer to Available() is kept, so a missing session bus costs one
// failed probe. Needs a QCoreApplication. QtKeychain lives in a module
// (vnt_secret_store.so) loaded with the first call, so that a start that
// asks for no secret does not load it; without the module nothing is
// available, and stderr says why once.
class KeychainSecretStore final : public SecretStore {
public:
    static constexpr const char* DefaultService = "Varneta";

    explicit KeychainSecretStore(QString service = QString::fromLatin1(DefaultService), int timeoutMs = 3000);
    ~KeychainSecretStore() override;

    bool Available() override;
    std::optional<std::string> Read(const std::string& account) override;
    bool Write(const std::string& account, const std::string& secret) override;
    // True also when there was nothing to remove.
    bool Remove(const std::string& account) override;

private:
    // The module's store, made on the first call; null without the module.
    SecretStore* Store();

    QString m_service;
    int m_timeoutMs;
    bool m_loaded = false;
    std::unique_ptr<SecretStore> m_store;
};

} // namespace vnt
