// The demo map's lost patrol: a footman of the map's rescuable player, which the map's script opens
// to the users' players. It waits, at peace with everyone, until a unit of such a player comes
// near; then its rescue trigger goes and it joins the rescuer's player. The game is saved while
// the rescuer walks, so the loaded game's trigger must still be listening.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/abilities/move_plans.h"

namespace tessera {
namespace {

using namespace scenario;

constexpr const char* kDigestVariable = "TESSERA_RESCUE_DIGEST";
constexpr std::int32_t kRescuablePlayer = 2;
// Where the patrol waits: the south-east corner of the north host's plateau.
constexpr Point kPatrolAt{2752, 832};

using DemoMapRescueScenarioTest = testing::DemoMapScenarioTest;

// A footman walks up to the patrol, which joins his side when he comes near; a save on the way.
Scenario WalkUpToThePatrol() {
    return Scenario{
        .name = "a footman walks up to the lost patrol",
        .units = {{.name = "rescuer", .type = "kfot", .at = {kPatrolAt.x - 1200, kPatrolAt.y}}},
        .made = {{.name = "patrol", .type = "kfot", .owner = kRescuablePlayer}},
        .commands = {{.step = Seconds(1),
                      .select = {"rescuer"},
                      .order = move_plan::kMove,
                      .point = Point{kPatrolAt.x - 200, kPatrolAt.y}}},
        .expectations =
            {
                // Nobody near: it waits, and nobody fights it.
                {.step = Seconds(0.5), .unit = "patrol", .carries = {"Arsc"}, .owner = kRescuablePlayer},
                {.step = Seconds(2.5),
                 .unit = "patrol",
                 .alive = true,
                 .position = Near(kPatrolAt.x, kPatrolAt.y, 64),
                 .carries = {"Arsc"},
                 .owner = kRescuablePlayer},
                // The rescuer is within reach by now: the patrol is his player's, the trigger gone.
                {.step = Seconds(7), .unit = "patrol", .alive = true, .lacks = {"Arsc"}, .owner = 0},
                {.step = Seconds(7),
                 .unit = "rescuer",
                 .position = Near(kPatrolAt.x - 200, kPatrolAt.y, 100)},
            },
        .steps = Seconds(8),
        .saveAt = Seconds(2),
        .compareEvery = Seconds(1),
    };
}

TEST_F(DemoMapRescueScenarioTest, TheLostPatrolWaitsUntilAFootmanComesNearAndThenJoinsHisSide) {
    RunOnDemoMap(WalkUpToThePatrol());
}

TEST_F(DemoMapRescueScenarioTest, TheSameRescueHappensAlikeInASecondGameAndASecondProcess) {
    Scenario rescue = WalkUpToThePatrol();
    rescue.saveAt = 0;
    ExpectAlikeInASecondGameAndProcess(rescue, "DemoMapRescueScenarioTest.TheSameRescue*", kDigestVariable);
}

}  // namespace
}  // namespace tessera
