// The smouldering areas in a game, each through a save taken while it burns: the Ember Adept's
// veil switched on and off through the session, his smoulder cast at a foe, the Ember Golem's
// forge heat and the ember charm of a hero. A unit an area hurt carries the area's marker for the
// rest of that interval, so the marker shows who was burnt even while the units fight.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/auras/ability_alsh_area_damage_spell.h"
#include "sim/abilities/classes/drain_areas/ability_aeim_draining_toggle.h"

namespace tessera {
namespace {

using namespace scenario;

using DrainingAreaScenarioTest = testing::ScenarioTest;

// Switched on at 0.5 s for 20 mana, the veil burns the foe beside the adept every second (its
// ticks fall at 1.5, 2.5, ...), not his friend, while his mana runs down by 5 a second; switched
// off at 4 s, the drain stops and nobody is burnt any more.
TEST_F(DrainingAreaScenarioTest, TheEmberVeilBurnsFoesAndDrainsTheAdeptUntilItIsSwitchedOff) {
    const Scenario scenario{
        .name = "the ember veil on and off",
        .units = {{.name = "adept", .type = "kemb", .at = {0, 0}},
                  {.name = "friend", .type = "kspr", .at = {150, 0}},
                  {.name = "foe", .type = "kspr", .owner = 1, .at = {0, 150}}},
        .commands = {{.step = Seconds(0.5), .select = {"adept"}, .order = AbilityAEim::kOnOrderId},
                     {.step = Seconds(4), .select = {"adept"}, .order = AbilityAEim::kOffOrderId}},
        .expectations =
            {{.step = Seconds(1), .unit = "adept", .carries = {"BEim"}},
             {.step = Seconds(3), .unit = "adept", .mana = Between(266, 270), .manaRate = AtMost(-4.9)},
             {.step = Seconds(3), .unit = "foe", .carries = {"BEia"}},
             {.step = Seconds(3), .unit = "friend", .lacks = {"BEia"}},
             {.step = Seconds(4.5), .unit = "adept", .manaRate = AtLeast(0), .lacks = {"BEim"}},
             {.step = Seconds(6), .unit = "adept", .mana = Between(262, 264)},
             {.step = Seconds(6), .unit = "foe", .lacks = {"BEia"}}},
        .steps = Seconds(6),
        .saveAt = Seconds(2),
    };
    Run(scenario);
}

// The smoulder refuses a flyer (no cooldown follows), then burns a foe 400 away: for 10 seconds
// every 2 seconds the units within 200 of it take 10, and its neighbour carries the marker of the
// hit.
TEST_F(DrainingAreaScenarioTest, TheSmoulderRefusesAFlyerAndBurnsAroundItsTargetForItsTime) {
    const Scenario scenario{
        .name = "the smoulder on a foe",
        .units = {{.name = "adept", .type = "kemb", .at = {0, 0}},
                  {.name = "flyer", .type = "nshf", .owner = 1, .at = {-400, 0}},
                  {.name = "target", .type = "kspr", .owner = 1, .at = {400, 0}},
                  {.name = "neighbour", .type = "kspr", .owner = 1, .at = {400, 120}}},
        .commands =
            {{.step = Seconds(0.5), .select = {"adept"}, .order = AbilityAlsh::kOrderId, .target = "flyer"},
             {.step = Seconds(1), .select = {"adept"}, .order = AbilityAlsh::kOrderId, .target = "target"}},
        .expectations = {{.step = Seconds(3), .unit = "target", .carries = {"Blsh"}},
                         {.step = Seconds(3), .unit = "flyer", .lacks = {"Blsh"}},
                         {.step = Seconds(3), .unit = "adept", .mana = Between(259, 261)},
                         {.step = Seconds(4), .unit = "neighbour", .carries = {"Blsa"}},
                         {.step = Seconds(9), .unit = "target", .carries = {"Blsh"}},
                         {.step = Seconds(12), .unit = "target", .lacks = {"Blsh"}}},
        .steps = Seconds(12),
        .saveAt = Seconds(3.5),
    };
    Run(scenario);
}

// The Ember Golem's forge heat burns the swordsman who comes to fight it, and a hero's ember charm
// the enemy golem (ticks at 1, 2, ...); the golem fighting a plain hero carries no marker.
TEST_F(DrainingAreaScenarioTest, TheForgeHeatAndTheEmberCharmBurnTheirNeighbours) {
    const Scenario scenario{
        .name = "the forge heat and the ember charm",
        .units = {{.name = "golem", .type = "fegl", .at = {0, 0}},
                  {.name = "golem's foe", .type = "kspr", .owner = 1, .at = {100, 0}},
                  {.name = "charmed", .type = "Kpal", .at = {0, 1200}, .items = {"iemb"}},
                  {.name = "charmed's foe", .type = "fgol", .owner = 1, .at = {100, 1200}},
                  {.name = "plain", .type = "Kpal", .at = {0, -1200}},
                  {.name = "plain's foe", .type = "fgol", .owner = 1, .at = {100, -1200}}},
        .expectations = {{.step = Seconds(1.5), .unit = "golem", .carries = {"BNpi"}},
                         {.step = Seconds(1.5), .unit = "golem's foe", .carries = {"BEia"}},
                         {.step = Seconds(1.5), .unit = "charmed", .carries = {"BIcf"}},
                         {.step = Seconds(1.5), .unit = "charmed's foe", .carries = {"BEia"}},
                         {.step = Seconds(1.5), .unit = "plain's foe", .lacks = {"BEia"}},
                         {.step = Seconds(2.5), .unit = "golem", .carries = {"BNpi"}},
                         {.step = Seconds(2.5), .unit = "golem's foe", .carries = {"BEia"}},
                         {.step = Seconds(2.5), .unit = "charmed's foe", .carries = {"BEia"}}},
        .steps = Seconds(2.5),
        .saveAt = Seconds(1.2),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
