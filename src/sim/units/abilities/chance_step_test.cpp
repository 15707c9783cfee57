/*
 * Checks the rounding border of the first step, a middle entry and the clamps at both ends.
 */
#include "sim/units/abilities/chance_step.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tessera {
namespace {

TEST(ChanceSteps, AChanceIsRoundedToItsStepOfFive) {
    struct Case {
        Real percent;
        std::int32_t numerator;
    };
    // 2.4 and 2.5 lie on either side of the border; 250 and -30 would index outside the table
    // without the clamps.
    const Case cases[] = {{2.4f, 0}, {2.5f, 38}, {5, 38}, {50, 2562}, {100, 10000}, {250, 10000}, {-30, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ChanceStep(c.percent), Real(c.numerator) / Real(10000)) << c.percent;
}

}  // namespace
}  // namespace tessera
