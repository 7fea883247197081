// The secret store module: QtKeychain's jobs behind the SecretStore interface.
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

#include <memory>

#include "platform/SecretStore.h"
#include "platform/qt/QtText.h"
#include "platform/qt/SecretStoreModule.h"

namespace vnt {

namespace {

// An account name no user can have (user names are at most 20 characters).
const char* const ProbeAccount = "vnt-availability-probe-account";

// Turns QtKeychain's asynchronous jobs into blocking calls: each operation builds a job and hands
// it to Run, which takes over its deletion.
class KeychainJobStore final : public SecretStore {
public:
    KeychainJobStore(QString service, int timeoutMs)
        : m_service(std::move(service)), m_timeoutMs(timeoutMs) {}

    bool Available() override;
    std::optional<std::string> Read(const std::string& account) override;
    bool Write(const std::string& account, const std::string& secret) override;
    bool Remove(const std::string& account) override;

private:
    // Check finished before error: after a time-out error is still 0, the same value as
    // QKeychain::NoError.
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
    // Empty until the first probe; its verdict, good or bad, then holds for the life of the
    // object.
    std::optional<bool> m_available;
};

KeychainJobStore::Outcome KeychainJobStore::Run(QKeychain::Job* job, bool readsText) const {
    auto outcome = std::make_shared<Outcome>();
    // Without an application no event loop can deliver the answer, so the job is never started and
    // must be deleted by hand; the caller sees an unfinished outcome.
    if (QCoreApplication::instance() == nullptr) {
        delete job;
        return *outcome;
    }
    job->setAutoDelete(true);
    QEventLoop loop;
    // The shared outcome, not the loop, receives a late answer after a time-out.
    QObject::connect(job, &QKeychain::Job::finished, job, [outcome, readsText](QKeychain::Job* done) {
        outcome->finished = true;
        outcome->error = done->error();
        if (readsText && done->error() == QKeychain::NoError)
            outcome->text = static_cast<QKeychain::ReadPasswordJob*>(done)->textData();
    });
    // Connected after the lambda above, and slots run in connection order, so the outcome is
    // filled in before the loop quits.
    QObject::connect(job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    // With the loop as context, the timer dies with it when the job answers first.
    QTimer::singleShot(m_timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    // A job that finishes inside start() has already called quit, which does nothing to a loop not
    // yet running; exec would then wait out the whole time-out. User input is held back meanwhile,
    // but timers and socket events still run.
    if (!outcome->finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return *outcome;
}

bool KeychainJobStore::Available() {
    if (!m_available) {
        auto* probe = new QKeychain::ReadPasswordJob(m_service);
        probe->setKey(QString::fromLatin1(ProbeAccount));
        const Outcome outcome = Run(probe, false);
        // EntryNotFound is the expected answer for the probe account and proves the keychain
        // replied; a time-out or any other error counts as unavailable.
        m_available = outcome.finished &&
                      (outcome.error == QKeychain::NoError || outcome.error == QKeychain::EntryNotFound);
    }
    return *m_available;
}

std::optional<std::string> KeychainJobStore::Read(const std::string& account) {
    if (!Available())
        return std::nullopt;
    auto* job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(ToQString(account));
    const Outcome outcome = Run(job, true);
    if (!outcome.finished || outcome.error != QKeychain::NoError)
        return std::nullopt;
    // A stored empty secret comes back as an empty string, distinct from nullopt.
    return FromQString(outcome.text);
}

bool KeychainJobStore::Write(const std::string& account, const std::string& secret) {
    if (!Available())
        return false;
    auto* job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(ToQString(account));
    job->setTextData(ToQString(secret));
    const Outcome outcome = Run(job, false);
    return outcome.finished && outcome.error == QKeychain::NoError;
}

bool KeychainJobStore::Remove(const std::string& account) {
    if (!Available())
        return false;
    auto* job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(ToQString(account));
    const Outcome outcome = Run(job, false);
    // An entry that was already absent counts as removed, so repeating the call still succeeds.
    return outcome.finished &&
           (outcome.error == QKeychain::NoError || outcome.error == QKeychain::EntryNotFound);
}

} // namespace

} // namespace vnt

// C linkage keeps the symbol name unmangled for the lookup by name; the caller owns the returned
// store.
extern "C" __attribute__((visibility("default"))) vnt::SecretStore*
vnt_create_keychain_store(const QString& service, int timeoutMs) {
    return new vnt::KeychainJobStore(service, timeoutMs);
}

// The loader looks the entry up by name: keep the type and the name together.
static_assert(std::is_same_v<decltype(&vnt_create_keychain_store), vnt::CreateKeychainStore>);
