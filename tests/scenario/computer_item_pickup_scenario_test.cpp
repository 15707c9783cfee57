// A computer player's hero takes the items that come near it: on the computer field the east
// seat's Commander stands guard with an Amulet of Warding lying a step beyond its reach. While its
// computer player lets its units take items, the hero walks over and takes the amulet; with a pack
// full of healing draughts, it leaves its first draught where the amulet lay and takes the amulet
// in that slot. A computer player that keeps its units from items leaves the amulet lying. The
// games saved on the way go on alike after the load.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "scenario_fixture.h"

namespace tessera {
namespace {

using namespace scenario;

constexpr const char* kComputerField = "maps\\computer.tmap";
constexpr std::int32_t kComputer = 1;
// The amulet's armor and a healing draught's use, as the carrier's abilities.
constexpr const char* kAmuletWard = "Aiar";
constexpr const char* kDraught = "Aipt";

class ComputerItemPickupScenarioTest : public testing::ScenarioTest {};

UnitRow Commander(std::vector<const char*> items = {}) {
    return {.name = "commander",
            .type = "Kcmd",
            .owner = kComputer,
            .at = {0, 1400},
            .items = std::move(items),
            .standsGuard = true};
}

// Just past the pick-up distance (150), within the watch's 180.
const GroundItemRow kAmulet{.name = "amulet", .type = "iamu", .at = {170, 1400}};

TEST_F(ComputerItemPickupScenarioTest, AComputersHeroWalksOverToAnItemNearItAndTakesIt) {
    const Scenario scenario{
        .name = "a computer's hero takes the amulet near it",
        .mapSeats = true,
        .seatsTakingItems = {kComputer},
        .units = {Commander()},
        .groundItems = {kAmulet},
        .expectations = {{.step = Seconds(5), .unit = "commander", .carries = {kAmuletWard}}},
        .steps = Seconds(6),
        .saveAt = Seconds(0.5),
    };
    RunScenario(scenario, kComputerField, folder_.path());
}

TEST_F(ComputerItemPickupScenarioTest, AComputersHeroWithAFullPackGivesADraughtForTheDearerAmulet) {
    const Scenario scenario{
        .name = "a computer's hero with a full pack exchanges a draught for the amulet",
        .mapSeats = true,
        .seatsTakingItems = {kComputer},
        .units = {Commander({"ihpt", "ihpt", "ihpt", "ihpt", "ihpt", "ihpt"})},
        .groundItems = {{.name = "amulet", .type = "iamu", .at = {60, 1400}}},
        .expectations = {{.step = Seconds(3), .unit = "commander", .carries = {kAmuletWard, kDraught}}},
        .steps = Seconds(4),
        .saveAt = Seconds(0.2),
    };
    RunScenario(scenario, kComputerField, folder_.path());
}

TEST_F(ComputerItemPickupScenarioTest, AComputerThatKeepsItsUnitsFromItemsLeavesTheAmuletLying) {
    const Scenario scenario{
        .name = "a computer's hero leaves the amulet while its player keeps it from items",
        .mapSeats = true,
        .units = {Commander()},
        .groundItems = {kAmulet},
        .expectations = {{.step = Seconds(5), .unit = "commander", .lacks = {kAmuletWard}}},
        .steps = Seconds(6),
    };
    RunScenario(scenario, kComputerField, folder_.path());
}

}  // namespace
}  // namespace tessera
