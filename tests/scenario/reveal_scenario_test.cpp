// The great hall's watchfire in a game: a hidden cottage of the foe near its point is detected by
// the hall's player while the fire burns, and by nobody else, so the siege engine sent at it hits
// it then; once the fire is out nobody detects the cottage. Saved while the fire burns.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/reveal/ability_adta_reveal_area.h"

namespace tessera {
namespace {

using namespace scenario;

using RevealScenarioTest = testing::ScenarioTest;

TEST_F(RevealScenarioTest, TheWatchfireLetsItsSideSeeAndHitAHiddenCottageWhileItBurns) {
    const Scenario scenario{
        .name = "the hall's watchfire shows a hidden cottage",
        .units = {{.name = "hall", .type = "khal", .at = {-1400, 0}},
                  {.name = "engine", .type = "ksge", .at = {0, 0}},
                  {.name = "cottage",
                   .type = "kcot",
                   .owner = 1,
                   .at = {700, 0},
                   .classes = {"Binv"},
                   .classBuffSeconds = 60}},
        .commands = {{.step = Seconds(0.5),
                      .select = {"hall"},
                      .order = AbilityAdta::kOrderId,
                      .point = Point{650, 0}},
                     {.step = Seconds(1),
                      .select = {"engine"},
                      .order = AttackAbility::kOrderAttack,
                      .target = "cottage"}},
        .expectations = {{.step = Seconds(0.4), .unit = "cottage", .undetectedFor = {0, 2}},
                         {.step = Seconds(2),
                          .unit = "cottage",
                          .detectedFor = {0},
                          .undetectedFor = {2},
                          .live = LiveAgents{.code = "Xbdt", .count = Exactly(1)}},
                         {.step = Seconds(8), .unit = "cottage", .life = AtMost(1190), .detectedFor = {0}},
                         {.step = Seconds(10),
                          .unit = "cottage",
                          .undetectedFor = {0, 2},
                          .live = LiveAgents{.code = "Xbdt", .count = Exactly(0)}}},
        .steps = Seconds(10),
        .saveAt = Seconds(4),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
