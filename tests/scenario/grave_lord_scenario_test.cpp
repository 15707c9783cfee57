// The Grave Lord's spells in a game, cast from the command card: his whirl strikes the foe beside
// him for 10 five times a second for 2 seconds, while his own blows strike nothing; his dark pact
// spends a Skeleton Warrior of his own for half a mana point per point of its life. Both play
// through a save taken while the whirl turns.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/abilities/classes/areas/ability_aoww_spin.h"
#include "sim/abilities/classes/areas/ability_audd_decaying_ground.h"
#include "sim/abilities/classes/sacrifice/ability_audr_sacrifice.h"

namespace tessera {
namespace {

using namespace scenario;

using GraveLordScenarioTest = testing::ScenarioTest;

TEST_F(GraveLordScenarioTest, TheWhirlStrikesTheFoeBesideHimAndThePactRefillsHisMana) {
    const Scenario scenario{
        .name = "the Grave Lord whirls beside a footman, then spends a Skeleton Warrior",
        .units = {{.name = "lord", .type = "Hgrl", .at = {0, 0}},
                  {.name = "bone", .type = "uske", .at = {-1200, 0}},
                  {.name = "foe", .type = "kfot", .owner = 1, .at = {120, 0}}},
        .commands =
            {{.step = Seconds(1), .select = {"lord"}, .order = AbilityAOww::kOrderId},
             {.step = Seconds(4), .select = {"lord"}, .order = AbilityAUdr::kOrderId, .target = "bone"}},
        // One blow of the Grave Lord (some 45) lands before the whirl; the ten strikes of 10 come
        // in its 2 seconds, and no blow of his counts meanwhile.
        .expectations = {{.step = Seconds(1.3), .unit = "foe", .life = Between(400, 410)},
                         {.step = Seconds(2), .unit = "foe", .life = Between(351, 399), .carries = {"BOww"}},
                         {.step = Seconds(3.3), .unit = "foe", .life = Between(300, 310), .lacks = {"BOww"}},
                         {.step = Seconds(3.9), .unit = "lord", .mana = Between(400, 450)},
                         {.step = Seconds(3.9), .unit = "bone", .alive = true},
                         {.step = Seconds(7), .unit = "bone", .alive = false},
                         {.step = Seconds(7), .unit = "lord", .mana = Between(539.9, 540)}},
        .steps = Seconds(8),
        .saveAt = Seconds(2),
    };
    Run(scenario);
}

// The decaying ground under a foe's sentry ward (50 life) takes a twentieth of it (2.5) each second
// while the Grave Lord channels; a move order ends the channel, the field and the decay at once.
TEST_F(GraveLordScenarioTest, DecayingGroundRotsAFoeUntilAMoveOrderEndsTheChannel) {
    const Scenario scenario{
        .name = "the Grave Lord's decaying ground under a foe's ward, then he walks off",
        .units = {{.name = "lord", .type = "Hgrl", .at = {0, 0}},
                  {.name = "ward", .type = "nswd", .owner = 1, .at = {650, 0}}},
        .commands =
            {{.step = Seconds(1), .select = {"lord"}, .order = AbilityAUdd::kOrderId, .point = Point{650, 0}},
             {.step = Seconds(4.5), .select = {"lord"}, .order = move_plan::kMove, .point = Point{-600, 0}}},
        .expectations = {{.step = Seconds(2),
                          .unit = "ward",
                          .carries = {"BUdd"},
                          .live = LiveAgents{"XUdd", Exactly(1)}},
                         {.step = Seconds(2), .unit = "lord", .order = AbilityAUdd::kOrderId},
                         {.step = Seconds(4.4), .unit = "ward", .life = Between(39.9, 42.6)},
                         {.step = Seconds(4.7),
                          .unit = "ward",
                          .lacks = {"BUdd"},
                          .live = LiveAgents{"XUdd", Exactly(0)}},
                         {.step = Seconds(7), .unit = "ward", .life = Between(39.9, 42.6)}},
        .steps = Seconds(8),
        .saveAt = Seconds(3),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
