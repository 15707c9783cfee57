// The healing field's rate: the amount over the period, and what a period of 0 gives instead of a
// division by 0.

#include <gtest/gtest.h>

#include <limits>

#include "sim/abilities/classes/areas/field_unit_abilities.h"

namespace tessera {
namespace {

TEST(FieldHealingRateTest, AmountOverPeriodAndTheZeroPeriodAnswers) {
    constexpr Real kLargest = std::numeric_limits<Real>::max();
    const struct {
        Real amount;
        Real period;
        Real rate;
    } cases[] = {
        {100, 10, 10}, {-30, 3, -10}, {0, 0, 1}, {5, 0, kLargest}, {-5, 0, -kLargest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " over " << c.period);
        EXPECT_EQ(AbilityAEtr::RateOf(c.amount, c.period), c.rate);
    }
}

}  // namespace
}  // namespace tessera
