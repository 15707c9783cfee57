// A unit's mana pool: its maximum by mode, its regeneration beside other rates, and the counters
// that mark a unit for its abilities.

#include "sim/units/core/unit_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "object/type_registry.h"
#include "object/watcher_ref.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_listener_fixture.h"
#include "sim/units/events/unit_notifications.h"

namespace tessera {
namespace {

// SetPool makes the pool afresh with no rate on it, so a test starts from exactly the value and
// maximum it names.
struct UnitPoolTest : testing::UnitWithListenerTest {
    void SetPool(Real value, Real maximum) {
        // The regeneration's reference goes before the value it acts on, so that
        // UpdateUnitPoolRegeneration later finds no share left from the old pool.
        ReleaseAndDrop(unit->manaRegenRef);
        unit->mana.ReleaseObject();
        ASSERT_TRUE(unit->mana.Create(unit, value, Real(0), Real(0), maximum));
    }
    void Advance(Real seconds) {
        // Time passes in steps of half a second, and a part of a step counts as a whole one: 5
        // gives ten steps, 0.7 gives two.
        for (Real t = 0; t < seconds; t += 0.5f) AdvanceFirstClock(0.5f);
    }
};

TEST_F(UnitPoolTest, TheMaximumMovesTheCurrentValueByItsMode) {
    struct Case {
        const char* what;
        Real value, maximum, delta;
        std::int32_t mode;
        Real newValue, newMaximum;
    };
    // A quarter of 200 stays a quarter of 300, hence 75. In the mode 2 loss 150 falls to 50 before
    // the maximum falls to 100; bounding to 100 first and then taking off 100 would leave 0.
    const Case cases[] = {
        {"the fraction is kept", 50, 200, 100, kPoolKeepsFraction, 75, 300},
        {"no maximum keeps nothing", 0, 0, 100, kPoolKeepsFraction, 0, 100},
        {"a rise raises the value", 50, 200, 100, kPoolMovesWithMaximum, 150, 300},
        {"a loss lowers the value first", 150, 200, -100, kPoolMovesWithMaximum, 50, 100},
        {"a loss keeps the value above 0", 20, 200, -100, kPoolMovesWithMaximum, 0, 100},
        {"mode 3 raises with a rise", 50, 200, 100, kPoolRisesWithMaximum, 150, 300},
        {"mode 3 only bounds on a loss", 50, 200, -100, kPoolRisesWithMaximum, 50, 100},
        {"other modes change the maximum", 50, 200, 100, 0, 50, 300},
        {"the delta is made whole", 50, 200, 100.75f, 0, 50, 300},
    };
    for (const Case& c : cases) {
        SetPool(c.value, c.maximum);
        AdjustUnitTimedValue(*unit, c.delta, c.mode);
        EXPECT_EQ(unit->mana.GetValue(), c.newValue) << c.what;
        EXPECT_EQ(unit->mana.GetMaximum(), c.newMaximum) << c.what;
    }
}

TEST_F(UnitPoolTest, AChangeOfThePoolIsNoticedUnlessItIsNone) {
    SetPool(10, 100);
    ListenForPoolChange(*unit, listener, true);
    TakeLog();
    // Half a point cut toward zero is 0, so the call ends before the notice.
    AdjustUnitTimedValue(*unit, Real(0.5f), kPoolKeepsFraction);
    EXPECT_TRUE(TakeLog().empty()) << "a delta that rounds to 0 changes nothing";
    // Value and maximum both move here, from 10 of 100 to 11 of 110, yet one notice is sent.
    AdjustUnitTimedValue(*unit, Real(10), kPoolKeepsFraction);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"event listener d01a9"}));
    ListenForPoolChange(*unit, listener, false);
    FirePoolChangeNotice(*unit);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(UnitPoolTest, RegenerationRunsBesideADrainAndStopsWhenHeld) {
    SetPool(10, 100);
    unit->manaRegenRate.SetValue(2);
    UpdateUnitPoolRegeneration(*unit);
    // A drain adds its own rate to the pool's.
    unit->mana.SetRate(unit->mana.GetRate() - 1);
    // The regeneration's 2 less the drain's 1 leaves 1 a second, which takes 10 to 15 in five
    // seconds.
    Advance(5);
    EXPECT_NEAR(unit->mana.GetValue(), 15, 0.01f);

    unit->manaRegenRate.SetValue(4);
    UpdateUnitPoolRegeneration(*unit);
    // The old share of 2 comes off and 4 goes on: 1 - 2 + 4 = 3. Writing 4 over the whole rate
    // would wipe the drain.
    EXPECT_NEAR(unit->mana.GetRate(), 3, 0.0001f) << "a new rate replaces only the regeneration's part";
    // Holding takes the 4 off again, 3 - 4 = -1, and empties manaRegenRef, which is set only while
    // the regeneration has a share in the rate.
    SuspendUnitPoolRegeneration(*unit);
    EXPECT_NEAR(unit->mana.GetRate(), -1, 0.0001f) << "the drain goes on while the regeneration is held";
    EXPECT_FALSE(unit->manaRegenRef);
    ResumeUnitPoolRegeneration(*unit);
    EXPECT_NEAR(unit->mana.GetRate(), 3, 0.0001f);
    EXPECT_TRUE(unit->manaRegenRef);
}

TEST_F(UnitPoolTest, APoolWithoutMaximumOrRateDoesNotRegenerate) {
    SetPool(0, 0);
    unit->manaRegenRate.SetValue(2);
    UpdateUnitPoolRegeneration(*unit);
    EXPECT_FALSE(unit->manaRegenRef);
    // No update is asked for here: AdjustUnitTimedValue itself looks at the regeneration again
    // once the maximum is 50.
    AdjustUnitTimedValue(*unit, Real(50), kPoolRisesWithMaximum);
    EXPECT_TRUE(unit->manaRegenRef) << "a pool that gains a maximum starts regenerating";
    EXPECT_NEAR(unit->mana.GetRate(), 2, 0.0001f);
    unit->manaRegenRate.SetValue(0);
    // Setting the rate member alone does not reach the pool; this call takes the share of 2 off
    // and drops the reference.
    UpdateUnitPoolRegeneration(*unit);
    EXPECT_FALSE(unit->manaRegenRef);
    EXPECT_EQ(unit->mana.GetRate(), 0);
}

TEST_F(UnitPoolTest, ASetMaximumKeepsTheBonusOnTop) {
    SetPool(0, 100);
    unit->poolBonus = 25;
    // The new maximum is 200 + 25; the earlier 100 plays no part.
    SetUnitPoolMaximum(*unit, 200);
    EXPECT_EQ(unit->mana.GetMaximum(), 225);
}

TEST_F(UnitPoolTest, TheNoticeCounterFiresOnItsFirstRaiseAndHidesNothing) {
    ListenForWidgetGone(*unit, listener, true);
    TakeLog();
    IncUnitNoticeCounter(*unit, true);
    IncUnitNoticeCounter(*unit, true);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"event listener d01a4"})) << "only the first raise";
    EXPECT_EQ(unit->unitFlags & Unit::kFlagHidden, 0u);
    DecUnitNoticeCounter(*unit, true);
    EXPECT_EQ(unit->noticeCount, 1u);
    DecUnitNoticeCounter(*unit, true);
    // One lowering more than there were raises: the counter is unsigned and must stop at 0 rather
    // than wrap round to a huge number.
    DecUnitNoticeCounter(*unit, true);
    EXPECT_EQ(unit->noticeCount, 0u) << "a lowering without a raise changes nothing";
}

TEST_F(UnitPoolTest, TheStateCountersCountBothWays) {
    UnitRaiseStateCounterA(*unit);
    UnitRaiseStateCounterA(*unit);
    UnitRaiseStateCounterB(*unit);
    // Two raises and one lowering leave A at 1, and B, counted apart, keeps its own 1.
    UnitLowerStateCounterA(*unit);
    EXPECT_EQ(unit->tintStateA, 1u);
    EXPECT_EQ(unit->tintStateB, 1u);
    UnitLowerStateCounterB(*unit);
    // The second lowering finds B at 0 already and must leave it there.
    UnitLowerStateCounterB(*unit);
    EXPECT_EQ(unit->tintStateB, 0u);
}

}  // namespace
}  // namespace tessera
