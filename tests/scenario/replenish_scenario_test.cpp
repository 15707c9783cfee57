// The Dryad's replenish in a game, through a save: with its autocast on she restores a wounded
// footman of her side by herself, paying two mana a point of life, as far as her mana goes; a
// right click on him with her selected does the same.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/abilities/ability_ambt_mana_transfer.h"

namespace tessera {
namespace {

using namespace scenario;

using ReplenishScenarioTest = testing::ScenarioTest;

constexpr CommandFlags kSwitch = command_flags::kWholeSelection | command_flags::kOutsideQueue;

TEST_F(ReplenishScenarioTest, ReplenishGoesByItselfOnAWoundedFootmanOnceItsAutocastIsOn) {
    const Scenario scenario{
        .name = "the Dryad replenishes a wounded footman by herself",
        .units = {{.name = "dryad", .type = "sdry", .at = {0, 0}},
                  {.name = "footman", .type = "kfot", .at = {0, 200}, .life = 100}},
        .commands = {{.step = Seconds(3),
                      .select = {"dryad"},
                      .order = AbilityAmbt::kAutocastOnOrderId,
                      .flags = kSwitch}},
        .expectations = {{.step = Seconds(3), .unit = "footman", .life = AtMost(110)},
                         {.step = Seconds(3), .unit = "dryad", .mana = AtLeast(195)},
                         {.step = Seconds(8), .unit = "footman", .life = AtLeast(195)},
                         {.step = Seconds(8), .unit = "dryad", .mana = AtMost(10)}},
        .steps = Seconds(10),
        .saveAt = Seconds(5),
    };
    Run(scenario);
}

TEST_F(ReplenishScenarioTest, ARightClickOnAWoundedFootmanReplenishesHim) {
    const Scenario scenario{
        .name = "the Dryad replenishes a footman she is sent to",
        .units = {{.name = "dryad", .type = "sdry", .at = {0, 0}},
                  {.name = "footman", .type = "kfot", .at = {0, 600}, .life = 100}},
        .commands = {{.step = Seconds(1),
                      .select = {"dryad"},
                      .order = AbilityAmbt::kDefaultTargetOrder,
                      .target = "footman"}},
        .expectations = {{.step = Seconds(1), .unit = "footman", .life = AtMost(110)},
                         {.step = Seconds(8), .unit = "footman", .life = AtLeast(195)},
                         {.step = Seconds(8), .unit = "dryad", .mana = AtMost(10)}},
        .steps = Seconds(8),
        .saveAt = Seconds(2),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
