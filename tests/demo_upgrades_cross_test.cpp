// The demo's upgrades in a game started as the program starts one: each research changes what
// the upgrade says on the player's units, through the services the game installs (no stand-ins).

#include <gtest/gtest.h>

#include "single_player_game_fixture.h"

#include <functional>
#include <string>
#include <vector>

#include "object/object_creation.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/abilities/classes/auras/ability_aura_base.h"
#include "sim/abilities/classes/economy/ability_ahrr_resource_return.h"
#include "sim/abilities/classes/entangled/ability_aegm_entangled_mine.h"
#include "sim/abilities/classes/raise/ability_arai_raise_skeletons.h"
#include "sim/abilities/classes/rooting/ability_aroo_rooting.h"
#include "sim/abilities/classes/thorns/ability_aspi_thorns.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/upgrades/player_upgrades.h"
#include "sim/units/upgrades/upgrade_objects.h"

namespace tessera {
namespace {

// The move ability's base speed, or -1 without one.
Real MoveSpeedBase(Unit& unit) {
    const auto* const move = dynamic_cast<const AbilityAmov*>(UnitMoveAbility(unit));
    return move != nullptr ? move->baseSpeed.Value() : Real(-1);
}

// The attack's smallest damage of weapon 1 and its rate factor, or -1 without an attack.
Real AttackMinDamage(Unit& unit) {
    const auto* const attack = dynamic_cast<const AttackAbility*>(UnitAttackAbility(unit));
    return attack != nullptr ? Real(attack->AttackMinDamage(0)) : Real(-1);
}
Real AttackRate(Unit& unit) {
    const auto* const attack = dynamic_cast<const AttackAbility*>(UnitAttackAbility(unit));
    return attack != nullptr ? attack->AttackRateFactor(-1) : Real(-1);
}

struct UpgradeCase {
    const char* upgrade;
    const char* unitType;
    const char* what;
    std::function<Real(Unit&)> read;
    // The value after one level, from the value before.
    std::function<Real(Real)> after;
};

Real RaiseExtraTime(Unit& unit);
Real GoldLoad(Unit& unit);
Real LumberLoad(Unit& unit);
Real ThornsValue(Unit& unit);
Real AuraAmount(Unit& unit);

// The first weapon's line and missile values, or -1 without an attack.
const AttackAbility* AttackOf(Unit& unit) {
    return dynamic_cast<const AttackAbility*>(UnitAttackAbility(unit));
}
Real DamageLoss(Unit& unit) {
    const AttackAbility* const attack = AttackOf(unit);
    return attack != nullptr ? attack->missileFactor[0].Value() : Real(-1);
}
Real LineDistance(Unit& unit) {
    const AttackAbility* const attack = AttackOf(unit);
    return attack != nullptr ? attack->spillDistance[0].Value() : Real(-1);
}
Real LineRadius(Unit& unit) {
    const AttackAbility* const attack = AttackOf(unit);
    return attack != nullptr ? attack->spillRadius[0].Value() : Real(-1);
}
Real TargetCount(Unit& unit) {
    const AttackAbility* const attack = AttackOf(unit);
    return attack != nullptr ? Real(attack->missileValue[0]) : Real(-1);
}
// 1 while the attack's first weapon is switched on, 0 while it is off, -1 without an attack.
Real FirstWeaponOn(Unit& unit) {
    const AttackAbility* const attack = AttackOf(unit);
    return attack != nullptr ? Real(attack->WeaponEnabled(0) ? 1 : 0) : Real(-1);
}
// The rooting ability's masks of the weapons it fights with rooted and uprooted, or -1 without it.
const AbilityAroo* RootingOf(Unit& unit) {
    return dynamic_cast<const AbilityAroo*>(FindAbility(unit, AbilityAroo::kTypeCode));
}
Real RootedWeapons(Unit& unit) {
    const AbilityAroo* const rooting = RootingOf(unit);
    return rooting != nullptr ? Real(rooting->rootedWeaponMask) : Real(-1);
}
Real UprootedWeapons(Unit& unit) {
    const AbilityAroo* const rooting = RootingOf(unit);
    return rooting != nullptr ? Real(rooting->uprootedWeaponMask) : Real(-1);
}
// What each delivery of an entangled mine brings, or -1 without its mine ability.
Real MineLoad(Unit& unit) {
    const auto* const mine = dynamic_cast<const AbilityAegm*>(FindAbility(unit, AbilityAegm::kTypeCode));
    return mine != nullptr ? Real(mine->loadSize) : Real(-1);
}

const UpgradeCase kCases[] = {
    // The skeletons the Ghast raises live 15 s longer.
    {"Rhlb", "hgst", "raised skeletons' extra time", RaiseExtraTime, [](Real v) { return v + 15; }},
    {"Rksp", "kfot", "maximum life", [](Unit& u) { return u.GetLifeMaximum(); },
     [](Real v) { return v + 50; }},
    // The demo's footman gains one point of damage on its first weapon for each level.
    {"Rkrg", "kfot", "attack damage", AttackMinDamage, [](Real v) { return v + 1; }},
    {"Rfst", "fgol", "move speed base", MoveSpeedBase, [](Real v) { return v + v * Real(0.1f); }},
    {"Rfcr", "fgol", "sight", [](Unit& u) { return u.sightValue.GetValue(); },
     [](Real v) { return v + 200; }},
    {"Rsvr", "svin", "life regeneration", [](Unit& u) { return u.LifeRegenRate().Value(); },
     [](Real v) { return v + Real(0.5f); }},
    {"Rhbx", "hgst", "armor", [](Unit& u) { return u.armor.Value(); }, [](Real v) { return v + 1; }},
};

// "Rksp" has one level, which its life case researches: its attack rate is seen in a game of its own.
const UpgradeCase kAttackRateCase = {"Rksp", "kfot", "attack rate", AttackRate,
                                     [](Real v) { return v - Real(0.1f); }};

// "Rhfd" adds a tenth of the unit's life without bonuses, which the units code answers as 0
// until its base life is built.
const UpgradeCase kBaseLifeCase = {"Rhfd", "hgst", "maximum life", [](Unit& u) { return u.GetLifeMaximum(); },
                                   [](Real v) { return v + v * Real(0.1f); }};

// Upgrades of several values, or of values on several types, each researched once: the
// consecutive rows of one upgrade are read on units made before the research and after it.
const UpgradeCase kValueCases[] = {
    // The drill: 20 more speed, a point of damage, five more of each load.
    {"Rkdr", "kwkr", "move speed base", MoveSpeedBase, [](Real v) { return v + 20; }},
    {"Rkdr", "kfot", "attack damage", AttackMinDamage, [](Real v) { return v + 1; }},
    {"Rkdr", "kwkr", "gold load", GoldLoad, [](Real v) { return v + 5; }},
    {"Rkdr", "kwkr", "lumber load", LumberLoad, [](Real v) { return v + 5; }},
    // Clarity: a tenth of the type's 200 mana and 25 more, and a quarter a second more.
    {"Rkcl", "kbna", "maximum mana", [](Unit& u) { return u.mana.GetMaximum(); },
     [](Real v) { return v + 20 + 25; }},
    {"Rkcl", "kbna", "mana regeneration", [](Unit& u) { return u.ManaRegenRate().Value(); },
     [](Real v) { return v + Real(0.25f); }},
    // The bolt thrower's barbed bolts lose a tenth less on their way, run on 100 farther and
    // strike 10 wider; their count of targets grows by one.
    {"Rkbb", "kbol", "damage loss", DamageLoss, [](Real v) { return v - Real(0.1f); }},
    {"Rkbb", "kbol", "line distance", LineDistance, [](Real v) { return v + 100; }},
    {"Rkbb", "kbol", "line radius", LineRadius, [](Real v) { return v + 10; }},
    {"Rkbb", "kbol", "target count", TargetCount, [](Real v) { return v + 1; }},
    {"Rfbl", "Fsmt", "aura amount", AuraAmount, [](Real v) { return v + Real(0.05f); }},
    // The masks are set to the value: the rooted vinekeeper fights with its first weapon walking too.
    {"Rsbr", "svir", "rooted weapons", RootedWeapons, [](Real) { return Real(1); }},
    {"Rsbr", "svir", "uprooted weapons", UprootedWeapons, [](Real) { return Real(1); }},
    {"Rhsp", "hthn", "thorns", ThornsValue, [](Real v) { return v + 2; }},
    {"Rhsp", "egol", "load per delivery", MineLoad, [](Real v) { return v + 1; }},
    // The Thornback's blow, off until then, is switched on.
    {"Rhsp", "hthn", "first weapon", FirstWeaponOn, [](Real) { return Real(1); }},
};

// The worker's loads and the amount of the hero's aura (its only one), or -1 without the ability.
AbilityAhrr* Harvest(Unit& unit) {
    return dynamic_cast<AbilityAhrr*>(FindAbility(unit, CodeFromString("Ahar")));
}
Real GoldLoad(Unit& unit) {
    const AbilityAhrr* const harvest = Harvest(unit);
    return harvest != nullptr ? Real(harvest->goldCapacity) : Real(-1);
}
Real LumberLoad(Unit& unit) {
    const AbilityAhrr* const harvest = Harvest(unit);
    return harvest != nullptr ? Real(harvest->lumberCapacity) : Real(-1);
}
Real RaiseExtraTime(Unit& unit) {
    const auto* const raise = dynamic_cast<const AbilityArai*>(FindAbility(unit, AbilityArai::kTypeCode));
    return raise != nullptr ? raise->durationBonus.Value() : Real(-1);
}
Real ThornsValue(Unit& unit) {
    const auto* const thorns = dynamic_cast<const AbilityAspi*>(FindAbility(unit, AbilityAspi::kTypeCode));
    return thorns != nullptr ? thorns->thornsValue.Value() : Real(-1);
}
Real AuraAmount(Unit& unit) {
    const auto* const aura =
        dynamic_cast<const AuraAbility*>(FindAbility(unit, AuraAbility::kTypeCode, true, false, true, false));
    return aura != nullptr ? aura->buffAmount.Value() : Real(-1);
}

// An effect given to a demo unit through the game's own targets, level by level.
struct EffectCase {
    const char* effect;
    Real base;
    Real step;
    const char* unitType;
    Real (*read)(Unit& unit);
    // What levels 1 and 2 add to the value.
    Real atLevel1;
    Real atLevel2;
};

const EffectCase kEffectCases[] = {
    // A tenth more of the type's speed, then a tenth and a half: a share of the base as the first
    // level left it would give more, and the fall back less than the rise.
    {"rmov", Real(0.1f), Real(0.05f), "fgol", MoveSpeedBase, 0, 0},
    {"rmin", 5, 2, "kwkr", GoldLoad, 5, 7},
    {"rlum", 4, 4, "kwkr", LumberLoad, 4, 8},
    {"raud", Real(0.05f), Real(0.05f), "Fsmt", AuraAmount, Real(0.05f), Real(0.1f)},
    // The Ghast's raised skeletons live 10 s longer, then 15 s; the Thornback's spines hurt more.
    {"rrai", 10, 5, "hgst", RaiseExtraTime, 10, 15},
    {"rspi", 2, 3, "hthn", ThornsValue, 2, 5},
    // Each delivery of the entangled mine brings 2 more, then 3.
    {"rent", 2, 1, "egol", MineLoad, 2, 3},
};

class DemoUpgradesCrossTest : public testing::SinglePlayerGameTest {
  protected:
    void SetUp() override {
        SinglePlayerGameTest::SetUp();
        ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    }
    static Unit* Make(const char* type) {
        Real x = 0;
        Real y = 0;
        Real facing = 0;
        Unit* const unit = CreateUnit(0, CodeFromString(type), x, y, facing, 0, 0, 0);
        EXPECT_NE(unit, nullptr) << type;
        return unit;
    }
    // Long enough for a ramped value (sight) to reach its end.
    void Settle() { Frames(250); }

    // The value on a unit made before the research, or on one made after it.
    void Expect(const UpgradeCase& c, const bool madeAfterwards) {
        SCOPED_TRACE(std::string(c.upgrade) + (madeAfterwards ? " on a new " : " on ") + c.unitType + ": " +
                     c.what);
        Unit* const plain = Make(c.unitType);
        ASSERT_NE(plain, nullptr);
        Settle();
        const Real before = c.read(*plain);
        ASSERT_EQ(ResearchUpgrade(CodeFromString(c.upgrade), 0), 1);
        Unit* const unit = madeAfterwards ? Make(c.unitType) : plain;
        ASSERT_NE(unit, nullptr);
        Settle();
        EXPECT_NEAR(c.read(*unit), c.after(before), 0.01f);
    }
};

TEST_F(DemoUpgradesCrossTest, EachUpgradeChangesWhatItSaysOnExistingUnits) {
    for (const UpgradeCase& c : kCases) Expect(c, false);
}

TEST_F(DemoUpgradesCrossTest, EachUpgradeChangesWhatItSaysOnUnitsMadeAfterwards) {
    for (const UpgradeCase& c : kCases) Expect(c, true);
    Expect(kBaseLifeCase, true);
}

TEST_F(DemoUpgradesCrossTest, EachUpgradeChangesEveryValueItNamesOnOldAndNewUnits) {
    for (std::size_t first = 0; first < std::size(kValueCases);) {
        std::size_t end = first;
        while (end < std::size(kValueCases) &&
               std::string(kValueCases[end].upgrade) == kValueCases[first].upgrade)
            ++end;
        SCOPED_TRACE(kValueCases[first].upgrade);
        std::vector<Unit*> before;
        std::vector<Real> values;
        for (std::size_t i = first; i < end; ++i) {
            before.push_back(Make(kValueCases[i].unitType));
            ASSERT_NE(before.back(), nullptr);
        }
        Settle();
        for (std::size_t i = first; i < end; ++i) values.push_back(kValueCases[i].read(*before[i - first]));
        ASSERT_EQ(ResearchUpgrade(CodeFromString(kValueCases[first].upgrade), 0), 1);
        std::vector<Unit*> after;
        for (std::size_t i = first; i < end; ++i) after.push_back(Make(kValueCases[i].unitType));
        Settle();
        for (std::size_t i = first; i < end; ++i) {
            const UpgradeCase& c = kValueCases[i];
            SCOPED_TRACE(std::string(c.unitType) + ": " + c.what);
            ASSERT_GE(values[i - first], Real(0)) << "the unit carries what the upgrade changes";
            EXPECT_NEAR(c.read(*before[i - first]), c.after(values[i - first]), 0.01f)
                << "a unit made before";
            ASSERT_NE(after[i - first], nullptr);
            EXPECT_NEAR(c.read(*after[i - first]), c.after(values[i - first]), 0.01f) << "a unit made after";
        }
        first = end;
    }
}

TEST_F(DemoUpgradesCrossTest, TheRateUpgradeSlowsTheAttackOfExistingUnits) {
    Expect(kAttackRateCase, false);
}

TEST_F(DemoUpgradesCrossTest, TheRateUpgradeSlowsTheAttackOfUnitsMadeAfterwards) {
    Expect(kAttackRateCase, true);
}

TEST_F(DemoUpgradesCrossTest, TheLifePercentUpgradeChangesTheLifeOfExistingUnits) {
    Expect(kBaseLifeCase, false);
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

// Step by step up and all the way down: each level gives what the formula says and the fall
// leaves the unit exactly as it was.
TEST_F(DemoUpgradesCrossTest, EachEffectRisesByItsLevelsAndFallsBackToWhereItStarted) {
    for (const EffectCase& c : kEffectCases) {
        SCOPED_TRACE(std::string(c.effect) + " on " + c.unitType);
        Unit* const unit = Make(c.unitType);
        ASSERT_NE(unit, nullptr);
        auto* const effect = dynamic_cast<UpgradeEffect*>(CreateAgentOfClass(CodeFromString(c.effect)));
        ASSERT_NE(effect, nullptr);
        effect->Init(c.base, c.step);
        const Real before = c.read(*unit);
        ASSERT_GE(before, Real(0)) << "the unit carries what the effect changes";
        // The move speed's shares are of the speed itself.
        const Real level1 = c.atLevel1 != 0 ? c.atLevel1 : before * c.base;
        const Real level2 = c.atLevel2 != 0 ? c.atLevel2 : before * (c.base + c.step);
        effect->ApplyLevelChange(*unit, 0, 1);
        EXPECT_NEAR(c.read(*unit), before + level1, 1e-4f);
        effect->ApplyLevelChange(*unit, 1, 2);
        EXPECT_NEAR(c.read(*unit), before + level2, 1e-4f);
        effect->ApplyLevelChange(*unit, 2, 0);
        EXPECT_NEAR(c.read(*unit), before, 1e-4f) << "the fall takes back all the rise gave";
        RemoveAgent(effect);
    }
}

// A worker that cannot carry a resource does not learn to carry it from an upgrade of its load.
TEST_F(DemoUpgradesCrossTest, ALoadUpgradeLeavesAnEmptyLoadEmpty) {
    Unit* const worker = Make("kwkr");
    ASSERT_NE(worker, nullptr);
    AbilityAhrr* const harvest = Harvest(*worker);
    ASSERT_NE(harvest, nullptr);
    harvest->lumberCapacity = 0;
    auto* const effect = dynamic_cast<UpgradeEffect*>(CreateAgentOfClass(CodeFromString("rlum")));
    ASSERT_NE(effect, nullptr);
    effect->Init(4, 4);
    effect->ApplyLevelChange(*worker, 0, 3);
    EXPECT_EQ(harvest->lumberCapacity, 0);
    EXPECT_FALSE(harvest->CanGatherLumber());
    RemoveAgent(effect);
}

}  // namespace
}  // namespace tessera
