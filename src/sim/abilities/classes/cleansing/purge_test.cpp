// The purge on a small world: the slow's timeline, the hero's time, a unit that refuses orders,
// a second purge and an early end, each giving back exactly what the hold still takes.

#include <gtest/gtest.h>

#include <cstdint>

#include "object/agent_link.h"
#include "object/object_creation.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/buff_base.h"
#include "sim/abilities/base/unit_ability_walks.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/abilities/classes/cleansing/ability_aprg_purge.h"
#include "sim/abilities/classes/cleansing/buff_bprg_purge_slow.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

constexpr Real kTolerance = 1e-3f;
// The attack rate never goes below its least value of 0.001, so a rate taken wholly away comes
// back that much above where it was.
constexpr Real kRateTolerance = 2e-3f;

struct PurgeTest : testing::AbilityWorldTest {
    void SetUp() override {
        AbilityWorldTest::SetUp();
        UseDemoConstants();
    }
    // A unit that walks and fights, with a whole speed factor and attack rate of 1.
    Unit* Fighter(const Vector2 at, const std::int32_t owner, const char* type = "kfot") {
        Unit* const unit = PlacedUnit(at, owner);
        unit->typeRecord = CodeFromString(type);
        EXPECT_TRUE(unit->life.Create(unit, 500, 0, 0, 500));
        auto* const move = static_cast<AbilityAmov*>(CreateAgent(AbilityAmov::kTypeCode));
        move->SetUpMoveAbility(*unit, 200);
        AddAbility(*unit, *move);
        SetToLiveAgent(unit->moveAbility, move);
        auto* const attack = static_cast<AttackAbility*>(CreateAgent(AttackAbility::kTypeCode));
        attack->SetOwner(unit);
        AddAbility(*unit, *attack);
        SetToLiveAgent(unit->attackAbility, attack);
        attack->attackRate.SetValue(1.0f);
        return unit;
    }
    static AbilityAmov& MoveOf(const Unit& unit) { return *static_cast<AbilityAmov*>(UnitMoveAbility(unit)); }
    static AttackAbility& AttackOf(const Unit& unit) {
        return *static_cast<AttackAbility*>(UnitAttackAbility(unit));
    }
    static BuffBprg* HoldOf(const Unit& unit) {
        return dynamic_cast<BuffBprg*>(FindAbility(unit, BuffBprg::kTypeCode, false, false, true, true));
    }
    // A purge of four move steps and two attack steps, 30 damage, 8 s (a hero 3 s, extra 1 s).
    static AbilityAprg& Purger(Unit& caster) {
        auto* const purge = static_cast<AbilityAprg*>(CreateAgent(AbilityAprg::kTypeCode));
        for (std::int32_t i = 0; i < 3; ++i) {
            purge->dataA[i].SetValue(4);
            purge->dataB[i].SetValue(2);
            purge->dataC[i].SetValue(30);
            purge->duration[i].SetValue(7);
            purge->heroDuration[i].SetValue(3);
        }
        purge->durationBonus.SetValue(1);
        purge->AttachAbilityToOwner(caster);
        AddAbility(caster, *purge);
        return *purge;
    }
};

// Four move steps over 8 s: all movement gone, then 75, 50 and 25 % of it after 2, 4 and 6 s,
// none at 8 s; the attack rate's two steps come back at 4 and 8 s. The buff ends 0.01 s later.
TEST_F(PurgeTest, ThePenaltyFallsInEqualStepsOverTheTimeAndEndsWithNothingTaken) {
    Unit* const caster = Fighter({400, 400}, 0);
    Unit* const target = Fighter({500, 400}, 1);
    AbilityAmov& move = MoveOf(*target);
    AttackAbility& attack = AttackOf(*target);
    const Real factor = move.speedFactor.Value();
    const std::int32_t hold = move.moveHoldCount;
    Purger(*caster).PurgeUnit(*target);
    ASSERT_NE(HoldOf(*target), nullptr);
    EXPECT_EQ(move.moveHoldCount, hold + 1);
    struct Point {
        Real after;
        Real moveTaken;
        Real rateTaken;
    };
    const Point timeline[] = {{0.1f, 1.0f, 1.0f},
                              {2.1f, 0.75f, 1.0f},
                              {4.1f, 0.5f, 0.5f},
                              {6.1f, 0.25f, 0.5f},
                              {7.95f, 0.25f, 0.5f}};
    Real now = 0;
    for (const Point& p : timeline) {
        SCOPED_TRACE(p.after);
        AdvanceFirstClock(p.after - now);
        now = p.after;
        EXPECT_NEAR(move.speedFactor.Value(), factor - p.moveTaken, kTolerance);
        EXPECT_NEAR(attack.attackRate.Value(), 1.0f - p.rateTaken, kRateTolerance);
    }
    EXPECT_NE(HoldOf(*target), nullptr) << "still on until 0.01 s after the last step";
    AdvanceFirstClock(0.1f);
    EXPECT_EQ(HoldOf(*target), nullptr);
    EXPECT_NEAR(move.speedFactor.Value(), factor, kTolerance);
    EXPECT_EQ(move.moveHoldCount, hold);
    EXPECT_NEAR(attack.attackRate.Value(), 1.0f, kRateTolerance);
}

// What the purge takes off: a spell's buff, for or against its unit; not a buff an aura keeps on,
// a unit's timed life, a healer's mark or a buff no dispel takes. A filter asking for no kind and
// taking dispel-proof buffs too takes every one, so it is the kind test and the dispel-proof
// answer that spare them.
TEST_F(PurgeTest, ThePurgeTakesOffSpellBuffsOfEitherSideAndNothingElse) {
    struct Case {
        const char* code;
        const char* what;
        bool purged;
    };
    const Case cases[] = {
        {"Bpoi", "a poison", true},
        {"Bslo", "a slow", true},
        {"Binf", "a damage bonus", true},
        {"BHad", "an aura's armor", false},
        {"Brai", "a raised unit's timed life", false},
        {"Bhea", "a healer's mark", false},
        {"Brej", "a regrowth, which no dispel takes", false},
    };
    const BuffFilter everything{.includeThird = true, .bySecond = true, .byFirst = true};
    Unit* const caster = Fighter({400, 400}, 0);
    AbilityAprg& purge = Purger(*caster);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TypeCode code = CodeFromString(c.code);
        const auto carried = [code](const Unit& unit) {
            return FindAbility(unit, code, false, false, true, true) != nullptr;
        };
        const auto give = [code](Unit& unit) {
            auto* const buff = dynamic_cast<Buff*>(CreateAgent(code));
            ASSERT_NE(buff, nullptr);
            buff->BuffAttach(unit, 20.0f, false);
            AddAbility(unit, *buff);
        };
        Unit* const target = Fighter({500, 400}, 1);
        give(*target);
        ASSERT_TRUE(carried(*target));
        EXPECT_EQ(UnitHasBuffMatching(*target, AbilityAprg::kRemovedBuffs), c.purged);
        purge.PurgeUnit(*target);
        EXPECT_EQ(carried(*target), !c.purged);

        Unit* const other = Fighter({500, 600}, 1);
        give(*other);
        RemoveBuffsMatching(*other, everything);
        EXPECT_FALSE(carried(*other));
    }
}

// A hold taken off early, or replaced by a second purge, gives back what it still took: the
// unit is whole again (and then, for the second purge, wholly held once more).
TEST_F(PurgeTest, AnEarlyEndOrASecondPurgeGivesBackExactlyWhatIsStillTaken) {
    for (const bool again : {false, true}) {
        SCOPED_TRACE(again ? "a second purge" : "taken off");
        Unit* const caster = Fighter({400, 400}, 0);
        Unit* const target = Fighter({500, 400}, 1);
        AbilityAmov& move = MoveOf(*target);
        const Real factor = move.speedFactor.Value();
        const std::int32_t hold = move.moveHoldCount;
        AbilityAprg& purge = Purger(*caster);
        purge.PurgeUnit(*target);
        AdvanceFirstClock(4.5f);
        BuffBprg* const first = HoldOf(*target);
        ASSERT_NE(first, nullptr);
        if (again) {
            purge.PurgeUnit(*target);
            BuffBprg* const second = HoldOf(*target);
            ASSERT_NE(second, nullptr);
            EXPECT_NEAR(move.speedFactor.Value(), factor - 1.0f, kTolerance);
            EXPECT_EQ(move.moveHoldCount, hold + 1);
            RemoveAbility(*target, second);
        } else {
            RemoveAbility(*target, first);
        }
        EXPECT_NEAR(move.speedFactor.Value(), factor, kTolerance);
        EXPECT_EQ(move.moveHoldCount, hold);
        EXPECT_NEAR(AttackOf(*target).attackRate.Value(), 1.0f, kRateTolerance);
    }
}

// The hold's time by the target; a unit that refuses orders carries no hold. (The hurt of enemy
// summoned units is shown in a game, where players are at war.)
TEST_F(PurgeTest, TheTargetDecidesTheTimeTheHurtAndWhetherItIsHeld) {
    struct Case {
        const char* what;
        const char* type;
        std::int32_t owner;
        std::uint32_t extraFlags;
        std::uint32_t unitFlags;
        bool held;
        Real time;
    };
    const Case cases[] = {
        {"an enemy", "kfot", 1, 0, 0, true, 8.01f},
        {"an enemy hero", "Kpal", 1, 0, 0, true, 3.01f},
        {"an enemy summoned unit", "kfot", 1, AbilityAprg::kExtraFlagSummoned, 0, true, 8.01f},
        {"a unit that refuses orders", "kfot", 1, AbilityAprg::kExtraFlagSummoned, Unit::kFlagRefusesOrders,
         false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const caster = Fighter({400, 400}, 0);
        Unit* const target = Fighter({500, 400}, c.owner, c.type);
        target->extraFlags |= c.extraFlags;
        target->unitFlags |= c.unitFlags;
        Purger(*caster).PurgeUnit(*target);
        BuffBprg* const hold = HoldOf(*target);
        ASSERT_EQ(hold != nullptr, c.held);
        if (hold != nullptr) {
            EXPECT_NEAR(hold->expiryTimer.GetRemaining(), c.time, 0.02f);
        }
    }
}

// A half whose step count is 0 takes nothing and starts no timer.
TEST_F(PurgeTest, AHalfWithoutStepsTakesNothing) {
    Unit* const target = Fighter({500, 400}, 1);
    auto* const buff = static_cast<BuffBprg*>(CreateAgent(BuffBprg::kTypeCode));
    buff->PurgeApply(*target, 5.0f, nullptr, 0, 5);
    AddAbility(*target, *buff);
    EXPECT_EQ(buff->moveFactor.Value(), 0.0f);
    EXPECT_FALSE(buff->moveTimer.IsScheduled());
    EXPECT_NEAR(AttackOf(*target).attackRate.Value(), 0.0f, kRateTolerance);
    RemoveAbility(*target, buff);
    EXPECT_NEAR(AttackOf(*target).attackRate.Value(), 1.0f, kRateTolerance);
}

}  // namespace
}  // namespace tessera
