// The regeneration bonuses on a unit of a small world: the rate they put on the pool and take
// back, and the full state's switch with its two thresholds.

#include <gtest/gtest.h>

#include <cstdint>

#include "object/object_creation.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/bonuses/regeneration_bonus.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

struct RegenerationBonusTest : testing::AbilityWorldTest {
    // A unit with 400 of 400 life and 200 of 200 mana, neither regenerating.
    Unit* Carrier() {
        Unit* const unit = PlacedUnit({1000, 1000}, 0);
        EXPECT_TRUE(unit->life.Create(unit, 400.0f, 0.0f, 0.0f, 400.0f));
        EXPECT_TRUE(unit->mana.Create(unit, 200.0f, 0.0f, 0.0f, 200.0f));
        return unit;
    }
    template <typename Bonus>
    static Bonus* Given(Unit& unit, const Real amount, const bool fraction) {
        auto* const bonus = dynamic_cast<Bonus*>(CreateAgent(Bonus::kTypeCode));
        EXPECT_NE(bonus, nullptr);
        bonus->AttachRegeneration(unit, amount, fraction);
        AddAbility(unit, *bonus);
        return bonus;
    }
};

TEST_F(RegenerationBonusTest, TheRateIsTheAmountOrItsShareOfTheMaximumAndGoesWithTheBonus) {
    const struct {
        const char* what;
        bool mana;
        Real amount;
        bool fraction;
        Real rate;
    } cases[] = {
        {"life, absolute", false, 3, false, 3},
        {"life, 0.05 of 400", false, 0.05f, true, 20},
        {"mana, absolute", true, 2, false, 2},
        {"mana, 0.05 of 200", true, 0.05f, true, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const unit = Carrier();
        LinearValueRef& pool = c.mana ? unit->mana : unit->life;
        LinearValueRef& other = c.mana ? unit->life : unit->mana;
        AbilityAREB* const bonus =
            c.mana ? static_cast<AbilityAREB*>(Given<AbilityArem>(*unit, c.amount, c.fraction))
                   : Given<AbilityArel>(*unit, c.amount, c.fraction);
        EXPECT_EQ(bonus->RegisteredRate(), c.rate);
        EXPECT_EQ(pool.GetRate(), c.rate);
        EXPECT_EQ(other.GetRate(), 0.0f) << "the other pool is left alone";
        RemoveAbility(*unit, bonus);
        EXPECT_EQ(pool.GetRate(), 0.0f) << "exactly its rate is taken back";
    }
}

TEST_F(RegenerationBonusTest, AUnitWhoseAbilitiesAreLockedGetsNoRateButIsStillWatched) {
    Unit* const unit = Carrier();
    unit->unitFlags |= kUnitFlagSecondRecord;
    AbilityArel* const bonus = Given<AbilityArel>(*unit, 5, false);
    EXPECT_EQ(unit->life.GetRate(), 0.0f);
    EXPECT_TRUE(bonus->IsFull());
    unit->life.SetValue(300);
    EXPECT_FALSE(bonus->IsFull());
}

// Full above maximum - 0.1; a full pool is reported below full at maximum - 0.2 and full again
// when it is back at the maximum.
TEST_F(RegenerationBonusTest, TheFullStateSwitchesOnlyPastItsTwoThresholds) {
    Unit* const unit = Carrier();
    AbilityArel* const bonus = Given<AbilityArel>(*unit, 0, false);
    ASSERT_TRUE(bonus->IsFull()) << "at full life it starts full";
    const struct {
        Real life;
        bool full;
    } steps[] = {
        {399.85f, true},   // between maximum - 0.2 and maximum - 0.1: no switch
        {399.95f, true},   //
        {399.8f, false},   // maximum - 0.2 reached
        {399.95f, false},  // above maximum - 0.1 but not yet at the maximum: still below full
        {400, true},       // the maximum
        {390, false},      //
        {399.85f, false},  // rising, but short of the maximum
        {400, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(::testing::Message() << "life " << s.life);
        unit->life.SetValue(s.life);
        EXPECT_EQ(bonus->IsFull(), s.full);
    }
}

TEST_F(RegenerationBonusTest, ItsOwnRateBringsTheUnitBackToFull) {
    Unit* const unit = Carrier();
    AbilityArel* const bonus = Given<AbilityArel>(*unit, 10, false);
    unit->life.SetValue(350);
    EXPECT_FALSE(bonus->IsFull());
    Seconds(4.9f);
    EXPECT_FALSE(bonus->IsFull()) << unit->life.GetValue();
    Seconds(0.3f);
    EXPECT_TRUE(bonus->IsFull()) << unit->life.GetValue();
    EXPECT_EQ(unit->life.GetValue(), 400.0f);
}

// A new maximum is a new full level: the bonus that was full is below full under a raised one.
TEST_F(RegenerationBonusTest, AChangedMaximumIsWatchedAnew) {
    Unit* const unit = Carrier();
    AbilityArel* const bonus = Given<AbilityArel>(*unit, 0, false);
    ASSERT_TRUE(bonus->IsFull());
    AdjustUnitMaxLife(*unit, 100, 0);
    EXPECT_FALSE(bonus->IsFull());
    unit->life.SetValue(500);
    EXPECT_TRUE(bonus->IsFull());
}

}  // namespace
}  // namespace tessera
