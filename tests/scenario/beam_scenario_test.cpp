// The beams in a game: the Smith's ember drain cast through the session at an enemy hero, as a
// click on the unit with the aiming cursor sends it, through a save taken while the beam is drawn.

#include <gtest/gtest.h>

#include "scenario_event_kinds.h"
#include "scenario_fixture.h"

#include "sim/abilities/classes/abilities/ability_aemb_mana_burning_beam.h"

namespace tessera {
namespace {

using namespace scenario;

using BeamScenarioTest = testing::ScenarioTest;

// The beam reaches the enemy Warden, burns 60 of his mana a moment later and deals as much; it is
// drawn for a second and then goes, in the loaded game as in the one that went on (the save falls
// after the beam starts and before it burns). The burned amount is told to the view once.
TEST_F(BeamScenarioTest, TheEmberDrainBurnsTheEnemysManaAndDealsAsMuch) {
    const Scenario scenario{
        .name = "the Smith drains an enemy Warden",
        .units = {{.name = "smith", .type = "Fsmt", .at = {0, 0}},
                  {.name = "warden", .type = "Kpal", .owner = 1, .at = {400, 0}}},
        .commands =
            {{.step = Seconds(1), .select = {"smith"}, .order = AbilityAEmb::kOrderId, .target = "warden"}},
        .expectations = {{.step = Seconds(1.2),
                          .unit = "warden",
                          .life = AtLeast(1124),
                          .mana = Exactly(555),
                          .live = LiveAgents{"MEmb", Exactly(1)}},
                         {.step = Seconds(1.5),
                          .unit = "warden",
                          // A hero takes part of a spell's damage.
                          .life = AtMost(1085),
                          .mana = Between(494, 497),
                          // The amount it took rises over him as floating text.
                          .events = EventCount{EventOf<ManaBurnTextShown>(), Seconds(1.2), Exactly(1)},
                          .live = LiveAgents{"MEmb", Exactly(1)}},
                         {.step = Seconds(2.5),
                          .unit = "warden",
                          .mana = Between(494, 500),
                          .live = LiveAgents{"MEmb", Exactly(0)}}},
        .steps = Seconds(3),
        .saveAt = Seconds(1.25),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
