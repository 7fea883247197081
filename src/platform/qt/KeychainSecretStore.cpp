/*
 * Reads, writes and deletes secrets through QtKeychain, making its asynchronous jobs look like
 * plain blocking calls. Each operation first asks Available, then builds a job and hands it to
 * Run, which waits for the answer or the time-out. Success needs both a finished job and an
 * acceptable error code, since an unfinished outcome also carries error 0.
 */
#include "platform/qt/KeychainSecretStore.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

#include <memory>

#include "platform/qt/QtText.h"

namespace vnt {

namespace {

// An account name no user can have (user names are at most 20 characters).
const char* const ProbeAccount = "vnt-availability-probe-account";

} // namespace

KeychainSecretStore::KeychainSecretStore(QString service, int timeoutMs)
    : m_service(std::move(service)), m_timeoutMs(timeoutMs) {}

KeychainSecretStore::Outcome KeychainSecretStore::Run(QKeychain::Job* job, bool readsText) const {
    auto outcome = std::make_shared<Outcome>();
    if (QCoreApplication::instance() == nullptr) {
        // The job never starts here, so auto-deletion would not free it.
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
    QObject::connect(job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    // With the loop as its context, the timer cannot fire into a loop that has already gone.
    QTimer::singleShot(m_timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    // If the job finished inside start(), its quit came before exec and had no effect; entering
    // the loop would then wait for the full time-out.
    if (!outcome->finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return *outcome;
}

bool KeychainSecretStore::Available() {
    if (!m_available) {
        auto* probe = new QKeychain::ReadPasswordJob(m_service);
        probe->setKey(QString::fromLatin1(ProbeAccount));
        const Outcome outcome = Run(probe, false);
        // "Entry not found" proves that the store answered. A negative result is kept too, so a
        // store that appears later goes unnoticed by this object.
        m_available = outcome.finished &&
                      (outcome.error == QKeychain::NoError || outcome.error == QKeychain::EntryNotFound);
    }
    return *m_available;
}

std::optional<std::string> KeychainSecretStore::Read(const std::string& account) {
    if (!Available())
        return std::nullopt;
    auto* job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(ToQString(account));
    const Outcome outcome = Run(job, true);
    if (!outcome.finished || outcome.error != QKeychain::NoError)
        return std::nullopt;
    return FromQString(outcome.text);
}

bool KeychainSecretStore::Write(const std::string& account, const std::string& secret) {
    if (!Available())
        return false;
    auto* job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(ToQString(account));
    job->setTextData(ToQString(secret));
    const Outcome outcome = Run(job, false);
    // After a time-out false means unconfirmed: the job may still store the secret later.
    return outcome.finished && outcome.error == QKeychain::NoError;
}

bool KeychainSecretStore::Remove(const std::string& account) {
    if (!Available())
        return false;
    auto* job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(ToQString(account));
    const Outcome outcome = Run(job, false);
    return outcome.finished &&
           (outcome.error == QKeychain::NoError || outcome.error == QKeychain::EntryNotFound);
}

} // namespace vnt
