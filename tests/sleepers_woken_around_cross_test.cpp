// In a single-player game on the demo map: an attack near sleeping bandits wakes the first of them
// that is near enough and not the attacker's ally, and only that one.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include <cstdint>

#include "sim/abilities/classes/abilities/ability_asla_night_sleep.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

constexpr int kNeutralHostile = 12;

class SleepersWokenAroundCrossTest : public testing::GameInterfaceTest {
  protected:
    // A bandit of the neutral hostile player, asleep.
    AbilityAsla* SleepingBandit(const float dx, const float dy) {
        Unit* const bandit = MakeUnit(kNeutralHostile, dx, dy, "nbnd");
        if (bandit == nullptr) return nullptr;
        auto* const sleep = dynamic_cast<AbilityAsla*>(FindAbility(*bandit, AbilityAsla::kTypeCode));
        if (sleep == nullptr) return nullptr;
        sleep->FallAsleep(true);
        return sleep->IsSleeping() ? sleep : nullptr;
    }
};

TEST_F(SleepersWokenAroundCrossTest, TheFirstSleeperNearEnoughAndNoAllyOfTheAttackerWakes) {
    const struct {
        const char* what;
        int attackerOwner;
        float radius;
        bool wakes;
    } cases[] = {
        {"an enemy's attack within reach", 0, 300.0f, true},
        {"an ally's attack", kNeutralHostile, 300.0f, false},
        {"an enemy's attack too far off", 0, 100.0f, false},
    };
    float dy = -1200.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AbilityAsla* const sleep = SleepingBandit(0, dy);
        ASSERT_NE(sleep, nullptr);
        Unit* const attacker = MakeUnit(c.attackerOwner, 600, dy, "kfot");
        ASSERT_NE(attacker, nullptr);
        WakeSleepersAround(attacker, centre_.x + 200.0f, centre_.y + dy, c.radius);
        EXPECT_EQ(sleep->IsSleeping(), !c.wakes);
        dy += 1200.0f;
    }
}

TEST_F(SleepersWokenAroundCrossTest, OnlyTheFirstOfTwoSleepersInReachWakes) {
    AbilityAsla* const first = SleepingBandit(0, 0);
    AbilityAsla* const second = SleepingBandit(60, 0);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    ASSERT_LT(first->Handle().index, second->Handle().index);
    Unit* const attacker = MakeUnit(0, 600, 0, "kfot");
    ASSERT_NE(attacker, nullptr);
    WakeSleepersAround(attacker, centre_.x + 30.0f, centre_.y, 300.0f);
    EXPECT_FALSE(first->IsSleeping());
    EXPECT_TRUE(second->IsSleeping());
}

}  // namespace
}  // namespace tessera
