// The Exchange trades with a player whose hero stands by it: the Warden's player is refused from
// afar, then trades gold for lumber and lumber back for gold once he has walked up. The game is
// saved between the trades.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/abilities/classes/shops/ability_aans_paid_service.h"

namespace tessera {
namespace {

using namespace scenario;

using ExchangeScenarioTest = testing::ScenarioTest;

// The exchange's neutral owner.
constexpr std::int32_t kNeutral = 15;

TEST_F(ExchangeScenarioTest, TheExchangeTradesOnlyWithAPlayerWhoseHeroStandsByIt) {
    const std::vector<std::string> exchange = {"exchange"};
    const Scenario scenario{
        .name = "the exchange trades gold and lumber with the warden's player",
        .units = {{.name = "exchange", .type = "nxch", .owner = kNeutral, .at = {500, 0}},
                  {.name = "warden", .type = "Kpal", .at = {-400, 0}}},
        .resources = {{.player = 0, .gold = 1000, .lumber = 100}},
        .commands =
            {{.step = Seconds(0.5), .select = exchange, .order = AbilityANgl::kOrderId},
             {.step = Seconds(1), .select = {"warden"}, .order = move_plan::kMove, .point = Point{250, 0}},
             {.step = Seconds(8), .select = exchange, .order = AbilityANgl::kOrderId},
             {.step = Seconds(10), .select = exchange, .order = AbilityANlg::kOrderId}},
        .expectations = {{.step = Seconds(1), .player = 0, .gold = Exactly(1000), .lumber = Exactly(100)},
                         {.step = Seconds(9), .player = 0, .gold = Exactly(900), .lumber = Exactly(180)},
                         {.step = Seconds(11), .player = 0, .gold = Exactly(960), .lumber = Exactly(80)}},
        .steps = Seconds(12),
        .saveAt = Seconds(9),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
