/*
 * Checks how failed logins delay further attempts, separately for the address and for the user
 * name, on a clock the tests move by hand so that nothing sleeps.
 */
#include "core/CertificationBackoff.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using vntd::CertificationBackoff;

class CertificationBackoffTest : public ::testing::Test {
protected:
    CertificationBackoffTest() {
        vntd::BackoffPolicy policy;
        policy.freeFailures = 1;
        policy.firstDelay = 1s;
        policy.userCeiling = 3s;
        policy.addressCeiling = 60s;
        m_backoff = CertificationBackoff(policy);
    }
    void Fail(std::uint32_t address, const char* user) {
        m_backoff.Begin(address, user, m_now);
        m_backoff.Finish(address, user, false, m_now);
    }

    CertificationBackoff m_backoff;
    CertificationBackoff::Clock::time_point m_now{};
};

TEST_F(CertificationBackoffTest, DelaysDoubleUpToEachKeysCeiling) {
    EXPECT_EQ(m_backoff.ReadyAt(1, "demo", m_now), m_now);
    Fail(1, "demo");
    EXPECT_EQ(m_backoff.ReadyAt(1, "demo", m_now), m_now + 1s);
    for (int i = 0; i < 10; ++i)
        Fail(1, "demo");
    // Eleven failures double 1 s far past both ceilings. A new user from address 1 shows the
    // address's delay alone, and a new address with the known user shows the user's alone.
    EXPECT_EQ(m_backoff.ReadyAt(1, "other", m_now), m_now + 60s) << "the address's ceiling";
    EXPECT_EQ(m_backoff.ReadyAt(2, "DEMO", m_now), m_now + 3s) << "the user's, in any case of the name";
}

TEST_F(CertificationBackoffTest, OneAttemptPerDelayedKeyAtATime) {
    Fail(1, "demo");
    m_now += 1s;
    ASSERT_EQ(m_backoff.ReadyAt(1, "demo", m_now), m_now);
    // Begin without Finish leaves the attempt open, and that alone holds the key back for another
    // second.
    m_backoff.Begin(1, "demo", m_now);
    EXPECT_EQ(m_backoff.ReadyAt(1, "demo", m_now), m_now + 1s) << "a second attempt in parallel waits";
}

TEST_F(CertificationBackoffTest, SuccessClearsTheUserAndTheAddress) {
    for (int i = 0; i < 4; ++i)
        Fail(1, "demo");
    // The success comes from address 2, so it clears demo and leaves the failures of address 1 in
    // place.
    m_backoff.Begin(2, "demo", m_now);
    m_backoff.Finish(2, "demo", true, m_now);
    EXPECT_EQ(m_backoff.ReadyAt(2, "demo", m_now), m_now);
    EXPECT_GT(m_backoff.ReadyAt(1, "other", m_now), m_now) << "the guessing address is still slowed";
}

} // namespace
