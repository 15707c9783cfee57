// A computer player's unit uses its abilities by itself in a fight: on the computer field the east
// seat's Ember Adept stands guard and the west player's footmen come at it. Struck with three
// of them around it, it switches its Ember Veil on; once they strike no more (they are handed to
// its side), the veil goes out five seconds after the last hit. Struck by one, it keeps the veil off. The
// game saved during the fight goes on alike after the load.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/units/orders/order_id.h"

namespace tessera {
namespace {

using namespace scenario;

constexpr const char* kComputerField = "maps\\computer.tmap";
constexpr std::int32_t kComputer = 1;
constexpr const char* kVeil = "BEim";
constexpr OrderId kMove = 0xD0012;

class ComputerAbilityUseScenarioTest : public testing::ScenarioTest {};

TEST_F(ComputerAbilityUseScenarioTest,
       AnEmberAdeptAmongThreeAttackersVeilsItselfUntilFiveSecondsAfterTheLastHit) {
    const Scenario scenario{
        .name = "a computer's adept veils itself among three footmen",
        .mapSeats = true,
        .units = {{.name = "adept", .type = "kemb", .owner = kComputer, .at = {0, 1400}, .standsGuard = true},
                  {.name = "first", .type = "kfot", .at = {150, 1400}},
                  {.name = "second", .type = "kfot", .at = {120, 1500}},
                  {.name = "third", .type = "kfot", .at = {120, 1300}}},
        .commands = {{.step = Seconds(0.2),
                      .select = {"first", "second", "third"},
                      .order = kMove,
                      .point = Point{0, 1400}}},
        // Handed to the computer, the footmen strike no more: the last hit falls just before 4 s.
        .handovers = {{.step = Seconds(4), .unit = "first", .owner = kComputer},
                      {.step = Seconds(4), .unit = "second", .owner = kComputer},
                      {.step = Seconds(4), .unit = "third", .owner = kComputer}},
        .expectations = {{.step = Seconds(3.5), .unit = "adept", .carries = {kVeil}},
                         {.step = Seconds(7.5), .unit = "adept", .carries = {kVeil}},
                         {.step = Seconds(9.5), .unit = "adept", .lacks = {kVeil}}},
        .steps = Seconds(10),
        .saveAt = Seconds(3),
    };
    RunScenario(scenario, kComputerField, folder_.path());
}

TEST_F(ComputerAbilityUseScenarioTest, AnEmberAdeptStruckByOneFootmanKeepsItsVeilOff) {
    const Scenario scenario{
        .name = "a computer's adept keeps its veil off against one footman",
        .mapSeats = true,
        .units = {{.name = "adept", .type = "kemb", .owner = kComputer, .at = {0, 1400}, .standsGuard = true},
                  {.name = "footman", .type = "kfot", .at = {150, 1400}}},
        .commands = {{.step = Seconds(0.2), .select = {"footman"}, .order = kMove, .point = Point{0, 1400}}},
        .expectations = {{.step = Seconds(3.5), .unit = "adept", .life = Range{0, 449}, .lacks = {kVeil}}},
        .steps = Seconds(4),
    };
    RunScenario(scenario, kComputerField, folder_.path());
}

}  // namespace
}  // namespace tessera
