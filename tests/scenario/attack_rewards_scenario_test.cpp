// Hits that earn and slam, in a game: the Bandit's plunder pays his player for a laborer he cuts
// down, and the Siege Golem's ground slam reaches a cottage near him and spares one further off,
// each through a save taken while the fight goes on.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/base/attack_ability.h"

namespace tessera {
namespace {

using namespace scenario;

constexpr OrderId kAttackOrder = AttackAbility::kOrderAttack;

using AttackRewardsScenarioTest = testing::ScenarioTest;

// The laborer's 350 life earn half his 75 gold, 37.5, of which three payouts of 10 reach the
// purse; he is no lumber's worth.
TEST_F(AttackRewardsScenarioTest, TheBanditsPlunderPaysHisPlayerForTheLaborerHeCutsDown) {
    const Scenario scenario{
        .name = "the Bandit plunders a laborer",
        .units = {{.name = "bandit", .type = "nbnd", .at = {0, 0}},
                  {.name = "laborer", .type = "kwkr", .owner = 1, .at = {100, 0}}},
        .resources = {{.player = 0, .gold = 0, .lumber = 0}},
        .commands = {{.step = Seconds(1), .select = {"bandit"}, .order = kAttackOrder, .target = "laborer"}},
        .expectations = {{.step = Seconds(1), .player = 0, .gold = Exactly(0)},
                         {.step = Seconds(40), .unit = "laborer", .alive = false},
                         {.step = Seconds(40), .player = 0, .gold = Exactly(30), .lumber = Exactly(0)}},
        .steps = Seconds(40),
        .saveAt = Seconds(5),
    };
    Run(scenario);
}

// While the golem fights the Warden, the slam strikes what stands within 200 of him (the cottage
// at 160 takes half, 15 a slam) and nothing further (the cottage at 600 keeps its 1,200).
TEST_F(AttackRewardsScenarioTest, TheSiegeGolemsSlamReachesTheNearCottageAndSparesTheFarOne) {
    const Scenario scenario{
        .name = "the Siege Golem slams beside a cottage",
        .units = {{.name = "golem", .type = "fgos", .at = {0, 0}},
                  {.name = "target", .type = "Kpal", .owner = 1, .at = {90, 0}},
                  {.name = "near", .type = "kcot", .owner = 1, .at = {0, 160}},
                  {.name = "far", .type = "kcot", .owner = 1, .at = {0, 600}}},
        .commands = {{.step = Seconds(1), .select = {"golem"}, .order = kAttackOrder, .target = "target"}},
        .expectations = {{.step = Seconds(1), .unit = "golem", .carries = {"Agsl"}},
                         {.step = Seconds(30), .unit = "target", .alive = true},
                         {.step = Seconds(30), .unit = "near", .life = AtMost(1185)},
                         {.step = Seconds(30), .unit = "far", .life = Exactly(1200)}},
        .steps = Seconds(30),
        .saveAt = Seconds(10),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
