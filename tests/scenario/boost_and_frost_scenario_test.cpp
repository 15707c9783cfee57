// The Bloodcaller's war howl and the Rime Archer's frost shots in a game, each through a save: the
// howl, switched to autocast as the command card's right button sends it, goes by itself on a
// fighting swordsman of her side; the frost shots slow the footman they hit while they are on,
// each paying its mana, and stop slowing once they are switched off.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/attack_modifiers/ability_aepa_poison_arrows.h"
#include "sim/abilities/classes/attack_modifiers/ability_ahca_frost_shots.h"
#include "sim/abilities/classes/growth/ability_ablo_growth_boost.h"

namespace tessera {
namespace {

using namespace scenario;

using BoostAndFrostScenarioTest = testing::ScenarioTest;

constexpr CommandFlags kSwitch = command_flags::kWholeSelection | command_flags::kOutsideQueue;

// The swordsman 480 from her fights a foe 580 from her: nothing before the autocast is on, then the
// howl; the foe, an enemy, never gets it. It runs its 30 seconds through the save.
TEST_F(BoostAndFrostScenarioTest, TheWarHowlGoesByItselfOnAFightingAllyOnceItsAutocastIsOn) {
    const Scenario scenario{
        .name = "the Bloodcaller howls for a fighting swordsman",
        .units = {{.name = "bloodcaller", .type = "hbcl", .at = {0, 0}},
                  {.name = "swordsman", .type = "kspr", .at = {0, 480}},
                  {.name = "foe", .type = "kspr", .owner = 1, .at = {0, 580}}},
        .commands = {{.step = Seconds(4),
                      .select = {"bloodcaller"},
                      .order = AbilityAblo::kAutocastOnOrderId,
                      .flags = kSwitch}},
        .expectations = {{.step = Seconds(4), .unit = "swordsman", .lacks = {"Bblo"}},
                         {.step = Seconds(9), .unit = "swordsman", .carries = {"Bblo"}},
                         {.step = Seconds(9), .unit = "bloodcaller", .mana = AtMost(300 - 40 + 5)},
                         {.step = Seconds(9), .unit = "foe", .lacks = {"Bblo"}},
                         {.step = Seconds(20), .unit = "swordsman", .carries = {"Bblo"}},
                         {.step = Seconds(20),
                          .unit = "bloodcaller",
                          .live = LiveAgents{"scal", Exactly(1)}}},
        .steps = Seconds(20),
        .saveAt = Seconds(12),
    };
    Run(scenario);
}

// With the shots on, the footman is slowed by the first shot that lands and the archer pays 5 mana
// a shot; switched off at 8 seconds, the slow runs out and no shot puts it back.
TEST_F(BoostAndFrostScenarioTest, FrostShotsSlowTheUnitTheyHitWhileTheyAreOn) {
    const Scenario scenario{
        .name = "a rime archer's frost shots",
        .units = {{.name = "archer", .type = "krim", .at = {0, 0}},
                  {.name = "footman", .type = "kfot", .owner = 1, .at = {450, 0}}},
        .commands = {{.step = Seconds(0.1),
                      .select = {"archer"},
                      .order = AbilityAHca::kAutocastOnOrderId,
                      .flags = kSwitch},
                     {.step = Seconds(0.2),
                      .select = {"archer"},
                      .order = AttackAbility::kOrderAttack,
                      .target = "footman"},
                     {.step = Seconds(8),
                      .select = {"archer"},
                      .order = AbilityAHca::kAutocastOffOrderId,
                      .flags = kSwitch}},
        .expectations = {{.step = Seconds(0.2), .unit = "footman", .lacks = {"Bfro"}},
                         {.step = Seconds(3), .unit = "footman", .carries = {"Bfro"}},
                         {.step = Seconds(7), .unit = "footman", .carries = {"Bfro"}},
                         {.step = Seconds(7), .unit = "archer", .mana = AtMost(200 - 10)},
                         {.step = Seconds(16), .unit = "footman", .lacks = {"Bfro"}}},
        .steps = Seconds(16),
        .saveAt = Seconds(4),
    };
    Run(scenario);
}

// An attack modifier's scan uses it through the owner's attack: with the Bane Archer's arrows on,
// the footman in his reach is attacked once by order, and each arrow pays its 4 mana and poisons;
// with them off the archer stays where he was told.
Scenario ABaneArcher(const bool switchedOn) {
    Scenario scenario{
        .name = std::string("a bane archer with the arrows ") + (switchedOn ? "on" : "off"),
        .units = {{.name = "archer", .type = "kbna", .at = {0, 0}},
                  {.name = "footman", .type = "kfot", .owner = 1, .at = {480, 0}}},
        .expectations = {{.step = Seconds(1.5),
                          .unit = "archer",
                          .order = switchedOn ? AttackAbility::kOrderAttackOnce : order_ids::kNone},
                         {.step = Seconds(6),
                          .unit = "archer",
                          .mana = switchedOn ? AtMost(200 - 4) : AtLeast(200)}},
        .steps = Seconds(6),
        .saveAt = Seconds(3),
    };
    ExpectRow poisoned{.step = Seconds(6), .unit = "footman"};
    (switchedOn ? poisoned.carries : poisoned.lacks).push_back("Bpoi");
    scenario.expectations.push_back(poisoned);
    if (switchedOn)
        scenario.commands = {{.step = Seconds(0.1),
                              .select = {"archer"},
                              .order = AbilityAEpa::kAutocastOnOrderId,
                              .flags = kSwitch}};
    return scenario;
}

TEST_F(BoostAndFrostScenarioTest, AnArchersArrowsOnOrderHimToAttackTheFootmanInReachOnce) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        Run(ABaneArcher(on));
    }
}

TEST_F(BoostAndFrostScenarioTest, TheArchersOrderedAttackGoesAlikeInASecondGameAndASecondProcess) {
    Scenario scenario = ABaneArcher(true);
    scenario.saveAt = 0;
    ExpectAlikeInASecondGameAndProcess(scenario,
                                       "BoostAndFrostScenarioTest.TheArchersOrderedAttackGoesAlike*",
                                       "TESSERA_ARCHER_ARROWS_DIGEST");
}

}  // namespace
}  // namespace tessera
