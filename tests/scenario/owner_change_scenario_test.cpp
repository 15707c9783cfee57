// A unit that changes hands in a game: the Marshal's binding hands player 1's wolf to his player,
// and the warding aura and the keen sight the wolf carries go on working, now for its new side.
// The game is saved while the wolf is held, so the change happens in the loaded game as well.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/owner/ability_ansl_capture_spell.h"

namespace tessera {
namespace {

using namespace scenario;

using OwnerChangeScenarioTest = testing::ScenarioTest;

// The cottage of a third player is hidden by its buff, so only a detector shows it; it stands
// where the wolf's sight reaches all along and beyond where the Marshal or the wolf would go for
// it. The wolf chases the Marshal before it is bound.
TEST_F(OwnerChangeScenarioTest, ABoundWolfsAuraAndDetectorWorkForItsNewPlayer) {
    const Scenario scenario{
        .name = "a wolf with an aura and keen sight is bound and changes hands",
        .units = {{.name = "marshal", .type = "Kmar", .at = {0, 0}},
                  {.name = "wolf", .type = "nwlf", .owner = 1, .at = {0, 350}, .abilities = {"Awda", "Aksi"}},
                  {.name = "cottage",
                   .type = "kcot",
                   .owner = 2,
                   .at = {700, 0},
                   .classes = {"Binv"},
                   .classBuffSeconds = 60}},
        .commands =
            {{.step = Seconds(1), .select = {"marshal"}, .order = AbilityANsl::kOrderId, .target = "wolf"}},
        .expectations = {{.step = Seconds(0.9), .unit = "wolf", .carries = {"BHad"}},
                         {.step = Seconds(0.9), .unit = "marshal", .lacks = {"BHad"}},
                         {.step = Seconds(0.9), .unit = "cottage", .detectedFor = {1}, .undetectedFor = {0}},
                         {.step = Seconds(7), .unit = "wolf", .carries = {"BHad"}, .owner = 0},
                         {.step = Seconds(7), .unit = "marshal", .carries = {"BHad"}},
                         {.step = Seconds(7), .unit = "cottage", .detectedFor = {0}, .undetectedFor = {1}},
                         {.step = Seconds(11), .unit = "marshal", .carries = {"BHad"}},
                         {.step = Seconds(11), .unit = "cottage", .detectedFor = {0}, .undetectedFor = {1}}},
        .steps = Seconds(12),
        .saveAt = Seconds(2.5),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
