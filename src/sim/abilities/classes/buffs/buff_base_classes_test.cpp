// The buff bases on a small world: the aura's refresh rule, the damage over time's restacking,
// the speed change undone exactly, the stun's exempt abilities, the compel, the target
// restriction and the area buff's early end.

#include "sim/abilities/base/buff_bases.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "object/handle_table.h"
#include "object/object_creation.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/buff_btar.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/abilities/classes/buffs/buff_baoe_kept_value_base.h"
#include "sim/abilities/classes/buffs/buff_bpse_compel_toward_source.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/order_test_support.h"

namespace tessera {
namespace {

constexpr Real kTolerance = 0.01f;

struct BuffBasesTest : testing::AbilityWorldTest {
    // A new buff; its attach hangs it under its unit and Listed then puts it in the unit's list,
    // as the buffs' users do.
    template <typename T>
    static T* NewBuff() {
        return static_cast<T*>(CreateAgent(T::kTypeCode));
    }
    static void Listed(Unit& unit, UnitOwnedAgent& buff) { AddAbility(unit, buff); }
    Unit* Walker(const Vector2 at) {
        Unit* const unit = PlacedUnit(at, 0);
        auto* const move = static_cast<AbilityAmov*>(CreateAgent(AbilityAmov::kTypeCode));
        move->SetUpMoveAbility(*unit, 200);
        AddAbility(*unit, *move);
        SetToLiveAgent(unit->moveAbility, move);
        return unit;
    }
};

// The aura buff applies 10; a refresh by a weaker aura within the tolerance renews its life, one
// weaker by more is ignored and a stronger one renews it and applies the new amount.
TEST_F(BuffBasesTest, AnAuraBuffIsRenewedOnlyByAnAuraAsStrongAsWhatItApplies) {
    struct Case {
        Real amount;
        Real remainingAfter;  // 3 s after the attach
        Real applied;
    };
    const Case cases[] = {
        {9.9995f, BuffBAUR::kLifetime, 10.0f},
        {9.99f, BuffBAUR::kLifetime - 3.0f, 10.0f},
        {12.0f, BuffBAUR::kLifetime, 12.0f},
    };
    Unit* const source = PlacedUnit({500, 500}, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        Unit* const target = PlacedUnit({600, 500}, 0);
        auto* const aura = NewBuff<BuffBAUR>();
        aura->AuraBuffAttach(*source, *target);
        Listed(*target, *aura);
        EXPECT_EQ(aura->auraAmount.Value(), 0.0f);
        aura->AuraBuffRefresh(10.0f);
        AdvanceFirstClock(3.0f);
        aura->AuraBuffRefresh(c.amount);
        EXPECT_NEAR(aura->expiryTimer.GetRemaining(), c.remainingAfter, kTolerance);
        EXPECT_EQ(aura->auraAmount.Value(), c.applied);
    }
}

// 6 s left at 5 a second is 30 in all: an application worth more replaces it, one worth less
// leaves it; the display bit follows the last application either way.
TEST_F(BuffBasesTest, ADamageOverTimeTakesARestackOnlyWhenItDealsMoreInAll) {
    struct Case {
        Real duration, rate;
        bool takesNew;
    };
    const Case cases[] = {{4.0f, 8.0f, true}, {3.0f, 8.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration * c.rate);
        Unit* const target = PlacedUnit({600, 500}, 0);
        Unit* const first = PlacedUnit({500, 500}, 1);
        Unit* const second = PlacedUnit({500, 600}, 1);
        auto* const dot = NewBuff<BuffBDoT>();
        dot->DotBuffAttach(*target, first, 6.0f, 5.0f);
        Listed(*target, *dot);
        dot->DotBuffRestack(second, c.duration, c.rate, true);
        EXPECT_NE(dot->flags & BuffBDoT::kFlagDisplay, 0u);
        EXPECT_EQ(dot->damageRate.Value(), c.takesNew ? c.rate : 5.0f);
        EXPECT_NEAR(dot->expiryTimer.GetRemaining(), c.takesNew ? c.duration : 6.0f, kTolerance);
        EXPECT_EQ(dot->damageSource.Handle(), (c.takesNew ? second : first)->Handle());
    }
}

TEST_F(BuffBasesTest, ASpeedBuffLeavesTheMoveFactorTheAttackRateAndTheHoldAsTheyWere) {
    Unit* const unit = Walker({500, 500});
    auto* const attack = static_cast<AttackAbility*>(CreateAgent(AttackAbility::kTypeCode));
    attack->SetOwner(unit);
    AddAbility(*unit, *attack);
    SetToLiveAgent(unit->attackAbility, attack);
    attack->attackRate.SetValue(1.0f);
    auto& move = *static_cast<AbilityAmov*>(UnitMoveAbility(*unit));
    const Real factor = move.speedFactor.Value();
    const std::int32_t hold = move.moveHoldCount;

    auto* const speed = NewBuff<BuffBSPD>();
    speed->SpeedBuffAttach(*unit, 5.0f, -0.3f, -0.2f);
    Listed(*unit, *speed);
    EXPECT_NEAR(move.speedFactor.Value(), factor - 0.3f, 1e-5f);
    EXPECT_EQ(move.moveHoldCount, hold + 1);
    EXPECT_NEAR(attack->attackRate.Value(), 0.8f, 1e-3f);
    speed->BuffApplySpeedChange(2.0f, 0.25f, -0.1f);
    EXPECT_EQ(move.moveHoldCount, hold) << "a change that is no longer slowing lets the hold go";
    EXPECT_NEAR(speed->expiryTimer.GetRemaining(), 5.0f, kTolerance) << "the longer time is kept";
    speed->BuffApplySpeedChange(6.0f, -0.3f, -0.2f);
    RemoveAbility(*unit, speed);
    EXPECT_NEAR(move.speedFactor.Value(), factor, 1e-5f);
    EXPECT_EQ(move.moveHoldCount, hold);
    EXPECT_NEAR(attack->attackRate.Value(), 1.0f, 1e-3f);
}

// Under a stun every ability but the hero's, the illusion's and the detection's is disabled, also
// one of those three added while it lasts; its end gives every count back.
TEST_F(BuffBasesTest, AStunLeavesTheHeroAbilityUsableAndGivesEverythingBack) {
    Unit* const unit = Walker({500, 500});
    auto* const hero = static_cast<Ability*>(CreateAgent(CodeFromString("AHer")));
    ASSERT_NE(hero, nullptr);
    hero->AttachAbilityToOwner(*unit);
    AddAbility(*unit, *hero);
    auto* const move = static_cast<AbilityAmov*>(UnitMoveAbility(*unit));
    auto* const stun = NewBuff<BuffBSTN>();
    stun->StunBuffAttach(*unit, nullptr, 2.0f, false, false, false, false);
    Listed(*unit, *stun);
    EXPECT_EQ(stun->stunWord, BuffBSTN::kNoSourcePlayer);
    EXPECT_GT(move->AbilityDisableCount(), 0);
    EXPECT_EQ(hero->AsAbility()->AbilityDisableCount(), 0) << "the hero ability stays usable";
    auto* const detection = static_cast<Ability*>(CreateAgent(CodeFromString("Adet")));
    detection->AttachAbilityToOwner(*unit);
    AddAbility(*unit, *detection);
    EXPECT_EQ(detection->AsAbility()->AbilityDisableCount(), 0) << "one added under the stun too";
    RemoveAbility(*unit, stun);
    EXPECT_EQ(move->AbilityDisableCount(), 0);
    EXPECT_EQ(hero->AsAbility()->AbilityDisableCount(), 0);
}

// The first compel orders its owner at the source; a second one gives no new order, and only
// the last one's end stops a unit of the stop-when-free kind; each end resumes a computer
// player's unit. An exempt source compels nothing.
TEST_F(BuffBasesTest, ACompelOrdersItsOwnerAtTheSourceOnceAndAnExemptSourceNot) {
    Unit* const source = PlacedUnit({900, 500}, 1);
    const auto compelled = [&](const Vector2 at) {
        Unit* const unit = PlacedUnit(at, 0);
        testing::TestAbility* const taker = testing::GiveTestAbility(*unit, "taker");
        taker->targetAnswer = 0;
        taker->answer = 0;
        TakeLog();
        return std::pair{unit, taker};
    };
    const auto [target, taker] = compelled({500, 500});
    (void)taker;
    auto* const first = NewBuff<BuffBPSE>();
    first->CompelBuffAttach(*target, 5.0f, *source);
    Listed(*target, *first);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"deliver taker 5"})) << "a target order the taker took";
    EXPECT_EQ(first->compelSource.Handle(), source->Handle());

    auto* const second = NewBuff<BuffBPSE>();
    second->CompelBuffAttach(*target, 3.0f, *source);
    Listed(*target, *second);
    EXPECT_TRUE(TakeLog().empty()) << "already compelled: no new order";
    second->CompelBuffChange(4.0f, *source);
    EXPECT_NEAR(second->expiryTimer.GetRemaining(), 4.0f, kTolerance);
    target->unitFlags |= 0x100000 | Unit::kFlagComputerControlled;
    RemoveAbility(*target, first);
    EXPECT_TRUE(IsUnitCompelled(*target, nullptr)) << "the second still holds it";
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"deliver taker 6"}))
        << "not let go while held; a computer player's unit goes on with its plan";
    RemoveAbility(*target, second);
    EXPECT_FALSE(IsUnitCompelled(*target, nullptr));
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"deliver taker 4", "deliver taker 6"}))
        << "the last one stops it";
    target->unitFlags &= ~(0x100000u | Unit::kFlagComputerControlled);

    const auto [other, otherTaker] = compelled({500, 700});
    (void)otherTaker;
    source->unitFlags |= 0x40000000;
    auto* const inert = NewBuff<BuffBPSE>();
    inert->CompelBuffAttach(*other, 5.0f, *source);
    Listed(*other, *inert);
    EXPECT_NE(inert->flags & BuffBPSE::kFlagInert, 0u);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_FALSE(IsUnitCompelled(*other, nullptr));
    source->unitFlags &= ~0x40000000u;
}

TEST_F(BuffBasesTest, ATargetRestrictionLetsOnlyItsSourcePass) {
    Unit* const target = PlacedUnit({500, 500}, 0);
    Unit* const source = PlacedUnit({600, 500}, 1);
    Unit* const other = PlacedUnit({700, 500}, 1);
    auto* const named = NewBuff<BuffBTAR>();
    named->TargetBuffAttach(*target, source);
    Listed(*target, *named);
    EXPECT_FALSE(named->expiryTimer.IsScheduled()) << "untimed";
    EXPECT_FALSE(named->TargetBuffSourceDiffers(source));
    EXPECT_TRUE(named->TargetBuffSourceDiffers(other));
    EXPECT_FALSE(named->TargetBuffSourceDiffers(nullptr));
    auto* const unnamed = NewBuff<BuffBTAR>();
    unnamed->TargetBuffAttach(*target, nullptr);
    Listed(*target, *unnamed);
    EXPECT_TRUE(unnamed->TargetBuffSourceDiffers(source));
    EXPECT_FALSE(unnamed->TargetBuffSourceDiffers(nullptr));
}

TEST_F(BuffBasesTest, ATimedLifeShowsItsDurationAndEndsWithIt) {
    Unit* const unit = PlacedUnit({500, 500}, 0);
    auto* const life = NewBuff<BuffBTLF>();
    life->TimedLifeAttach(*unit, 6.0f);
    Listed(*unit, *life);
    EXPECT_EQ(life->barValue.Value(), 6.0f);
    const ObjectHandle handle = life->Handle();
    AdvanceFirstClock(5.9f);
    EXPECT_EQ(FindAbility(*unit, BuffBTLF::kTypeCode), life);
    AdvanceFirstClock(0.2f);
    EXPECT_EQ(ResolveHandle(handle), nullptr) << "expired and removed";
}

TEST_F(BuffBasesTest, AnAreaBuffEndsAHundredthEarlyAndOnlyGrows) {
    Unit* const target = PlacedUnit({500, 500}, 0);
    auto* const area = NewBuff<BuffBAOE>();
    area->AreaBuffAttach(*target, 1.0f, 7.0f);
    Listed(*target, *area);
    EXPECT_EQ(area->areaValue.Value(), 7.0f);
    EXPECT_NEAR(area->expiryTimer.GetRemaining(), 0.99f, 1e-4f);
    area->AreaBuffChangeExpiry(0.5f);
    EXPECT_NEAR(area->expiryTimer.GetRemaining(), 0.99f, 1e-4f);
    area->AreaBuffChangeExpiry(3.0f);
    EXPECT_NEAR(area->expiryTimer.GetRemaining(), 2.99f, 1e-4f);
}

}  // namespace
}  // namespace tessera
