// Long queues of move orders (given with the queue key held) through a saved game: saved while
// the walkers are part way down their queues, and part way through a turn of the session, the
// loaded game walks the rest as the game that was not saved did, step for step, and the orders
// given after the load reach both games at the same steps.

#include <gtest/gtest.h>

#include <string>

#include "scenario_fixture.h"

#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/units/orders/order_commands.h"

namespace tessera {
namespace {

using namespace scenario;

constexpr OrderId kMove = move_plan::kMove;

using QueuedMovesScenarioTest = testing::ScenarioTest;

TEST_F(QueuedMovesScenarioTest, AGameSavedPartWayDownLongMoveQueuesPlaysOnAsTheOneNotSaved) {
    // Turns are 100 ms: the saves fall a quarter, a half and three quarters into one, and on the
    // boundary of one. With orders after the load, the loaded game must also go on with the rest
    // of the turn it was saved in, so that its turns end at the same steps and the orders reach
    // it when they reach the game that was not saved. (Saved a quarter or three quarters into a
    // turn, an order sent soon after the load may still come a turn later: the session holds
    // more turns in hand after a load than the other game did, which no saved game keeps.)
    struct Case {
        int moves;
        double saveAt;
        bool ordersAfterLoad;
    };
    const Case cases[] = {
        {5, 3.05, false}, {12, 6.175, false}, {20, 9.525, false}, {16, 9.55, true}, {8, 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.moves) + " queued moves, saved at " + std::to_string(c.saveAt) + " s");
        Scenario scenario{.name = std::to_string(c.moves) + " queued moves saved mid-walk",
                          .units = {{.name = "walker", .type = "kspr", .at = {0, 0}},
                                    {.name = "second", .type = "kfot", .at = {120, 0}}},
                          .compareEvery = Seconds(0.25)};
        // A zigzag of short legs: the first move is given plainly, the rest queued behind it, in
        // one burst as a player clicks them with the key held.
        for (int i = 0; i < c.moves; ++i) {
            const Point to{static_cast<Real>(((i * 7) % 5 - 2) * 160),
                           static_cast<Real>(((i * 3) % 4 - 2) * 160 + 80)};
            const CommandFlags queued = i > 0 ? command_flags::kQueue : CommandFlags{0};
            scenario.commands.push_back(
                {.step = Seconds(0.5 + 0.05 * i),
                 .select = {"walker", "second"},
                 .order = kMove,
                 .point = to,
                 .flags = static_cast<CommandFlags>(command_flags::kWholeSelection | queued)});
        }
        if (c.ordersAfterLoad) {
            // The walkers turn back to where they started.
            scenario.commands.push_back({.step = Seconds(c.saveAt + 1.3),
                                         .select = {"walker"},
                                         .order = kMove,
                                         .point = Point{0, 0},
                                         .flags = command_flags::kWholeSelection});
            scenario.commands.push_back({.step = Seconds(c.saveAt + 2.35),
                                         .select = {"second"},
                                         .order = kMove,
                                         .point = Point{120, 0},
                                         .flags = command_flags::kWholeSelection});
        }
        scenario.steps = Seconds(c.saveAt + 12);
        scenario.saveAt = Seconds(c.saveAt);
        Run(scenario);
    }
}

}  // namespace
}  // namespace tessera
