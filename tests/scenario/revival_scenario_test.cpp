// Death and revival in a game, as the program plays it: a fallen unit's corpse lies on the ground
// and decays, and the ghast's raise turns it into skeleton warriors of his own; a hero with the
// Ankh of Return rises where he fell a few seconds after his death, with what he carried. Each
// goes through a save taken while the dead lie or the raised stand.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/raise/ability_arai_raise_skeletons.h"

namespace tessera {
namespace {

using namespace scenario;

using RevivalScenarioTest = testing::ScenarioTest;

constexpr Step kProbe = 0;

// Three warriors cut a bonewalker down; its corpse lies and starts to decay, then the ghast
// raises two skeletons from it, and the corpse is gone.
TEST_F(RevivalScenarioTest, ACorpseLiesDecayingUntilTheGhastRaisesSkeletonsFromIt) {
    const std::vector<std::string> warriors = {"warrior 0", "warrior 1", "warrior 2",
                                               "warrior 3", "warrior 4", "warrior 5"};
    const Scenario scenario{
        .name = "warriors fell a bonewalker and the ghast raises its corpse",
        .units = {{.name = "warrior 0", .type = "kwar", .at = {-100, 60}},
                  {.name = "warrior 1", .type = "kwar", .at = {-100, 0}},
                  {.name = "warrior 2", .type = "kwar", .at = {-100, -60}},
                  {.name = "warrior 3", .type = "kwar", .at = {100, 60}},
                  {.name = "warrior 4", .type = "kwar", .at = {100, 0}},
                  {.name = "warrior 5", .type = "kwar", .at = {100, -60}},
                  {.name = "ghast", .type = "hgst", .at = {-400, 0}},
                  {.name = "bones", .type = "hbon", .owner = 1, .at = {0, 0}}},
        .made = {{.name = "skeleton", .type = "uske"}},
        .commands = {{.step = Seconds(0.5),
                      .select = warriors,
                      .order = AttackAbility::kOrderAttack,
                      .target = "bones"},
                     {.step = Seconds(kProbe + 20),
                      .select = {"ghast"},
                      .order = AbilityArai::kCastOrderId,
                      .target = "bones"}},
        .expectations = {{.step = Seconds(9), .unit = "bones", .alive = true},
                         {.step = Seconds(19), .unit = "bones", .alive = false},
                         {.step = Seconds(19), .live = LiveAgents{"Brai", Exactly(0)}},
                         {.step = Seconds(26), .live = LiveAgents{"Brai", Exactly(2)}},
                         {.step = Seconds(26), .unit = "skeleton", .alive = true, .carries = {"Brai"}}},
        .steps = Seconds(28),
        .saveAt = Seconds(19),
    };
    Run(scenario);
}

// Six warriors of the other side cut the Warden down; four seconds later he rises where he fell,
// with his blade and without the ankh, which went with its one charge.
TEST_F(RevivalScenarioTest, AHeroWithTheAnkhRisesWhereHeFellWithHisItems) {
    Scenario scenario{
        .name = "the Warden falls and rises by the ankh",
        .units = {{.name = "warden", .type = "Kpal", .at = {0, 0}, .items = {"iank", "iswd"}}},
        .expectations = {{.step = Seconds(15), .unit = "warden", .alive = true, .carries = {"Airb", "Aisw"}},
                         {.step = Seconds(18), .unit = "warden", .alive = false},
                         {.step = Seconds(18), .live = LiveAgents{"XOre", Exactly(1)}},
                         {.step = Seconds(21),
                          .unit = "warden",
                          .alive = true,
                          .life = AtLeast(1000),
                          .carries = {"Aisw"},
                          .lacks = {"Airb"}},
                         {.step = Seconds(21), .live = LiveAgents{"XOre", Exactly(0)}}},
        .steps = Seconds(22),
        .saveAt = Seconds(18),
    };
    for (int n = 0; n < 10; ++n) {
        scenario.units.push_back({.name = "foe " + std::to_string(n),
                                  .type = "kwar",
                                  .owner = 1,
                                  .at = {n < 5 ? Real(-150) : Real(150), Real(60 * (n % 5) - 120)}});
    }
    Run(scenario);
}

}  // namespace
}  // namespace tessera
