// The Reaver's fury in a game, with commands sent through the session as the command card's
// buttons and the aiming cursor send them, through a save taken within the change.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/abilities/ability_aemb_mana_burning_beam.h"
#include "sim/abilities/classes/forms/ability_aeme_timed_form.h"

namespace tessera {
namespace {

using namespace scenario;

using TimedFormScenarioTest = testing::ScenarioTest;

// The Reaver flies into a fury: a second later he is the furious form with its buff and 200 more
// life (550 to 750), and his ember drain, refused in his calm form, burns the enemy dryad's mana; 15 seconds
// on he is calm again. His mana keeps its share of each form's pool. A Reaver made furious is
// furious at once.
TEST_F(TimedFormScenarioTest, TheReaversFuryGivesLifeAndTheDrainForItsTimeAndOneMadeFuriousIsFuriousAtOnce) {
    const Scenario scenario{
        .name = "a reaver's fury",
        .units = {{.name = "reaver", .type = "rrvr", .at = {0, 0}},
                  {.name = "furious", .type = "rrvx", .at = {0, 900}},
                  {.name = "dryad", .type = "sdry", .owner = 1, .at = {500, 0}}},
        .commands =
            {{.step = Seconds(0.5), .select = {"reaver"}, .order = AbilityAEmb::kOrderId, .target = "dryad"},
             {.step = Seconds(1), .select = {"reaver"}, .order = AbilityAEme::kOrderId},
             {.step = Seconds(3), .select = {"reaver"}, .order = AbilityAEmb::kOrderId, .target = "dryad"}},
        .expectations =
            {{.step = Seconds(1), .unit = "furious", .carries = {"BEme"}, .type = "rrvx"},
             {.step = Seconds(1), .unit = "dryad", .mana = AtLeast(150)},
             {.step = Seconds(1.5), .unit = "reaver", .lacks = {"BEme"}, .type = "rrvr"},
             {.step = Seconds(2.5),
              .unit = "reaver",
              .life = AtLeast(650),
              .carries = {"BEme"},
              .type = "rrvx"},
             {.step = Seconds(6), .unit = "dryad", .mana = AtMost(145)},
             // 125 of 150 after the fury's cost: the same share of the furious form's 100.
             {.step = Seconds(2.5), .unit = "reaver", .mana = Exactly(83.333f, 0.01f)},
             {.step = Seconds(19), .unit = "reaver", .life = AtMost(550), .lacks = {"BEme"}, .type = "rrvr"},
             // Less the drain's 40, and back to the calm form's pool with the share kept.
             {.step = Seconds(19), .unit = "reaver", .mana = Exactly(65, 0.01f)}},
        .steps = Seconds(19),
        .saveAt = Seconds(1.5),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
