/*
 * Checks the short texts of the status bar: the service counters, the activity and online
 * indicators, and the progress percentage. The counter tests inject a clock that reads a local
 * variable, so time passes by changing that variable and no test has to sleep. The indicator tests
 * switch flags in different orders and check both the text and whether its pane is enabled.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/ServiceCounters.h"
#include "app/StatusIndicators.h"

namespace vnt {
namespace {

// One row of the table: the three numbers given to Start, the seconds that pass afterwards, the
// expected text, and in countsDown the expected result of Start, true when there is an allowance
// to count down.
struct CountersCase {
    const char* name;
    unsigned days, seconds, messages;
    std::int64_t elapsed;
    const char* text;
    bool countsDown;
};

class CountersText : public ::testing::TestWithParam<CountersCase> {};

TEST_P(CountersText, BuildsPaneText) {
    const CountersCase& c = GetParam();
    std::int64_t now = 1'000'000;
    // The clock captures now by reference; a copy would freeze time and hide the elapsed seconds
    // added below.
    ServiceCounters counters([&now] { return now; });
    EXPECT_EQ(counters.Start(c.days, c.seconds, c.messages), c.countsDown);
    now += c.elapsed;
    EXPECT_EQ(counters.Text(), c.text);
}

// In seconds and messages 65535 means "not given" and drops that part, while in days it is an
// ordinary number and is printed. Minutes are not wrapped into hours: 6000 seconds give 100:00. An
// allowance of 0 still counts as given, so it shows 00:00 and Start returns true.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountersText,
    ::testing::Values(CountersCase{"nothing-given", 12, 65535, 65535, 0, "12gg ", false},
                      CountersCase{"day-count-always-shown", 65535, 65535, 65535, 0, "65535gg ", false},
                      CountersCase{"messages-no-allowance", 3, 65535, 7, 500, "7msg 3gg ", false},
                      CountersCase{"allowance-at-start", 5, 90, 2, 0, "2msg 5gg 01:30", true},
                      CountersCase{"allowance-after-one-second", 5, 90, 2, 1, "2msg 5gg 01:29", true},
                      CountersCase{"allowance-just-spent", 5, 90, 65535, 90, "5gg 00:00", true},
                      CountersCase{"allowance-overspent-never-negative", 5, 90, 65535, 91, "5gg 00:00", true},
                      CountersCase{"allowance-long-overspent", 0, 90, 0, 100000, "0msg 0gg 00:00", true},
                      CountersCase{"three-digit-minutes", 1, 6000, 65535, 0, "1gg 100:00", true},
                      CountersCase{"zero-allowance", 1, 0, 65535, 0, "1gg 00:00", true}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in parameterised test names, so
        // the dashes are replaced.
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == '-')
                ch = '_';
        return name;
    });

TEST(CountersText, RestartReplacesCertificationTime) {
    std::int64_t now = 0;
    ServiceCounters counters([&now] { return now; });
    counters.Start(1, 60, 65535);
    // 120 seconds have passed against an allowance of 60, so the remainder stops at zero.
    now = 120;
    EXPECT_EQ(counters.Text(), "1gg 00:00");
    // The second Start takes 120 as its new starting time, which brings back the full minute.
    counters.Start(1, 60, 65535);
    EXPECT_EQ(counters.Text(), "1gg 01:00");
    // Starting without an allowance must also drop the earlier one, or the old countdown would
    // stay in the text.
    EXPECT_FALSE(counters.Start(1, 65535, 65535));
    EXPECT_EQ(counters.Text(), "1gg ");
}

TEST(StatusIndicatorsTest, WaitingWinsOverTransfer) {
    StatusIndicators indicators;
    EXPECT_EQ(indicators.ActivityText(), "");
    EXPECT_FALSE(indicators.ActivityPaneEnabled());

    indicators.SetWaiting(true);
    EXPECT_EQ(indicators.ActivityText(), "ATTESA");
    // The two flags are independent: the transfer is remembered while waiting hides it, so
    // clearing waiting reveals TRASF. without another SetTransfer.
    indicators.SetTransfer(true);
    EXPECT_EQ(indicators.ActivityText(), "ATTESA");
    indicators.SetWaiting(false);
    EXPECT_EQ(indicators.ActivityText(), "TRASF.");
    EXPECT_TRUE(indicators.ActivityPaneEnabled());
    indicators.SetTransfer(false);
    EXPECT_EQ(indicators.ActivityText(), "");
    EXPECT_FALSE(indicators.ActivityPaneEnabled());
}

TEST(StatusIndicatorsTest, TransferEndingWhileWaitingShowsWaiting) {
    StatusIndicators indicators;
    indicators.SetTransfer(true);
    EXPECT_EQ(indicators.ActivityText(), "TRASF.");
    indicators.SetWaiting(true);
    EXPECT_EQ(indicators.ActivityText(), "ATTESA");
    // The opposite order: ending the hidden transfer must not clear the waiting text or disable
    // the pane.
    indicators.SetTransfer(false);
    EXPECT_EQ(indicators.ActivityText(), "ATTESA");
    EXPECT_TRUE(indicators.ActivityPaneEnabled());
}

TEST(StatusIndicatorsTest, OnlineDrivesOnlineAndCountersPanes) {
    StatusIndicators indicators;
    EXPECT_FALSE(indicators.OnlinePaneEnabled());
    EXPECT_FALSE(indicators.CountersPaneEnabled());
    // One flag drives two panes, so the counters are enabled only while online.
    indicators.SetOnline(true);
    EXPECT_EQ(indicators.OnlineText(), "ONLINE");
    EXPECT_TRUE(indicators.OnlinePaneEnabled());
    EXPECT_TRUE(indicators.CountersPaneEnabled());
    indicators.SetOnline(false);
    EXPECT_EQ(indicators.OnlineText(), "");
    EXPECT_FALSE(indicators.CountersPaneEnabled());
}

TEST(ProgressTextTest, PercentOrEmpty) {
    // Zero gives an empty text, not "0%", so an idle pane stays blank.
    EXPECT_EQ(ProgressText(0), "");
    EXPECT_EQ(ProgressText(1), "1% completato");
    EXPECT_EQ(ProgressText(100), "100% completato");
}

} // namespace
} // namespace vnt
