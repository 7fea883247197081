#pragma once

#include <QString>

#include <optional>
#include <string>

#include "platform/SecretStore.h"

namespace QKeychain {
class Job;
}

namespace vnt {

// The secret store of the desktop session (Secret Service or KWallet through
// QtKeychain), secrets kept under the service "Varneta" and the account name.
// Each call waits for its job on a local event loop, at most timeoutMs; the
// first answer to Available() is kept, so a missing session bus costs one
// failed probe. Needs a QCoreApplication.
class KeychainSecretStore final : public SecretStore {
public:
    static constexpr const char* DefaultService = "Varneta";

    explicit KeychainSecretStore(QString service = QString::fromLatin1(DefaultService), int timeoutMs = 3000);

    bool Available() override;
    std::optional<std::string> Read(const std::string& account) override;
    bool Write(const std::string& account, const std::string& secret) override;
    // True also when there was nothing to remove.
    bool Remove(const std::string& account) override;

private:
    struct Outcome {
        bool finished = false;
        int error = 0; // QKeychain::Error
        QString text;
    };
    // Starts the job and waits for it; a job that outlives the wait deletes
    // itself when it finally ends.
    Outcome Run(QKeychain::Job* job, bool readsText) const;

    QString m_service;
    int m_timeoutMs;
    std::optional<bool> m_available;
};

} // namespace vnt
