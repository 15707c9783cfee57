// The raise that returns the dead to their own side, in a game: the bandit lord's spell, sent by
// his button's order without a target, calls his own fallen footmen back whole under their raised
// buff; the Mourner's Scroll, used from its slot, calls the Commander's fallen foes back to their
// side and goes with its one charge. Each goes through a save taken while the raised stand.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/items/item_use.h"
#include "sim/abilities/classes/raise/ability_ahre_hero_raise_dead.h"

namespace tessera {
namespace {

using namespace scenario;

using FallenRiseScenarioTest = testing::ScenarioTest;

// A warrior of the other side cuts down two weak footmen of the lord's; the lord's raise stands
// them up again for him, whole.
TEST_F(FallenRiseScenarioTest, TheBanditLordRaisesHisOwnFallenWhole) {
    const Scenario scenario{
        .name = "the bandit lord raises his fallen footmen",
        .units = {{.name = "lord", .type = "nbdl", .at = {250, 0}},
                  {.name = "footman", .type = "kfot", .at = {-200, 60}, .life = 1},
                  {.name = "second footman", .type = "kfot", .at = {-200, -60}, .life = 1},
                  {.name = "warrior", .type = "kwar", .owner = 1, .at = {-320, 0}}},
        .commands = {{.step = Seconds(8), .select = {"lord"}, .order = AbilityAHre::kOrderId}},
        .expectations = {{.step = Seconds(7), .unit = "footman", .alive = false, .present = true},
                         {.step = Seconds(7), .unit = "second footman", .alive = false, .present = true},
                         {.step = Seconds(10),
                          .unit = "footman",
                          .alive = true,
                          .life = AtLeast(200),
                          .carries = {"BUan"},
                          .owner = 0},
                         {.step = Seconds(10),
                          .unit = "second footman",
                          .alive = true,
                          .life = AtLeast(200),
                          .carries = {"BUan"},
                          .owner = 0},
                         {.step = Seconds(10), .unit = "lord", .mana = Between(124, 127)}},
        .steps = Seconds(11),
        .saveAt = Seconds(9),
    };
    Run(scenario);
}

// The Commander strikes down two weak foes and reads the scroll over them: they stand up for
// their own side, whole, and the scroll is spent.
TEST_F(FallenRiseScenarioTest, TheMournersScrollReturnsTheFallenToTheirSideAndIsSpent) {
    const Scenario scenario{
        .name = "the Commander reads the Mourner's Scroll over two fallen foes",
        .units = {{.name = "commander", .type = "Kcmd", .at = {0, 0}, .items = {"imrn"}},
                  {.name = "foe", .type = "kfot", .owner = 1, .at = {120, 0}, .life = 1},
                  {.name = "second foe", .type = "kfot", .owner = 1, .at = {120, 80}, .life = 1}},
        .commands = {{.step = Seconds(8), .select = {"commander"}, .order = kItemUseFirstOrder}},
        .expectations =
            {{.step = Seconds(7), .unit = "foe", .alive = false, .present = true},
             {.step = Seconds(7), .unit = "commander", .carries = {"Aimr"}},
             {.step = Seconds(10), .unit = "foe", .alive = true, .carries = {"BUan"}, .owner = 1},
             {.step = Seconds(10), .unit = "second foe", .alive = true, .carries = {"BUan"}, .owner = 1},
             {.step = Seconds(10), .unit = "commander", .lacks = {"Aimr"}}},
        .steps = Seconds(11),
        .saveAt = Seconds(9),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
