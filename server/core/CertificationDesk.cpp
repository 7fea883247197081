/*
 * Carries one certification or registration attempt from the received bytes to the finished
 * answer. The Attempt holds all state between the steps: Prepare fills it, Hash adds its results
 * and Conclude turns it into a Verdict, in that order. An attempt that already has a verdict
 * passes through the later steps unchanged.
 */
#include "core/CertificationDesk.h"

#include "core/PasswordHash.h"

namespace vntd {

CertificationDesk::Verdict CertificationDesk::Refusal(std::string_view message) {
    Verdict verdict;
    verdict.answer = CertificationAnswer::Refuse(message);
    return verdict;
}

CertificationDesk::Attempt CertificationDesk::Prepare(std::string_view received) {
    Attempt attempt;
    // NeedMore is refused here as well as Invalid, so a frame that was cut short gets no store
    // lookup.
    if (CertificationFrame::Parse(received, attempt.frame) != CertificationFrame::Status::Complete) {
        m_log << "certification: malformed frame of " << received.size() << " bytes refused\n";
        attempt.verdict = Refusal(InvalidFrame);
        return attempt;
    }
    attempt.registering = attempt.frame.code == CertificationFrame::RegisterCode;
    // Copied into the attempt because Hash is static and has no access to the store.
    attempt.iterations = m_users.HashIterations();
    const CertificationFrame& frame = attempt.frame;
    std::optional<CertifyResult> early;
    if (attempt.registering)
        early = m_users.PrecheckRegistration(frame.user, frame.password);
    else if (!UserStore::WellFormed(frame.user, frame.password))
        early = UserStore::ConcludeCertify({}, false);
    else
        attempt.stored = m_users.LookUp(frame.user);
    // An early result must be a refusal: the grant passed here is an empty std::function, and
    // calling one throws.
    if (early)
        attempt.verdict = Answer(attempt, *early, {});
    return attempt;
}

void CertificationDesk::Hash(Attempt& attempt) {
    if (attempt.verdict)
        return;
    const std::string& password = attempt.frame.password;
    if (attempt.registering)
        attempt.newRecord = PasswordHash::Make(password, attempt.iterations);
    else if (attempt.stored.found)
        attempt.passwordMatches = PasswordHash::Verify(password, attempt.stored.passwordRecord);
    else // an unknown name costs the time of a wrong password
        PasswordHash::Waste(password, attempt.iterations);
}

CertificationDesk::Verdict CertificationDesk::Conclude(Attempt& attempt, const GrantDataPort& grant) {
    if (attempt.verdict)
        return *attempt.verdict;
    const CertificationFrame& frame = attempt.frame;
    // Certifying judges what LookUp returned in Prepare, while registering goes to the store again
    // with the record Hash made.
    const CertifyResult result =
        attempt.registering ? m_users.RegisterWithRecord(frame.user, attempt.newRecord, frame.registration)
                            : UserStore::ConcludeCertify(attempt.stored, attempt.passwordMatches);
    return Answer(attempt, result, grant);
}

CertificationDesk::Verdict CertificationDesk::Answer(const Attempt& attempt, const CertifyResult& result,
                                                     const GrantDataPort& grant) {
    const CertificationFrame& frame = attempt.frame;
    m_log << "certification: " << (attempt.registering ? "registration of " : "user ") << frame.user
          << " (client " << frame.clientVersion << ") " << (result.certified ? "certified" : "refused")
          << '\n';
    // Refusals leave before grant is called, so only a certified attempt is granted a data port.
    if (!result.certified)
        return Refusal(result.refusal);
    Verdict verdict;
    verdict.answer = CertificationAnswer::Accept(result.counters, grant(frame.user));
    verdict.certifiedUser = frame.user;
    return verdict;
}

CertificationDesk::Verdict CertificationDesk::Decide(std::string_view received) {
    Attempt attempt = Prepare(received);
    Hash(attempt);
    // Names the same port for every user and records no grant; the port is 0 until SetDataPort is
    // called.
    return Conclude(attempt, [this](const std::string&) { return m_dataPort; });
}

} // namespace vntd
