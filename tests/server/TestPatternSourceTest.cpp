#include <gtest/gtest.h>

#include <vector>

#include "core/ContentSource.h"

namespace {

// Reads of every awkward size, across the pattern's period and past the
// copied table's end, give byte i == TestPatternByte(i) throughout.
TEST(TestPatternSourceTest, ChunkedReadsFollowThePatternAcrossPeriods) {
    for (const std::size_t chunk : {1u, 250u, 251u, 252u, 508u, 2007u, 2008u, 2009u, 5000u}) {
        constexpr std::uint32_t length = 20000;
        vntd::TestPatternSource source(length);
        std::vector<std::uint8_t> bytes(length);
        std::size_t done = 0;
        while (done < length) {
            const std::size_t count = std::min<std::size_t>(chunk, length - done);
            ASSERT_TRUE(source.Read(bytes.data() + done, count)) << chunk;
            done += count;
        }
        for (std::size_t i = 0; i < length; ++i)
            ASSERT_EQ(bytes[i], vntd::TestPatternByte(i)) << "chunk " << chunk << " byte " << i;
        std::uint8_t extra = 0;
        EXPECT_FALSE(source.Read(&extra, 1)) << chunk;
    }
}

} // namespace
