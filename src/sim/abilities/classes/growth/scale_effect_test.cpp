// The model scale effect: a whole change takes a second, a change turned back takes the time of
// the way back, and a change towards the end the scale is at starts nothing.

#include <gtest/gtest.h>

#include "object/object_creation.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/growth/scale_effect.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

// Drives the scale object alone, with no buff, and checks its timing and end values on a simulated
// clock. Effect creates one with a growth of 0.5 and notes it in made, because no ability owns it
// here. TearDown removes those objects before the base fixture's own tear-down runs.
struct ScaleEffectTest : testing::AbilityWorldTest {
    ScaleEffect& Effect(Unit& unit) {
        auto* const effect = static_cast<ScaleEffect*>(CreateAgent(ScaleEffect::kTypeCode));
        effect->ScaleEffectInit(unit, 0.5f);
        made.push_back(effect);
        return *effect;
    }
    void TearDown() override {
        for (ScaleEffect* const effect : made) RemoveAgent(effect);
        AbilityWorldTest::TearDown();
    }
    std::vector<ScaleEffect*> made;
};

TEST_F(ScaleEffectTest, AWholeGrowthTakesASecondAndStopsAtTheGrownScale) {
    Unit* const unit = PlacedUnit({512, 512}, 0);
    ScaleEffect& effect = Effect(*unit);
    const Real base = effect.ScaleEffectGetValue();
    effect.ScaleEffectAnimate(true);
    EXPECT_NEAR(effect.RemainingChangeTime(), 1.0f, 0.001f);
    Seconds(0.5f);
    // Half of the 0.5 growth; the wide tolerance leaves room for the steps in which the clock
    // advances.
    EXPECT_NEAR(effect.ScaleEffectGetValue(), base + 0.25f, 0.02f);
    Seconds(0.6f);
    EXPECT_FALSE(effect.Changing());
    EXPECT_NEAR(effect.ScaleEffectGetValue(), base + 0.5f, 0.001f);
    Seconds(1.0f);
    EXPECT_NEAR(effect.ScaleEffectGetValue(), base + 0.5f, 0.001f) << "held at the grown end";
}

TEST_F(ScaleEffectTest, ShrinkingHalfwayThroughAGrowthTakesHalfASecond) {
    Unit* const unit = PlacedUnit({512, 512}, 0);
    ScaleEffect& effect = Effect(*unit);
    const Real base = effect.ScaleEffectGetValue();
    effect.ScaleEffectAnimate(true);
    Seconds(0.5f);
    effect.ScaleEffectAnimate(false);
    // Half the way is left at the full speed of 0.5 a second, so the way back takes as long as the
    // way out did.
    EXPECT_NEAR(effect.RemainingChangeTime(), 0.5f, 0.03f);
    Seconds(0.3f);
    EXPECT_TRUE(effect.Changing());
    // 0.3 + 0.25 = 0.55 seconds after the turn, just past the half second needed.
    Seconds(0.25f);
    EXPECT_FALSE(effect.Changing());
    EXPECT_NEAR(effect.ScaleEffectGetValue(), base, 0.001f);
}

TEST_F(ScaleEffectTest, AChangeTowardsTheEndTheScaleIsAtStartsNothing) {
    Unit* const unit = PlacedUnit({512, 512}, 0);
    ScaleEffect& effect = Effect(*unit);
    const Real base = effect.ScaleEffectGetValue();
    // The value already stands on the normal end, so the distance and the time come out 0 and no
    // timer starts.
    effect.ScaleEffectAnimate(false);
    EXPECT_FALSE(effect.Changing());
    effect.ScaleEffectAnimate(true);
    Seconds(1.1f);
    // The goal event put the value exactly on the grown end, so no small remainder is left to
    // start another run.
    effect.ScaleEffectRepeat();
    EXPECT_FALSE(effect.Changing()) << "grown already";
    effect.ScaleEffectRelease();
    // Exact equality holds because the release writes the normal scale itself instead of running
    // back to it.
    EXPECT_EQ(effect.ScaleEffectGetValue(), base);
    EXPECT_EQ(effect.TargetUnit(), nullptr);
}

}  // namespace
}  // namespace tessera
