// The eating channel on units of a small world: the target's life goes at once, and the disable
// counts of the owner's abilities, the eating one's among them, are what they were once the
// channel ends, however often its end is heard.

#include <gtest/gtest.h>

#include <cstdint>

#include "object/handle_table.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/abilities/ability_aeat_eat_widget.h"
#include "sim/abilities/classes/sacrifice/ability_audr_sacrifice.h"
#include "sim/units/abilities/ability_list.h"

namespace tessera {
namespace {

struct EatWidgetTest : testing::AbilityWorldTest {
    Unit* Walker(const Vector2 at, const Real life) {
        Unit* const unit = PlacedUnit(at, 0);
        EXPECT_TRUE(unit->life.Create(unit, life, 0.0f, 0.0f, life));
        return unit;
    }
};

TEST_F(EatWidgetTest, TheTargetFallsAtOnceAndTheChannelsEndLeavesEveryCountAsItWas) {
    Unit* const owner = Walker({1000, 1000}, 300);
    AbilityAeat& eat = Give<AbilityAeat>(*owner);
    AbilityAUdr& other = Give<AbilityAUdr>(*owner);
    Unit* const meal = Walker({1100, 1000}, 120);
    SetToLiveAgent(eat.targetHandle, meal);
    const std::int32_t eatBefore = eat.disableCount;
    const std::int32_t otherBefore = other.disableCount;

    eat.SpellEffect();
    EXPECT_EQ(meal->GetLife(), 0);
    EXPECT_TRUE(eat.IsEating());
    EXPECT_EQ(other.disableCount, otherBefore + 1) << "the owner's other abilities wait";
    EXPECT_EQ(eat.disableCount, eatBefore) << "the eating ability itself is not held";
    EXPECT_EQ(eat.blockCount, 1);

    for (int end = 0; end < 2; ++end) {
        SCOPED_TRACE(end);
        eat.OnCastInterrupted();
        EXPECT_FALSE(eat.IsEating());
        EXPECT_EQ(other.disableCount, otherBefore);
        EXPECT_EQ(eat.disableCount, eatBefore);
        EXPECT_EQ(eat.blockCount, 0);
    }
    EXPECT_EQ(owner->GetLife(), 300) << "an end cut short feeds nobody";
}

}  // namespace
}  // namespace tessera
