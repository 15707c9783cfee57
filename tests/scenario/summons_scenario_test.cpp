// The Smith's summons in a game, given here to a Warden of the scenario field and cast through the
// session on a point, as a click on the ground with the aiming cursor sends them: the golem strikes
// and stuns the foes around it, the pack comes down and the swarm channels its crawlers; each goes
// through a save taken while its summons live.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/summons/ability_ahwe_ward_in_front.h"
#include "sim/abilities/classes/summons/ability_andp_delayed_unit_drop.h"
#include "sim/abilities/classes/summons/ability_anin_summon_with_impact.h"
#include "sim/abilities/classes/summons/ability_anrc_channelled_summoning.h"

namespace tessera {
namespace {

using namespace scenario;

using SummonsScenarioTest = testing::ScenarioTest;

// The golem lands among two foes and a second later strikes them: both are hurt and stunned, the
// hero for his shorter time.
TEST_F(SummonsScenarioTest, TheGolemFallStrikesAndStunsTheFoesAroundItsPoint) {
    const Scenario scenario{
        .name = "the Smith's golem falls among two foes",
        .units = {{.name = "smith", .type = "Kpal", .at = {0, 0}, .abilities = {"Agfl"}},
                  {.name = "foe", .type = "kwar", .owner = 1, .at = {400, 80}},
                  {.name = "foe hero", .type = "Kpal", .owner = 1, .at = {400, -80}}},
        .commands = {{.step = Seconds(1),
                      .select = {"smith"},
                      .order = AbilityANin::kOrderId,
                      .point = Point{400, 0}}},
        .expectations = {{.step = Seconds(1), .unit = "foe", .lacks = {"BPSE"}},
                         {.step = Seconds(3.5), .unit = "foe", .life = AtMost(549), .carries = {"BPSE"}},
                         {.step = Seconds(2.9), .unit = "foe hero", .carries = {"BPSE"}},
                         {.step = Seconds(5), .unit = "foe hero", .lacks = {"BPSE"}},
                         {.step = Seconds(7), .unit = "foe", .lacks = {"BPSE"}}},
        .steps = Seconds(8),
        .saveAt = Seconds(2),
    };
    Run(scenario);
}

// The pack call and the swarm spend the Smith's mana; the swarm holds him in its channel while
// its crawlers come, and lets him go after.
TEST_F(SummonsScenarioTest, ThePackAndTheSwarmComeThroughASaveTakenWhileTheyLand) {
    const Scenario scenario{
        .name = "the Smith calls the pack, then the swarm",
        .units = {{.name = "smith", .type = "Kpal", .at = {0, 0}, .abilities = {"Apck", "Acsw"}}},
        .commands = {{.step = Seconds(1),
                      .select = {"smith"},
                      .order = AbilityANdp::kOrderId,
                      .point = Point{300, 0}},
                     {.step = Seconds(4),
                      .select = {"smith"},
                      .order = AbilityANrc::kOrderId,
                      .point = Point{-300, 0}}},
        .expectations = {{.step = Seconds(5), .unit = "smith", .order = AbilityANrc::kOrderId},
                         {.step = Seconds(9), .unit = "smith", .order = order_ids::kNone}},
        .steps = Seconds(10),
        .saveAt = Seconds(5),
    };
    Run(scenario);
}

// The bandit lord's sentry ward comes by his button's order without a target: it stands under its
// timed life for its minute, through a save, and his mana paid for it.
TEST_F(SummonsScenarioTest, TheBanditLordsSentryWardStandsThroughASave) {
    const Scenario scenario{
        .name = "the bandit lord sets a sentry ward",
        .units = {{.name = "lord", .type = "nbdl", .at = {0, 0}}},
        .made = {{.name = "ward", .type = "nswd"}},
        .commands = {{.step = Seconds(1), .select = {"lord"}, .order = AbilityAHwe::kOrderId}},
        .expectations =
            {{.step = Seconds(4), .unit = "ward", .alive = true, .carries = {"BHwe"}, .lacks = {"BEst"}},
             {.step = Seconds(4), .unit = "lord", .mana = Between(174, 176)}},
        .steps = Seconds(5),
        .saveAt = Seconds(3),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
