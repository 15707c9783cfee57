// The renewal's shares on a small world, the units' reports sent by hand: like renewals add up on
// one holder per pool, each takes back only its own share, a unit is counted once, and stopping
// leaves no rate behind.

#include <gtest/gtest.h>

#include "object/object_creation.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/auras/area_regeneration.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/types/flag_words.h"

namespace tessera {
namespace {

// Builds one soldier whose pools the renewals feed. Each test calls UnitEnters and UnitLeaves
// directly, so the rates and holders it checks follow from those calls and not from the soldier
// moving.
struct AreaRegenerationTest : testing::AbilityWorldTest {
    void SetUp() override {
        AbilityWorldTest::SetUp();
        UseDemoConstants();
        soldier = PlacedUnit({1000, 1000}, 0);
        soldier->typeRecord = CodeFromString("kfot");
        EXPECT_TRUE(soldier->life.Create(soldier, Real(100), Real(0), Real(0), Real(400)));
        EXPECT_TRUE(soldier->mana.Create(soldier, Real(10), Real(0), Real(0), Real(200)));
        // The soldier's own rate must survive every share put on and taken off: with shares of 2
        // and 3 the life rate reads 0.5 + 5 = 5.5, and it has to come back to 0.5.
        soldier->life.SetRate(Real(0.5));
    }
    // A renewal of the life and mana a second on a unit of player 0 near the soldier.
    AbilityANre* Renewal(const Real life, const Real mana) {
        Unit* const owner = PlacedUnit({1100, 1000}, 0);
        auto* const renewal = static_cast<AbilityANre*>(CreateAgent(AbilityANre::kTypeCode));
        // UnitEnters checks the soldier against these classes first; a refused unit gets no share
        // and is not counted.
        renewal->targetFlags = ParseFlagWords("air,ground,self,friendly");
        renewal->LevelTriple(1)[0].SetValue(life);
        renewal->LevelTriple(2)[0].SetValue(mana);
        // The level values go in before the attach, because the attach runs the enabled hook,
        // which reads slot 8 as the radius of the listener it creates.
        renewal->LevelTriple(8)[0].SetValue(Real(500));
        renewal->AttachAbilityToOwner(*owner);
        AddAbility(*owner, *renewal);
        return renewal;
    }
    // Null once the last share is gone, since the holder is removed from the unit when its sum
    // reaches zero.
    AbilityANrl* LifeHolder() const {
        return static_cast<AbilityANrl*>(
            FindAbility(*soldier, AbilityANrl::kTypeCode, false, false, true, true));
    }
    AbilityANrm* ManaHolder() const {
        return static_cast<AbilityANrm*>(
            FindAbility(*soldier, AbilityANrm::kTypeCode, false, false, true, true));
    }
    Unit* soldier = nullptr;
};

TEST_F(AreaRegenerationTest, TwoRenewalsAddUpOnOneHolderAndEachTakesBackItsOwnShare) {
    AbilityANre* const two = Renewal(2, 1);
    AbilityANre* const three = Renewal(3, 0);
    two->UnitEnters(*soldier);
    three->UnitEnters(*soldier);
    ASSERT_NE(LifeHolder(), nullptr);
    EXPECT_FLOAT_EQ(LifeHolder()->bonusAmount.Value(), 5);
    EXPECT_FLOAT_EQ(soldier->life.GetRate(), 5.5f);
    // The second renewal's mana value of 0 adds nothing, so the rate is the first one's 1 alone.
    EXPECT_FLOAT_EQ(soldier->mana.GetRate(), 1);

    two->UnitLeaves(*soldier);
    // 5 - 2 leaves 3, so the holder stays for the other renewal.
    EXPECT_FLOAT_EQ(LifeHolder()->bonusAmount.Value(), 3);
    EXPECT_FLOAT_EQ(soldier->life.GetRate(), 3.5f);
    EXPECT_EQ(ManaHolder(), nullptr) << "the mana share was the leaving renewal's alone";
    EXPECT_FLOAT_EQ(soldier->mana.GetRate(), 0);
    EXPECT_FALSE(two->IsCounting(*soldier));
    EXPECT_TRUE(three->IsCounting(*soldier));

    three->UnitLeaves(*soldier);
    EXPECT_EQ(LifeHolder(), nullptr);
    EXPECT_FLOAT_EQ(soldier->life.GetRate(), 0.5f);
}

TEST_F(AreaRegenerationTest, AUnitReportedTwiceIsCountedOnceAndALeaveWithoutAnEnterTakesNothing) {
    AbilityANre* const two = Renewal(2, 1);
    AbilityANre* const three = Renewal(3, 0);
    two->UnitEnters(*soldier);
    // The first report put the soldier on the listener, so the second stops at IsCounting;
    // otherwise the sum would be 4.
    two->UnitEnters(*soldier);
    // This renewal never counted the soldier. Without that check its leave would bring the sum to
    // 2 - 3 = -1.
    three->UnitLeaves(*soldier);
    EXPECT_FLOAT_EQ(LifeHolder()->bonusAmount.Value(), 2);
    EXPECT_FLOAT_EQ(soldier->life.GetRate(), 2.5f);
    EXPECT_FLOAT_EQ(soldier->mana.GetRate(), 1);
}

TEST_F(AreaRegenerationTest, AManaOnlyLevelLeavesTheLifeHolderAlone) {
    AbilityANre* const manaOnly = Renewal(0, 4);
    manaOnly->UnitEnters(*soldier);
    // A share of 0 returns before a holder is looked up or made.
    EXPECT_EQ(LifeHolder(), nullptr);
    ASSERT_NE(ManaHolder(), nullptr);
    EXPECT_FLOAT_EQ(soldier->mana.GetRate(), 4);
    EXPECT_FLOAT_EQ(soldier->life.GetRate(), 0.5f);
}

// Disabling, the owner leaving and the ability's removal all take every counted unit's share.
TEST_F(AreaRegenerationTest, StoppingTakesBackTheShareOfEveryUnitItCounted) {
    enum class Stop { Disabled, Removed };
    for (const Stop stop : {Stop::Disabled, Stop::Removed}) {
        SCOPED_TRACE(stop == Stop::Disabled ? "disabled" : "removed");
        AbilityANre* const renewal = Renewal(2, 1);
        AbilityANre* const other = Renewal(3, 0);
        renewal->UnitEnters(*soldier);
        other->UnitEnters(*soldier);
        if (stop == Stop::Disabled) {
            // Both branches end in StopListening, which makes each unit on the listener leave
            // before the listener is dropped.
            renewal->AbilityAddDisable(false, 1);
        } else {
            RemoveAbility(*renewal->OwnerUnitOfAbility(), renewal);
        }
        // Only the stopped renewal's 2 is gone: 0.5 + 3 remains.
        EXPECT_FLOAT_EQ(soldier->life.GetRate(), 3.5f);
        EXPECT_FLOAT_EQ(soldier->mana.GetRate(), 0);
        // Clears the last share, so the next pass starts again from the soldier's own rate with no
        // holder.
        RemoveAbility(*other->OwnerUnitOfAbility(), other);
        EXPECT_EQ(LifeHolder(), nullptr);
        EXPECT_FLOAT_EQ(soldier->life.GetRate(), 0.5f);
    }
}

}  // namespace
}  // namespace tessera
