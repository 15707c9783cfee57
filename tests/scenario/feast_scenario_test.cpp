// The Feeding Ghast's feast in a game, through a save taken while it feeds: sent to the point
// where a foe fell, it feeds on the corpse lying there, gains life each second while it channels
// and, once its life is full, stops and the corpse is gone.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/corpses/ability_aacs_corpse_target_spell.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

using namespace scenario;

using FeastScenarioTest = testing::ScenarioTest;

// Left alone, the foe's corpse still lies there when the feast is over.
constexpr Step kFeastOver = Seconds(20);
constexpr std::uint32_t kComputerUnit = Unit::kFlagComputerControlled;

Scenario FeastOnAFallenFoe(const bool feast) {
    Scenario scenario{
        .name = feast ? "the feeding ghast feasts on a fallen foe" : "a fallen foe's corpse lies",
        .units = {{.name = "ghast", .type = "hgsf", .at = {0, 0}, .life = 250},
                  {.name = "warrior", .type = "kwar", .at = {200, 80}},
                  {.name = "meal", .type = "kspr", .owner = 1, .at = {200, 0}, .life = 1}},
        .commands = {{.step = Seconds(0.5),
                      .select = {"warrior"},
                      .order = AttackAbility::kOrderAttack,
                      .target = "meal"}},
        .expectations = {{.step = Seconds(2.5), .unit = "meal", .alive = false}},
        .steps = kFeastOver,
    };
    if (!feast) {
        scenario.expectations.push_back({.step = kFeastOver, .unit = "meal", .present = true});
        return scenario;
    }
    // Aimed beside the corpse: the feast finds it within its reach of the point.
    scenario.commands.push_back(
        {.step = Seconds(3), .select = {"ghast"}, .order = AbilityAcan::kOrderId, .point = Point{220, 20}});
    scenario.expectations.insert(
        scenario.expectations.end(),
        {{.step = Seconds(6), .unit = "ghast", .lifeRate = AtLeast(14.9)},
         {.step = Seconds(9), .unit = "ghast", .life = Between(300, 449)},
         // 200 to gain at 15 a second: full about 14 s after the feast began, within its 20 s.
         {.step = kFeastOver, .unit = "ghast", .life = Exactly(450, 0.5), .lifeRate = AtMost(1)},
         {.step = kFeastOver, .unit = "meal", .present = false}});
    scenario.saveAt = Seconds(7);
    return scenario;
}

TEST_F(FeastScenarioTest, TheGhastFeedsOnACorpseNearThePointUntilItsLifeIsFullAndTheCorpseIsGone) {
    Run(FeastOnAFallenFoe(true));
}

TEST_F(FeastScenarioTest, WithoutTheFeastTheCorpseStillLies) {
    Run(FeastOnAFallenFoe(false));
}

// A ghast whose life is full is refused: it gains nothing and the corpse stays.
TEST_F(FeastScenarioTest, AGhastAtFullLifeIsRefusedAndTheCorpseStaysWhereItLies) {
    Scenario scenario = FeastOnAFallenFoe(true);
    scenario.name = "a ghast at full life is sent to feast";
    scenario.units[0].life.reset();
    scenario.expectations = {{.step = Seconds(6), .unit = "ghast", .lifeRate = AtMost(1)},
                             {.step = kFeastOver, .unit = "meal", .alive = false, .present = true}};
    Run(scenario);
}

// A computer player's wounded ghast (its abilities active) feasts by itself on the corpse lying
// near it within its two-second check, through a save; one of the local player's does not.
TEST_F(FeastScenarioTest, AComputersWoundedGhastFeastsByItselfOnACorpseNearIt) {
    for (const bool computer : {true, false}) {
        SCOPED_TRACE(computer ? "a computer's ghast" : "the player's ghast");
        Scenario scenario = FeastOnAFallenFoe(false);
        scenario.name = computer ? "a computer's ghast feasts by itself" : "the player's ghast waits";
        scenario.units[0].unitFlags = computer ? kComputerUnit : 0;
        // Below half its life: hungry.
        scenario.units[0].life = 200;
        scenario.expectations = {
            {.step = Seconds(8), .unit = "ghast", .lifeRate = computer ? AtLeast(14.9) : AtMost(1)},
            {.step = Seconds(12), .unit = "ghast", .life = computer ? AtLeast(260) : AtMost(215)}};
        scenario.saveAt = Seconds(6);
        Run(scenario);
    }
}

// Two ghasts sent to one point at once: the first takes the nearer corpse, and the second, finding
// it taken by a caster of its side, the farther one; both feed.
TEST_F(FeastScenarioTest, TwoGhastsSentToOnePointFeedOnTwoCorpses) {
    const Scenario scenario{
        .name = "two feeding ghasts and two corpses",
        .units = {{.name = "first ghast", .type = "hgsf", .at = {0, 0}, .life = 250},
                  {.name = "second ghast", .type = "hgsf", .at = {0, 80}, .life = 250},
                  {.name = "warrior", .type = "kwar", .at = {260, 80}},
                  {.name = "near meal", .type = "kspr", .owner = 1, .at = {200, 0}, .life = 1},
                  {.name = "far meal", .type = "kspr", .owner = 1, .at = {320, 0}, .life = 1}},
        .commands = {{.step = Seconds(0.5),
                      .select = {"warrior"},
                      .order = AttackAbility::kOrderAttack,
                      .target = "near meal"},
                     {.step = Seconds(2),
                      .select = {"warrior"},
                      .order = AttackAbility::kOrderAttack,
                      .target = "far meal"},
                     {.step = Seconds(4),
                      .select = {"first ghast", "second ghast"},
                      .order = AbilityAcan::kOrderId,
                      .point = Point{200, 0}}},
        .expectations = {{.step = Seconds(3.5), .unit = "near meal", .alive = false},
                         {.step = Seconds(3.5), .unit = "far meal", .alive = false},
                         {.step = Seconds(8), .unit = "first ghast", .lifeRate = AtLeast(14.9)},
                         {.step = Seconds(8), .unit = "second ghast", .lifeRate = AtLeast(14.9)},
                         {.step = Seconds(22), .unit = "near meal", .present = false},
                         {.step = Seconds(22), .unit = "far meal", .present = false}},
        .steps = Seconds(22),
        .saveAt = Seconds(9),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
