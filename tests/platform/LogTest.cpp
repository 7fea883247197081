/*
 * Enables log categories by pattern and checks which names then count as on, and that a disabled
 * category still yields a working stream.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>

namespace vnt {
namespace {

// Categories are process-wide, so each case uses names of its own.
TEST(LogTest, CategoriesAreOffUntilEnabledAndPrefixPatternsMatchBelowThem) {
    EXPECT_FALSE(log::Enabled("test.log.a.frames"));
    // The list is split at commas and the blanks around each name are dropped.
    log::Enable(" test.log.a.* , test.log.b ");
    EXPECT_TRUE(log::Enabled("test.log.a.frames"));
    EXPECT_TRUE(log::Enabled("test.log.a.channel"));
    EXPECT_TRUE(log::Enabled("test.log.b"));
    EXPECT_FALSE(log::Enabled("test.log.bb")) << "an exact name is no prefix";
    EXPECT_FALSE(log::Enabled("test.log.c"));
}

TEST(LogTest, DisabledStreamSwallowsOutputAndStaysUsable) {
    std::ostream& sink = log::Stream("test.log.never");
    sink << "nothing " << 42 << '\n';
    EXPECT_TRUE(sink.good());
}

} // namespace
} // namespace vnt
