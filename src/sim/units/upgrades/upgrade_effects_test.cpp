// What each of the 29 effect classes changes on a unit for a level change, with every ability it
// looks for and with none.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "object/object_creation.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_event_dispatch.h"
#include "sim/units/upgrades/upgrade_objects.h"
#include "sim/units/upgrades/upgrade_test_fixture.h"

namespace tessera {
namespace {

using Calls = std::vector<std::string>;

// Where a call lands: on the unit itself, on its attack or move slot, or on an ability found by
// code.
enum class On { kUnit, kAttack, kMove, kFound };

// One row per effect class: which agent the effect must act on, the exact calls it must make
// there, and the lookup it may use to find that agent.
struct EffectCase {
    const char* code;
    On on;
    // The calls with every ability present, for the level change 1 -> 3 of an effect with base 2
    // and step 1.5 (a change of 3) on a "kfot" unit.
    Calls calls;
    // The lookup by code ("find" or "findDerived" and the code), or "" for none.
    const char* lookup;
    // Points into the lookup literal just past its space: "find Aspi" has the space at 4, so the
    // result starts at 5 and reads "Aspi". The temporary string only supplies the position. For an
    // empty lookup, npos + 1 wraps to 0 and the result is the empty string itself.
    const char* abilityCode() const { return lookup + std::string(lookup).find(' ') + 1; }
};

// The usual 3 is GetValue(3) - GetValue(1) = 5 - 2. "ratt" expects 4 instead, because it
// multiplies the type's gain of 2 by two level steps and ignores base and step. "renw" passes its
// base, 2, as the weapon mask. "rarm" and "rhpr" list no calls because their results are read from
// the unit's own values in the test.
const EffectCase kCases[] = {
    {"rarm", On::kUnit, {}, ""},
    {"ratt", On::kAttack, {"AddAttackDamageBonus 4 1"}, ""},
    {"ratx", On::kAttack, {"AttackWeaponFlags 1 1 0 0", "AddAttackDamageBonus 3 2"}, ""},
    {"radl", On::kAttack, {"AttackWeaponFlags 1 1 0 0", "AddAttackLineFalloff 3 2"}, ""},
    {"ratd", On::kAttack, {"AttackWeaponFlags 1 1 0 0", "AddAttackDice 3 2"}, ""},
    {"ratr", On::kAttack, {"AddAttackRange 3 4294967295"}, ""},
    {"rats", On::kAttack, {"AttackAddRateDelta 3"}, ""},
    {"rasd", On::kAttack, {"AddAttackLineDistance 3 4294967295"}, ""},
    {"rasr", On::kAttack, {"AddAttackLineRadius 3 4294967295"}, ""},
    {"ratc", On::kAttack, {"AddAttackTargetCount 3 4294967295"}, ""},
    {"raud", On::kFound, {"AddAuraBonusValue 3"}, "findDerived aura"},
    {"renw", On::kAttack, {"SetAttackWeaponsEnabled 2 1"}, ""},
    {"rent", On::kFound, {"AddMineLinkValue 3"}, "find Aegm"},
    {"rhpo", On::kUnit, {"AdjustUnitMaxLife 600 2"}, ""},
    {"rhpx", On::kUnit, {"AdjustUnitMaxLife 3 2"}, ""},
    {"rhpr", On::kUnit, {}, ""},
    {"rlum", On::kFound, {"AddLumberCapacity 3"}, "findDerived Ahrb"},
    {"rmim", On::kUnit, {"RemoveAbilitiesMatching 1 0 0 1 1"}, ""},
    {"rman", On::kUnit, {"AdjustUnitTimedValue 900 1"}, ""},
    {"rmnx", On::kUnit, {"AdjustUnitTimedValue 3 1"}, ""},
    {"rmnr", On::kUnit, {"UpdateManaRegeneration"}, ""},
    {"rmin", On::kFound, {"AddGoldCapacity 3"}, "findDerived Ahrb"},
    {"rmov", On::kMove, {"AddMoveSpeedBase 750"}, ""},
    {"rmvx", On::kMove, {"AddMoveSpeedBase 3"}, ""},
    {"rrai", On::kFound, {"AddExtraDuration 3"}, "find Arai"},
    {"rroo", On::kFound, {"SetRootedWeaponMask 3"}, "find Aroo"},
    {"rsig", On::kUnit, {"StartUnitValueRamp 3"}, ""},
    {"rspi", On::kFound, {"AddThornsValue 3"}, "find Aspi"},
    {"ruro", On::kFound, {"SetUprootedWeaponMask 3"}, "find Aroo"},
};

class UpgradeEffectTest : public testing::UpgradeTest {
  protected:
    UpgradeEffect* MakeEffect(const char* code) {
        auto* const effect = dynamic_cast<UpgradeEffect*>(CreateAgent(CodeFromString(code)));
        EXPECT_NE(effect, nullptr) << code;
        if (effect != nullptr) effect->Init(2.0f, 1.5f);
        return effect;
    }
};

TEST_F(UpgradeEffectTest, EachEffectChangesItsOwnValueByTheChangeOfItsValue) {
    // An effect code added to the list without a row here stops the test. Only the counts are
    // compared, not the codes.
    ASSERT_EQ(std::size(kCases), kUpgradeEffectCodes.size());
    services_.valueWeapons = 2;
    for (const EffectCase& c : kCases) {
        SCOPED_TRACE(c.code);
        // Each row gets its own unit and abilities, so nothing an earlier effect changed can add
        // to this one's result.
        Unit* const unit = MakeUnit(0, "kfot");
        ASSERT_NE(unit, nullptr);
        Agent* const attack = MakeAbility();
        Agent* const move = MakeAbility();
        Agent* const found = MakeAbility();
        PutInSlot(unit->attackAbility, attack);
        PutInSlot(unit->moveAbility, move);
        // For rows without a lookup, the found ability sits in no slot and under no code, and so
        // must receive no call.
        if (*c.lookup != '\0') services_.abilities[{unit, CodeFromString(c.abilityCode())}] = found;
        // Lookups made while setting up do not count; the check below compares the whole list.
        services_.lookups.clear();
        UpgradeEffect* const effect = MakeEffect(c.code);
        ASSERT_NE(effect, nullptr);
        ASSERT_TRUE(unit->life.Create(unit, 50.0f, 0.0f, 0.0f, 100.0f));
        // Regeneration runs before the effect is applied, so the "rhpr" row can show that a change
        // of the rate member also reaches the running life rate.
        StartLifeRegeneration(*unit);
        const Real armorBefore = unit->armor.Value();
        effect->ApplyLevelChange(*unit, 1, 3);

        const Agent* const target = c.on == On::kUnit     ? unit
                                    : c.on == On::kAttack ? attack
                                    : c.on == On::kMove   ? move
                                                          : found;
        EXPECT_EQ(services_.CallsOn(target), c.calls);
        // A call that lands on the wrong agent fails here even when the target got its own calls.
        for (const Agent* other : {static_cast<Agent*>(unit), attack, move, found}) {
            if (other == target) continue;
            EXPECT_EQ(services_.CallsOn(other), Calls{});
        }
        // Effects that go through the attack or move slot, or act on the unit itself, must make no
        // lookup by code at all.
        EXPECT_EQ(services_.Lookups(), *c.lookup != '\0' ? Calls{c.lookup} : Calls{});
        // The unit's own values that the units code keeps.
        const std::string code = c.code;
        EXPECT_EQ(unit->armor.Value() - armorBefore, code == "rarm" ? 1.0f : 0.0f)
            << "0.5 per level, 2 levels";
        EXPECT_EQ(unit->LifeRegenRate().Value(), code == "rhpr" ? 3.0f : 0.0f);
        EXPECT_EQ(unit->GetLifeRate(), code == "rhpr" ? 3.0f : 0.0f) << "the regeneration follows its rate";
        EXPECT_EQ(unit->ManaRegenRate().Value(), code == "rmnr" ? 3.0f : 0.0f);
        services_.calls.clear();
        RemoveAgent(effect);
        for (Agent* agent : {static_cast<Agent*>(unit), attack, move, found}) RemoveAgent(agent);
    }
}

TEST_F(UpgradeEffectTest, AUnitWithoutTheAbilityIsLeftAlone) {
    for (const EffectCase& c : kCases) {
        // Effects on the unit itself need no ability and would rightly make calls here.
        if (c.on == On::kUnit) continue;
        SCOPED_TRACE(c.code);
        Unit* const unit = MakeUnit(0, "kfot");
        ASSERT_NE(unit, nullptr);
        UpgradeEffect* const effect = MakeEffect(c.code);
        ASSERT_NE(effect, nullptr);
        // Both slots are empty and no ability is registered by code, so every effect tried here
        // must stop before it calls a service.
        effect->ApplyLevelChange(*unit, 1, 3);
        EXPECT_TRUE(services_.calls.empty());
        RemoveAgent(effect);
        RemoveAgent(unit);
    }
}

// A rise and the fall back leave the unit as it was; "renw" switches by the level it goes to.
TEST_F(UpgradeEffectTest, ARiseAndItsFallCancelOut) {
    Unit* const unit = MakeUnit(0, "kfot");
    ASSERT_NE(unit, nullptr);
    unit->armor.SetValue(3.0f);
    // These three leave their result in values of the unit itself, so the sum of a rise and a fall
    // can be read directly, without any ability.
    for (const char* code : {"rarm", "rhpr", "rmnr"}) {
        UpgradeEffect* const effect = MakeEffect(code);
        ASSERT_NE(effect, nullptr);
        effect->ApplyLevelChange(*unit, 0, 2);
        // For "rhpr" the rise adds GetValue(2) = 2 + 1.5 = 3.5 and the fall adds -3.5. For "rarm"
        // two levels of 0.5 take the armor from 3 to 4 and back.
        effect->ApplyLevelChange(*unit, 2, 0);
        RemoveAgent(effect);
    }
    EXPECT_EQ(unit->armor.Value(), 3.0f);
    EXPECT_EQ(unit->LifeRegenRate().Value(), 0.0f);
    EXPECT_EQ(unit->ManaRegenRate().Value(), 0.0f);

    Agent* const attack = MakeAbility();
    PutInSlot(unit->attackAbility, attack);
    UpgradeEffect* const enable = MakeEffect("renw");
    ASSERT_NE(enable, nullptr);
    // Replaces the values MakeEffect gave. Base 3 is the mask of both weapons, and both calls must
    // carry it whole.
    enable->Init(3.0f, 0.0f);
    enable->ApplyLevelChange(*unit, 0, 2);
    enable->ApplyLevelChange(*unit, 2, 0);
    EXPECT_EQ(services_.CallsOn(attack),
              (Calls{"SetAttackWeaponsEnabled 3 1", "SetAttackWeaponsEnabled 3 0"}));
}

// The effects that read the unit type change nothing for a level change of 0, whatever their values.
TEST_F(UpgradeEffectTest, TypeEffectsFollowTheLevelsAlone) {
    Unit* const unit = MakeUnit(0, "kfot");
    ASSERT_NE(unit, nullptr);
    Agent* const attack = MakeAbility();
    PutInSlot(unit->attackAbility, attack);
    for (const char* code : {"rarm", "ratt"}) {
        UpgradeEffect* const effect = MakeEffect(code);
        ASSERT_NE(effect, nullptr);
        // With base and step at 0, whatever still changes must come from the unit type.
        effect->Init(0.0f, 0.0f);
        // Zero level steps must change nothing, so the results below come from the single step 0
        // -> 1 alone.
        effect->ApplyLevelChange(*unit, 2, 2);
        effect->ApplyLevelChange(*unit, 0, 1);
    }
    EXPECT_EQ(unit->armor.Value(), 0.5f) << "zero values still give the type's armor";
    EXPECT_EQ(services_.CallsOn(attack), Calls{"AddAttackDamageBonus 2 1"}) << "weapon 2 gains nothing";
}

}  // namespace
}  // namespace tessera
