// The demo's upgrades in a game started as the program starts one: each research changes what
// the upgrade says on the player's units, through the services the game installs (no stand-ins).

#include <gtest/gtest.h>

#include "single_player_game_fixture.h"

#include <functional>

#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_creation.h"
#include "sim/units/upgrades/player_upgrades.h"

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

const UpgradeCase kCases[] = {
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
