// Spell shields and the stone draught in a game, cast through the session as the command card's
// buttons and the aiming cursor send them, each through a save taken while it lasts.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/items/item_use.h"
#include "sim/abilities/classes/passives/ability_aams_spell_shield_spell.h"

namespace tessera {
namespace {

using namespace scenario;

using SpellShieldScenarioTest = testing::ScenarioTest;

// The dryad wards a footman: he carries the shield for its 20 seconds and then no more.
TEST_F(SpellShieldScenarioTest, TheDryadsWardKeepsAFootmanShieldedForItsTime) {
    const Scenario scenario{
        .name = "the dryad wards a footman",
        .units = {{.name = "dryad", .type = "sdry", .at = {0, 0}},
                  {.name = "footman", .type = "kfot", .at = {200, 0}}},
        .commands =
            {{.step = Seconds(1), .select = {"dryad"}, .order = AbilityAams::kOrderId, .target = "footman"}},
        .expectations = {{.step = Seconds(1), .unit = "footman", .lacks = {"Bams"}},
                         {.step = Seconds(3), .unit = "footman", .carries = {"Bams"}},
                         {.step = Seconds(20), .unit = "footman", .carries = {"Bams"}},
                         {.step = Seconds(24), .unit = "footman", .lacks = {"Bams"}}},
        .steps = Seconds(24),
        .saveAt = Seconds(5),
    };
    Run(scenario);
}

// The Warden drinks the stone draught from his first slot: invulnerable for 5 seconds, and the
// draught is gone.
TEST_F(SpellShieldScenarioTest, TheStoneDraughtMakesItsDrinkerInvulnerableForAWhile) {
    const Scenario scenario{
        .name = "the Warden drinks the stone draught",
        .units = {{.name = "warden", .type = "Kpal", .at = {0, 0}, .items = {"isto"}}},
        .commands = {{.step = Seconds(1), .select = {"warden"}, .order = kItemUseFirstOrder}},
        .expectations = {{.step = Seconds(1), .unit = "warden", .lacks = {"Bvul"}},
                         {.step = Seconds(2), .unit = "warden", .carries = {"Bvul"}},
                         {.step = Seconds(8), .unit = "warden", .lacks = {"Bvul", "Aipn"}}},
        .steps = Seconds(8),
        .saveAt = Seconds(3),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
