// The last dispels and the second pact in a game, each through a save: the Envoy's unweaving
// strips a foe of its blessing by itself once its autocast is on, a sprite walks up to a point and
// bursts there, the wand of unbinding strikes the summons around a point from its slot, and the
// Bone Colossus eats a skeleton of his side unless his life is full.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/areas/ability_adis_dispel.h"
#include "sim/abilities/classes/attack_modifiers/ability_ainf_fighting_bonus_spell.h"
#include "sim/abilities/classes/items/item_use.h"
#include "sim/abilities/classes/sacrifice/ability_audr_sacrifice.h"

namespace tessera {
namespace {

using namespace scenario;

using LastDispelsScenarioTest = testing::ScenarioTest;

// The Warden blesses a swordsman who then goes over to the foe: with the Envoy's autocast off the
// blessing stays, once it is on the Envoy takes it off by himself for his 50 mana.
TEST_F(LastDispelsScenarioTest, TheUnweavingStripsABlessedFoeByItselfOnceItsAutocastIsOn) {
    const Scenario scenario{
        .name = "the Envoy unweaves a blessed foe by himself",
        .units = {{.name = "warden", .type = "Kpal", .at = {-300, 300}},
                  {.name = "envoy", .type = "kenv", .at = {0, 0}},
                  {.name = "foe", .type = "kspr", .at = {300, 0}}},
        .commands = {{.step = Seconds(0.2),
                      .select = {"warden"},
                      .order = AbilityAinf::kCastOrderId,
                      .target = "foe"},
                     {.step = Seconds(4),
                      .select = {"envoy"},
                      .order = AbilityAadm::kAutocastOnOrderId,
                      .flags = command_flags::kWholeSelection | command_flags::kOutsideQueue}},
        .handovers = {{.step = Seconds(1.2), .unit = "foe", .owner = 1}},
        .expectations = {{.step = Seconds(3.9), .unit = "foe", .carries = {"Binf"}, .owner = 1},
                         {.step = Seconds(3.9), .unit = "envoy", .mana = Exactly(200)},
                         {.step = Seconds(7), .unit = "foe", .lacks = {"Binf"}},
                         {.step = Seconds(7), .unit = "envoy", .mana = Between(150, 152)}},
        .steps = Seconds(7.5),
        .saveAt = Seconds(4.5),
    };
    Run(scenario);
}

// Sent at a foe's skeleton 800 away, the sprite walks within 100 of it and bursts: the skeleton
// (a summons, 350 life) takes 150, the foe's swordsman beside it nothing, and the sprite falls.
// Saved while it walks.
TEST_F(LastDispelsScenarioTest, TheSpriteWalksUpToThePointAndBurstsThere) {
    const Scenario scenario{
        .name = "a sprite bursts by a foe's skeleton",
        .units = {{.name = "sprite", .type = "ewsp", .at = {0, 0}},
                  {.name = "skeleton", .type = "nske", .owner = 1, .at = {800, 0}},
                  {.name = "swordsman", .type = "kspr", .owner = 1, .at = {800, 120}}},
        .commands = {{.step = Seconds(0.5),
                      .select = {"sprite"},
                      .order = AbilityAdtn::kOrderId,
                      .point = Point{800, 0}}},
        .expectations = {{.step = Seconds(1.5), .unit = "sprite", .alive = true},
                         {.step = Seconds(1.5), .unit = "skeleton", .life = Exactly(350)},
                         {.step = Seconds(5), .unit = "sprite", .alive = false},
                         {.step = Seconds(5), .unit = "skeleton", .life = Between(199, 201)},
                         {.step = Seconds(5), .unit = "swordsman", .life = Exactly(100)}},
        .steps = Seconds(5.5),
        .saveAt = Seconds(1.5),
    };
    Run(scenario);
}

// The Warden points the wand from its slot at a foe's skeleton 650 away: it takes 150 at once, and
// the foe's swordsman beside it nothing.
TEST_F(LastDispelsScenarioTest, TheWandOfUnbindingStrikesTheSummonedFoesAroundItsPoint) {
    const Scenario scenario{
        .name = "the Warden points the wand of unbinding",
        .units = {{.name = "warden", .type = "Kpal", .at = {0, 0}, .items = {"iwub"}},
                  {.name = "foe", .type = "nske", .owner = 1, .at = {650, 0}},
                  {.name = "swordsman", .type = "kspr", .owner = 1, .at = {650, 120}}},
        .commands =
            {{.step = Seconds(1), .select = {"warden"}, .order = kItemUseFirstOrder, .point = Point{650, 0}}},
        .expectations = {{.step = Seconds(0.9), .unit = "foe", .life = Exactly(350)},
                         {.step = Seconds(2.5), .unit = "foe", .life = Between(199, 201)},
                         {.step = Seconds(2.5), .unit = "swordsman", .life = Exactly(100)}},
        .steps = Seconds(3),
        .saveAt = Seconds(0.5),
    };
    Run(scenario);
}

// A hurt Colossus (200 of 650) eats a skeleton of his (350 life) and has 550; one at his full
// life is refused, and his skeleton stands.
TEST_F(LastDispelsScenarioTest, TheBoneFeastGivesTheSkeletonsLifeToAHurtColossusOnly) {
    const Scenario scenario{
        .name = "two Bone Colossi feast on skeletons",
        .units = {{.name = "hurt", .type = "hbox", .at = {0, 0}, .life = 200},
                  {.name = "meal", .type = "uske", .at = {200, 0}},
                  {.name = "whole", .type = "hbox", .at = {0, 800}},
                  {.name = "spared", .type = "uske", .at = {200, 800}}},
        .commands =
            {{.step = Seconds(1), .select = {"hurt"}, .order = AbilityAUdp::kOrderId, .target = "meal"},
             {.step = Seconds(1), .select = {"whole"}, .order = AbilityAUdp::kOrderId, .target = "spared"}},
        .expectations = {{.step = Seconds(0.9), .unit = "meal", .alive = true},
                         {.step = Seconds(3), .unit = "meal", .alive = false},
                         {.step = Seconds(3), .unit = "hurt", .life = Between(549, 556)},
                         {.step = Seconds(3), .unit = "spared", .alive = true, .life = Exactly(350)},
                         {.step = Seconds(3), .unit = "whole", .life = Exactly(650)}},
        .steps = Seconds(3.5),
        .saveAt = Seconds(2),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
