// How fast a rooted unit sinks: from above 100 it reaches 100 in two seconds; lower, it stays.

#include <gtest/gtest.h>

#include "sim/abilities/classes/debuffs/ability_aeer_roots.h"

namespace tessera {
namespace {

TEST(RootFallRateTest, AUnitAboveTheSinkHeightReachesItInTwoSeconds) {
    const struct {
        Real height;
        Real rate;
    } cases[] = {{0.0f, 0.0f}, {80.0f, 0.0f}, {100.0f, 0.0f}, {150.0f, 25.0f}, {300.0f, 100.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "height " << c.height);
        EXPECT_EQ(BuffBEer::FallRate(c.height), c.rate);
    }
}

}  // namespace
}  // namespace tessera
