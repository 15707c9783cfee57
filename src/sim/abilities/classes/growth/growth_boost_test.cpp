// The war howl's buff on a small world: the model grows with it and starts back a second before
// its end, a buff of a second or less shrinks it at once, and a renewal keeps the growth as it was.

#include <gtest/gtest.h>

#include "object/object_creation.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/growth/ability_ablo_growth_boost.h"
#include "sim/abilities/classes/growth/scale_effect.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

// Runs the buff against a simulated world and reads both its flag-based growth and the scale
// object's real value as time passes. Boost builds the buff directly, without a cast, in the order
// BloCast uses: attach first, then add to the unit. The speeds of 0.25 and 0.4 and the growth of
// 0.5 are the same throughout, so the tests vary only durations and renewals.
struct GrowthBoostTest : testing::AbilityWorldTest {
    BuffBblo& Boost(Unit& unit, const Real duration) {
        auto* const buff = static_cast<BuffBblo*>(CreateAgent(BuffBblo::kTypeCode));
        buff->BloAttach(unit, duration, 0.25f, 0.4f, 0.5f);
        AddAbilityAndNotify(unit, *buff);
        return *buff;
    }
};

TEST_F(GrowthBoostTest, TheModelGrowsAndStartsToShrinkASecondBeforeTheEnd) {
    Unit* const unit = PlacedUnit({512, 512}, 0);
    BuffBblo& buff = Boost(*unit, 5.0f);
    ScaleEffect* const scale = buff.Scale();
    ASSERT_NE(scale, nullptr);
    const Real base = scale->baseScale.Value();
    Seconds(1.1f);
    EXPECT_NEAR(scale->ScaleEffectGetValue(), base + 0.5f, 0.001f) << "grown within a second";
    EXPECT_NEAR(buff.BoostGrowthNow(), 0.5f, 0.001f);
    // Now 4.1 seconds in: the shrink was due at 5 - 1 = 4 and takes a second, so it is still
    // running.
    Seconds(3.0f);
    EXPECT_TRUE(scale->Changing()) << "shrinking in the last second";
    EXPECT_EQ(buff.BoostGrowthNow(), kRealZero);
}

TEST_F(GrowthBoostTest, ABuffOfASecondOrLessShrinksTheModelAtOnce) {
    // 1.0 is the boundary, where the time equals the shrink time and no timer is started.
    for (const Real duration : {1.0f, 0.5f}) {
        SCOPED_TRACE(duration);
        Unit* const unit = PlacedUnit({512, 512}, 0);
        BuffBblo& buff = Boost(*unit, duration);
        ASSERT_NE(buff.Scale(), nullptr);
        EXPECT_EQ(buff.BoostGrowthNow(), kRealZero);
        EXPECT_FALSE(buff.boostShrinkTimer.IsScheduled());
        EXPECT_LE(buff.Scale()->ScaleEffectGetValue(), buff.Scale()->baseScale.Value() + 0.001f);
    }
}

TEST_F(GrowthBoostTest, ARenewalKeepsTheGrowthAndItsScaleObject) {
    Unit* const unit = PlacedUnit({512, 512}, 0);
    BuffBblo& buff = Boost(*unit, 5.0f);
    ScaleEffect* const scale = buff.Scale();
    Seconds(1.5f);
    buff.BuffApplySpeedChange(10.0f, 0.1f, 0.2f);
    EXPECT_EQ(buff.Scale(), scale);
    EXPECT_NEAR(buff.BoostGrowthNow(), 0.5f, 0.001f);
    EXPECT_NEAR(buff.moveDelta.Value(), 0.1f, 0.001f);
    EXPECT_NEAR(buff.rateDelta.Value(), 0.2f, 0.001f);
    // Now 5.5 seconds in, past the first shrink time of 4; the renewal at 1.5 moved it to 1.5 + 9
    // = 10.5.
    Seconds(4.0f);
    EXPECT_NEAR(buff.BoostGrowthNow(), 0.5f, 0.001f) << "the new time moved the shrink on";
}

}  // namespace
}  // namespace tessera
