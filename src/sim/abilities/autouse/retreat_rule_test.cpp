/*
 * Tests the retreat decision in two layers. The first two tests fill plain RetreatCase values and
 * ask RetreatsFrom, so they need no world: one walks the life bands, the other the conditions on
 * weapons, speed, reach and the attacker's movement. The third places real units through the
 * ability world fixture and asks ShouldRetreatFrom, varying flags, class bits, owner, hero type
 * and permission. All three are tables whose rows run under a trace of their name, so a failure
 * points to its row.
 */
#include "sim/abilities/autouse/retreat_rule.h"

#include <gtest/gtest.h>

#include "object/type_registry.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"

namespace tessera {
namespace {

// A fast melee unit hit by a moving melee attacker, at the life given.
RetreatCase Melee(const Real life, const Real maxLife = 1000) {
    // Fields not set here keep their defaults: no hero, both sides armed, an attacker that moves.
    // With 100 against 100 neither side outreaches the other, and 270 lies well above the speed of
    // 99 that the second test uses for a slow unit.
    RetreatCase c;
    c.life = life;
    c.maxLife = maxLife;
    c.moveSpeed = 270;
    c.ownRange = 100;
    c.attackerRange = 100;
    return c;
}

// Works on its own copy, so the helpers can be nested, as in AsHero(Outranged(Melee(405))). The
// attacker's 600 then stands against the unit's own 100.
RetreatCase Outranged(RetreatCase c) {
    c.attackerRange = 600;
    return c;
}

RetreatCase AsHero(RetreatCase c) {
    c.hero = true;
    return c;
}

TEST(RetreatRuleTest, StepsBackOnlyInItsLifeBands) {
    struct Case {
        const char* name;
        RetreatCase c;
        bool retreats;
    };
    // The rows sit on and around the band edges. 140 lies outside 100 to 110 and so shows the rule
    // below 150 alone, and 160 lies above that rule and below the 200 band. For the heroes, 320 of
    // 1000 is under a third (about 333) but in no band, while 450 of 1000 is neither. The row with
    // maximum 0 keeps the life of 450, so only the missing maximum turns the answer.
    const Case cases[] = {
        {"605 life, melee attacker", Melee(605), true},
        {"612 life is above the band", Melee(612), false},
        {"590 life is below the band", Melee(590), false},
        {"600 and 610 are inside", Melee(600), true},
        {"610 is inside", Melee(610), true},
        {"505 life", Melee(505), true},
        {"305 life", Melee(305), true},
        {"205 life", Melee(205), true},
        {"105 life", Melee(105), true},
        {"160 life, between bands", Melee(160), false},
        {"below 150 always", Melee(140), true},
        {"a ranged attacker: the upper bands do not count", Outranged(Melee(605)), false},
        {"a ranged attacker: 305 does not count", Outranged(Melee(305)), false},
        {"a ranged attacker: 205 counts", Outranged(Melee(205)), true},
        {"a ranged attacker: 105 counts", Outranged(Melee(105)), true},
        {"a ranged attacker: below 150", Outranged(Melee(149)), true},
        {"a hero at 450", AsHero(Melee(450)), false},
        {"a hero at 199 is badly hurt", AsHero(Melee(199)), true},
        {"a hero below a third of its life", AsHero(Melee(320, 1000)), true},
        {"a hero at 405 even when outranged", AsHero(Outranged(Melee(405))), true},
        {"a hero at 605 outranged", AsHero(Outranged(Melee(605, 1000))), false},
        {"a hero with no maximum life counts as hurt", AsHero(Melee(450, 0)), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RetreatsFrom(c.c), c.retreats);
    }
}

TEST(RetreatRuleTest, WeaponsSpeedAndAStillAttackerDecideFirst) {
    struct Case {
        const char* name;
        RetreatCase c;
        bool retreats;
    };
    // Cases at 800 life lie in no band, so a yes must come from the condition under test. Cases at
    // 140 would step back by life alone, so a no must come from the condition. Speed 0 here also
    // shows that lacking a weapon is decided before slowness.
    RetreatCase unarmed = Melee(800);
    unarmed.armed = false;
    unarmed.moveSpeed = 0;
    RetreatCase slow = Melee(140);
    slow.moveSpeed = 99;
    RetreatCase harmless = Melee(140);
    harmless.attackerArmed = false;
    RetreatCase tower = Melee(800);
    tower.attackerMoves = false;
    tower.ownRange = 500;
    tower.attackerRange = 400;
    // Each of these cases copies the one before and changes one field, so their order matters: the
    // ensnared attacker is still one that cannot move and reaches 700 against the unit's 500.
    RetreatCase outreachingTower = tower;
    outreachingTower.attackerRange = 700;
    RetreatCase ensnared = outreachingTower;
    ensnared.attackerEnsnared = true;
    RetreatCase ensnaredTarget = ensnared;
    ensnaredTarget.attackerIsTarget = true;
    // The attacker keeps the reach of 100 set by Melee, against the hero's 500; the next case
    // raises only that reach to 500.
    RetreatCase melee = AsHero(Melee(800));
    melee.attackerHero = true;
    melee.ownRange = 500;
    RetreatCase rangedHeroes = melee;
    rangedHeroes.attackerRange = 500;
    const Case cases[] = {
        {"a unit without a weapon always steps back", unarmed, true},
        {"a unit slower than 100 never does", slow, false},
        {"an attacker without a weapon is no reason", harmless, false},
        {"a still attacker that the unit outreaches", tower, true},
        {"a still attacker that outreaches the unit", outreachingTower, false},
        {"an ensnared attacker the unit is not fighting", ensnared, true},
        {"an ensnared attacker the unit is fighting", ensnaredTarget, false},
        {"a ranged hero hit by a melee hero", melee, true},
        {"a ranged hero hit by a ranged hero", rangedHeroes, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RetreatsFrom(c.c), c.retreats);
    }
}

using RetreatGateTest = testing::AbilityWorldTest;

// A unit without a weapon always steps back once it qualifies, so each case shows one gate alone.
TEST_F(RetreatGateTest, OnlyAComputersUnitHitByAnEnemyAndAllowedByItsPlayerStepsBack) {
    struct Case {
        const char* name;
        std::uint32_t unitFlags;
        std::uint32_t classBits;
        bool hero;
        std::int32_t attackerOwner;
        StepBackPermission permission;
        bool retreats;
    };
    constexpr std::uint32_t kComputer = Unit::kFlagComputerControlled;
    constexpr StepBackPermission kOthers{.others = true};
    constexpr StepBackPermission kHeroes{.heroes = true};
    // The first row passes every gate. Each other row differs from it in a single value, except
    // the hero that may step back, which needs both the hero type and the heroes' permission.
    const Case cases[] = {
        {"a computer's unit hit by an enemy", kComputer, 0, false, 1, kOthers, true},
        {"a unit no computer controls", 0, 0, false, 1, kOthers, false},
        {"hit by a unit of its own player", kComputer, 0, false, 0, kOthers, false},
        {"its player lets only heroes step back", kComputer, 0, false, 1, kHeroes, false},
        {"a hero its player lets step back", kComputer, 0, true, 1, kHeroes, true},
        {"a hero when only the others may", kComputer, 0, true, 1, kOthers, false},
        {"a unit of the second record", kComputer | kUnitFlagNoHero, 0, false, 1, kOthers, false},
        {"a unit that holds its ground", kComputer, 0x4, false, 1, kOthers, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Unit* const unit = PlacedUnit({500, 500}, 0);
        // The flags are added to those the placed unit already has, while the class bits are
        // replaced outright.
        unit->unitFlags |= c.unitFlags;
        unit->interfaceBits = c.classBits;
        unit->typeRecord = c.hero ? CodeFromString("Hero") : CodeFromString("unit");
        // Makes sure the type code really gives the hero state the row asks for; otherwise the
        // permission rows could pass for the wrong reason.
        ASSERT_EQ(IsUnitHero(*unit), c.hero);
        Unit* const attacker = PlacedUnit({560, 500}, c.attackerOwner);
        EXPECT_EQ(ShouldRetreatFrom(*unit, *attacker, c.permission), c.retreats);
    }
}

}  // namespace
}  // namespace tessera
