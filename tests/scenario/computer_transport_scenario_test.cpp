// A computer player's transport: on the computer field the west player's Supply Wagon takes a
// footman in and is then handed to the east seat's computer. Its computer player asks it for a
// job: with a passenger and nowhere it was asked to take him, it puts him down where it stands,
// and once empty it drives home to its player's hall. The game saved on the way goes on alike
// after the load.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/abilities/ability_aloa_load_cargo.h"

namespace tessera {
namespace {

using namespace scenario;

constexpr const char* kComputerField = "maps\\computer.tmap";
constexpr std::int32_t kComputer = 1;
constexpr const char* kRiding = "Acrg";
// The middle of the computer's hall (cell 26, 16 of the field).
constexpr Real kHallX = 1344;
constexpr Real kHallY = 64;

class ComputerTransportScenarioTest : public testing::ScenarioTest {};

TEST_F(ComputerTransportScenarioTest, AHandedOverWagonPutsItsPassengerDownWhereItStandsAndDrivesHome) {
    const Scenario scenario{
        .name = "a computer's wagon puts its footman down and drives home",
        .mapSeats = true,
        .units = {{.name = "wagon", .type = "kwgn", .at = {-300, 1400}},
                  {.name = "footman", .type = "kfot", .at = {-450, 1400}}},
        .commands = {{.step = Seconds(0.5),
                      .select = {"footman"},
                      .order = AbilityAloa::kDefaultTargetOrder,
                      .target = "wagon"}},
        .handovers = {{.step = Seconds(5), .unit = "wagon", .owner = kComputer}},
        .expectations =
            {{.step = Seconds(4.5), .unit = "footman", .carries = {kRiding}},
             {.step = Seconds(8), .unit = "footman", .position = Near(-300, 1400, 250), .lacks = {kRiding}},
             {.step = Seconds(30), .unit = "wagon", .position = Near(kHallX, kHallY, 500)}},
        .steps = Seconds(30),
        .saveAt = Seconds(6),
    };
    RunScenario(scenario, kComputerField, folder_.path());
}

}  // namespace
}  // namespace tessera
