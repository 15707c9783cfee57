// The defensive stance on a small world: piercing hits and the owner's own attacks scaled while
// it holds, the owner's speed given back exactly, the stance taken under piercing fire and given
// up three seconds after the last such hit, and an owner leaving play taking the stance with it.

#include <gtest/gtest.h>

#include <cstdint>

#include "object/classes/class_test_fixture.h"
#include "object/object_creation.h"
#include "objectdata/ability_data_row.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/abilities/ability_adef_defend.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {
namespace {

// Fighters with known life take hits of a chosen attack type from one shared attacker, and the
// tests compare life lost, attack amounts and the speed factor before and after the stance
// changes. The stance is moved in two ways: by the on and off orders, and by piercing hits on a
// unit flagged as computer controlled. In the second case a timer ends it, so those tests also
// move the world's time. The last tests take the owner out of play and carry the ability through a
// save.
constexpr std::int32_t kPiercing = AbilityAdef::kPiercingAttackType;
constexpr std::int32_t kNormal = 2;

struct DefendTest : testing::AbilityWorldTest {
    void SetUp() override {
        AbilityWorldTest::SetUp();
        UseDemoConstants();
        // The attacker belongs to player 1 while the defenders belong to player 0. It needs no
        // move ability, since Hit only names it as the source of the damage.
        attacker = Fighter({560, 500}, 1, false);
    }
    // Life of 1000 keeps a unit well alive through the few hits of 20 a test deals. Only a unit
    // made with walks set gets a move ability, which Speed needs.
    Unit* Fighter(const Vector2 at, const std::int32_t owner, const bool walks) {
        Unit* const unit = PlacedUnit(at, owner);
        unit->typeRecord = CodeFromString("kfot");
        unit->armorType = 1;
        EXPECT_TRUE(unit->life.Create(unit, Real(1000), Real(0), Real(0), Real(1000)));
        if (walks) {
            auto* const move = static_cast<AbilityAmov*>(CreateAgent(AbilityAmov::kTypeCode));
            move->SetUpMoveAbility(*unit, 200);
            AddAbility(*unit, *move);
            // Adding the ability to the list is not all: the unit's own move link is set too, with
            // its extra part kept as it was.
            unit->moveAbility.Set(GetAgentLink(move), unit->moveAbility.extra);
        }
        return unit;
    }
    // The footman's stance of the demo data (piercing hits halved, 0.3 off its speed), its attacks
    // here at three quarters.
    AbilityAdef& Defend(Unit& unit) {
        auto& defend = *Make<AbilityAdef>(AbilityAdef::kTypeCode);
        defend.AbilityLoadData(unit, AbilityDataRow(CodeFromString("Adef")));
        AddAbility(unit, defend);
        // The loaded values are checked first because the tests rely on the numbers 0.5 and 0.3.
        // If the data row changes, the failure shows here and not as an odd life or speed further
        // on.
        EXPECT_FLOAT_EQ(defend.defendDamageFactor.Value(), 0.5f);
        EXPECT_FLOAT_EQ(defend.defendAttackFactor.Value(), 1.0f);
        EXPECT_FLOAT_EQ(defend.defendSpeedPenalty.Value(), 0.3f);
        // The loaded factor of 1 would leave an attack unchanged whether the stance is on or off,
        // so it could not show that the factor is used.
        defend.defendAttackFactor.SetValue(0.75f);
        return defend;
    }
    static void Order(Unit& unit, const std::uint32_t orderId) {
        ExecuteOrderInstantly(unit, CreateOrder(orderId, unit.OwnerPlayerIndex()));
    }
    // The life a hit of 20 of the attack type takes from the unit.
    Real Hit(Unit& unit, const std::int32_t attackType) {
        // The result is read from the unit's life, so it holds whatever the damage rules did to
        // the 20, not the 20 itself.
        const Real before = unit.GetLife();
        DamageInfo hit = InitDamageInfo(20, 0, attacker, 0, 0);
        hit.attackType = attackType;
        GetUnitServices().DamageUnit(unit, hit);
        return before - unit.GetLife();
    }
    // The result of UnitMoveAbility is used without a null check, so this may be called only for a
    // unit made with walks set.
    static Real Speed(const Unit& unit) {
        return static_cast<AbilityAmov*>(UnitMoveAbility(unit))->speedFactor.Value();
    }

    Unit* attacker = nullptr;
};

TEST_F(DefendTest, WhileOnOnlyPiercingHitsAreScaledAndTheOwnersAttacksTakeTheirFactor) {
    struct Case {
        const char* what;
        bool on;
        std::int32_t attackType;
        Real takenShare;
    };
    const Case cases[] = {
        {"a piercing hit while on", true, kPiercing, 0.5f},
        {"a normal hit while on", true, kNormal, 1.0f},
        {"a normal hit while off", false, kNormal, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const plain = Fighter({500, 500}, 0, true);
        Unit* const defender = Fighter({500, 600}, 0, true);
        AbilityAdef& defend = Defend(*defender);
        if (c.on) Order(*defender, AbilityAdef::kOnOrderId);
        ASSERT_EQ(defend.SwitchedOn(), c.on);
        // Both units have the same type, armor type and life, so what the rules do for armor and
        // attack type falls on both alike. What is left between them is the stance's share: half
        // for a piercing hit while on, the whole for a normal one.
        EXPECT_NEAR(Hit(*defender, c.attackType), Hit(*plain, c.attackType) * c.takenShare, 1e-3f);

        // Both parts of the attack take the factor of 0.75: 40 becomes 30 and the extra 8 becomes
        // 6. With the stance off they stay 40 and 8.
        DamageInfo attack = InitDamageInfo(40, 0, defender, 0, 0);
        attack.extraAmount = 8;
        ApplyAttackEffects(*defender, plain, attack);
        EXPECT_FLOAT_EQ(attack.amount, c.on ? 30.0f : 40.0f);
        EXPECT_FLOAT_EQ(attack.extraAmount, c.on ? 6.0f : 8.0f);
    }
}

TEST_F(DefendTest, SwitchingOnAndOffGivesTheOwnersSpeedBackExactlyAndEachOrderOnlyOnce) {
    Unit* const defender = Fighter({500, 600}, 0, true);
    AbilityAdef& defend = Defend(*defender);
    const Real speed = Speed(*defender);
    Order(*defender, AbilityAdef::kOnOrderId);
    // If the repeated order took the penalty again, the speed would be down by 0.6 instead of 0.3.
    // A repeated off order that gave it back twice would leave the unit 0.3 too fast.
    Order(*defender, AbilityAdef::kOnOrderId);
    EXPECT_TRUE(defend.SwitchedOn());
    EXPECT_NEAR(Speed(*defender), speed - 0.3f, 1e-5f) << "a second on order is refused";
    Order(*defender, AbilityAdef::kOffOrderId);
    Order(*defender, AbilityAdef::kOffOrderId);
    EXPECT_FALSE(defend.SwitchedOn());
    // The comparison is exact on purpose. Taking 0.3 off a float and adding it again can miss the
    // old value in the last bits, and such a drift would add up over many switches.
    EXPECT_EQ(Speed(*defender), speed);

    // Without a move ability there is no speed factor to lower, so only the switch itself is
    // checked here.
    Unit* const rooted = Fighter({700, 600}, 0, false);
    AbilityAdef& still = Defend(*rooted);
    Order(*rooted, AbilityAdef::kOnOrderId);
    EXPECT_TRUE(still.SwitchedOn()) << "a unit that does not walk takes the stance all the same";
}

TEST_F(DefendTest, PiercingFireSwitchesAComputersStanceOnOnceAndOffThreeSecondsAfterTheLastHit) {
    Unit* const defender = Fighter({500, 600}, 0, true);
    // The flag is set before Defend adds the ability, and the assert below checks that the ability
    // is active before any hit is dealt.
    defender->unitFlags |= Unit::kFlagComputerControlled;
    AbilityAdef& defend = Defend(*defender);
    ASSERT_NE(defend.Flags() & kAbilityFlagActive, 0u) << "a computer player's abilities are active";
    const Real speed = Speed(*defender);
    Hit(*defender, kNormal);
    EXPECT_FALSE(defend.SwitchedOn()) << "only piercing hits move it";
    Hit(*defender, kPiercing);
    EXPECT_TRUE(defend.SwitchedOn());
    Seconds(1);
    Hit(*defender, kPiercing);
    EXPECT_NEAR(Speed(*defender), speed - 0.3f, 1e-5f) << "switched on once";
    // The last piercing hit came at 1 s, so the stance is due to end at 4 s. At 3.8 s it is still
    // on, though a timer left from the first hit would have ended it at 3 s; at 4.2 s it is off.
    Seconds(2.8f);
    EXPECT_TRUE(defend.SwitchedOn()) << "the second hit restarted the off timer";
    Seconds(0.4f);
    EXPECT_FALSE(defend.SwitchedOn());
    EXPECT_EQ(Speed(*defender), speed);

    Unit* const players = Fighter({700, 600}, 0, true);
    AbilityAdef& kept = Defend(*players);
    Hit(*players, kPiercing);
    EXPECT_FALSE(kept.SwitchedOn()) << "a player's own unit takes the stance only when told";
    EXPECT_FALSE(kept.OffTimerRunning());
}

TEST_F(DefendTest, AnOwnerLeavingPlayGivesUpTheStanceAndItsSpeed) {
    // The off case matters as much as the on case: a unit that never paid the 0.3 must not be
    // given it when it leaves play.
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        Unit* const defender = Fighter({500, 600}, 0, true);
        AbilityAdef& defend = Defend(*defender);
        const Real speed = Speed(*defender);
        if (on) Order(*defender, AbilityAdef::kOnOrderId);
        NotifyUnitLeavesPlay(*defender);
        EXPECT_FALSE(defend.SwitchedOn());
        EXPECT_EQ(Speed(*defender), speed);
    }
}

TEST_F(DefendTest, TheValuesAndARunningOffTimerComeBackFromASave) {
    Unit* const defender = Fighter({500, 600}, 0, true);
    defender->unitFlags |= Unit::kFlagComputerControlled;
    AbilityAdef& defend = Defend(*defender);
    // A piercing hit on a computer's unit is what starts the off timer, and it must be running
    // before the save for the last check to mean something.
    Hit(*defender, kPiercing);
    ASSERT_TRUE(defend.OffTimerRunning());
    Agent* const copy = CreateAgent(AbilityAdef::kTypeCode);
    ASSERT_NE(copy, nullptr);
    testing::ExpectFieldBlockRoundTrip(defend, *copy);
    // The field block and the whole state go into separate new abilities, so nothing loaded by the
    // first check can help the second one pass.
    Agent* const again = CreateAgent(AbilityAdef::kTypeCode);
    ASSERT_NE(again, nullptr);
    testing::ExpectStateRoundTrip(defend, *again);
    EXPECT_TRUE(static_cast<AbilityAdef*>(again)->OffTimerRunning());
}

}  // namespace
}  // namespace tessera
