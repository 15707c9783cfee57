// The count of the units around a computer player's unit on the demo map with the game's hooks:
// every unit within the radius counts once, as a friend or as an enemy, a flier held down by a net
// or roots as a ground unit, and one out of the radius not at all.

#include <gtest/gtest.h>

#include <cstdint>

#include "demo_game_fixture.h"
#include "demo_map_fixture.h"
#include "regeneration_off.h"
#include "sim/abilities/autouse/unit_census.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"

namespace tessera {
namespace {

class DemoCensus : public testing::DemoMapGameTest {
  protected:
    DemoCensus() : DemoMapGameTest(true) {}

    Unit* MakeUnit(const std::int32_t player, const char* type, const Real dx, const Real dy) {
        Unit* const unit = testing::MakeUnitWithoutRegeneration(player, type, midX_ + dx, midY_ + dy);
        EXPECT_NE(unit, nullptr) << type;
        return unit;
    }
};

TEST_F(DemoCensus, EachUnitWithinTheRadiusCountsOnceAsAFriendOrAnEnemy) {
    Unit* const observer = MakeUnit(0, "kfot", 0, 0);
    MakeUnit(0, "kfot", 100, 0);
    Unit* const ownFlier = MakeUnit(0, "nshf", 0, 100);
    MakeUnit(1, "kfot", -100, 0);
    Unit* const flier = MakeUnit(1, "nshf", 0, -100);
    Unit* const netted = MakeUnit(1, "nshf", 150, 150);
    Unit* const hero = MakeUnit(1, "Kpal", -150, -150);
    MakeUnit(1, "kfot", 900, 0);  // out of the radius
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(IsFlyingUnit(*flier) && IsFlyingUnit(*ownFlier));
    ++netted->heightLockCount;
    EXPECT_FALSE(IsFlyingUnit(*netted)) << "held down, it counts on the ground";
    hero->mana.SetValue(100);
    flier->mana.SetValue(kCensusManaFloor);

    const UnitCensus census = CountUnitsAround(*observer, midX_, midY_, 400, true);
    EXPECT_EQ(census.friends, 3) << "the observer, its footman and its flier";
    EXPECT_EQ(census.groundFriends, 2);
    EXPECT_EQ(census.enemies, 4);
    EXPECT_EQ(census.groundEnemies, 3) << "the footman, the netted flier and the hero";
    EXPECT_EQ(census.enemiesWithMana, 1) << "above 20 only";
    EXPECT_EQ(census.friendsWithMana, 0);
}

// Reach, arms and play: a friend's longest attack must reach beyond 200; an enemy is armed when it
// has an attack, and in play in the strict sense only when flagged so.
TEST_F(DemoCensus, FriendsCountWithReachAndEnemiesArmedAndInPlay) {
    Unit* const observer = MakeUnit(0, "kfot", 0, 0);
    Unit* const archer = MakeUnit(0, "karc", 100, 0);
    Unit* const footman = MakeUnit(1, "kfot", -100, 0);
    Unit* const unarmed = MakeUnit(1, "kfot", -100, 100);
    ASSERT_FALSE(HasFailure());
    ASSERT_GT(dynamic_cast<const AttackAbility*>(UnitAttackAbility(*archer))->AttackMaxRange(-1), 200);
    footman->unitFlags |= Unit::kFlagInPlay;
    RemoveAbility(*unarmed, dynamic_cast<UnitOwnedAgent*>(UnitAttackAbility(*unarmed)));
    ASSERT_EQ(UnitAttackAbility(*unarmed), nullptr);
    const UnitCensus census = CountUnitsAround(*observer, midX_, midY_, 400, true);
    EXPECT_EQ(census.friendsWithReach, 1) << "the archer, not the footman";
    EXPECT_EQ(census.enemies, 2);
    EXPECT_EQ(census.armedEnemies, 1) << "not the one without an attack";
    EXPECT_EQ(census.enemiesInPlay, 1);
}

TEST_F(DemoCensus, AHeroIsOfAnUpperCaseTypeAndNotMarkedAsNone) {
    Unit* const hero = MakeUnit(1, "Kpal", 0, 0);
    Unit* const footman = MakeUnit(1, "kfot", 100, 0);
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(IsUnitHero(*hero));
    EXPECT_FALSE(IsUnitHero(*footman));
    hero->unitFlags |= kUnitFlagNoHero;
    EXPECT_FALSE(IsUnitHero(*hero));
}

}  // namespace
}  // namespace tessera
