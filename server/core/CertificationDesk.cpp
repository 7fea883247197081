#include "core/CertificationDesk.h"

namespace vntd {

CertificationDesk::Verdict CertificationDesk::Refusal(std::string_view message) {
    Verdict verdict;
    verdict.answer = CertificationAnswer::Refuse(message);
    return verdict;
}

CertificationDesk::Verdict CertificationDesk::Decide(std::string_view received) {
    CertificationFrame frame;
    if (CertificationFrame::Parse(received, frame) != CertificationFrame::Status::Complete) {
        m_log << "certification: malformed frame of " << received.size() << " bytes refused\n";
        return Refusal(InvalidFrame);
    }
    const bool registering = frame.code == CertificationFrame::RegisterCode;
    const CertifyResult result = registering
                                     ? m_users.Register(frame.user, frame.password, frame.registration)
                                     : m_users.Certify(frame.user, frame.password);
    m_log << "certification: " << (registering ? "registration of " : "user ") << frame.user << " (client "
          << frame.clientVersion << ") " << (result.certified ? "certified" : "refused") << '\n';
    if (!result.certified)
        return Refusal(result.refusal);
    Verdict verdict;
    verdict.answer = CertificationAnswer::Accept(result.counters, m_dataPort);
    verdict.certifiedUser = frame.user;
    return verdict;
}

} // namespace vntd
