// A computer's soldier steps back from its attacker at the points of its life where its computer
// player lets it (the demo computer script lets every unit), and one at another life fights on:
// on the computer field two of the computer's warriors are each hit by a footman of the west
// player. The game saved after the step back goes on alike after the load, and a second process
// plays the same game. Four of the computer's warriors in a fight roar once three of them are
// fighting, which none of them was ordered to. The computer's warriors stand guard where they are
// made, as the map's own units do: a trained unit would walk off to its group at home.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include "scenario_fixture.h"
#include "second_process.h"
#include "step_watch.h"

#include "object/type_registry.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {
namespace {

using namespace scenario;

constexpr const char* kComputerField = "maps\\computer.tmap";
constexpr std::int32_t kUser = 0;
constexpr std::int32_t kComputer = 1;
constexpr TypeCode kWarrior = CodeFromString("kwar");
constexpr OrderId kPlainMove = 0xD0012;
constexpr const char* kDigestVariable = "TESSERA_COMPUTER_STEP_BACK_DIGEST";
// The warriors stand far apart, north and south, away from both towns.
constexpr Real kNorth = 1400;
constexpr Real kSouth = -1400;

// The first step at which each of the computer's warriors, told apart by the side it started on,
// was walking away, and whether it was computer-controlled.
class StepBackWatch final : public StepWatch {
  public:
    static constexpr Step kNever = -1;
    std::map<bool, Step> firstMove{{true, kNever}, {false, kNever}};
    bool computerControlled = false;

  private:
    void Check() override {
        ++step_;
        for (const Unit* const unit : CollectAgentsOfType<Unit>(kUnitCode, true)) {
            if (unit->ownerIndex != kComputer || static_cast<TypeCode>(unit->typeRecord) != kWarrior)
                continue;
            auto [side, made] = northern_.try_emplace(unit->Handle(), unit->position.GetPosition().y > 0);
            computerControlled = computerControlled || (unit->unitFlags & Unit::kFlagComputerControlled) != 0;
            const Order* const order = ResolveOrder(unit->currentOrder);
            Step& first = firstMove[side->second];
            if (order != nullptr && order->orderId == kPlainMove && first == kNever) first = step_;
        }
    }

    Step step_ = 0;
    std::map<ObjectHandle, bool> northern_;
};

Scenario StepBack() {
    return Scenario{
        .name = "a computer's warrior at 505 life steps back, one at 450 fights on",
        .mapSeats = true,
        .units = {{.name = "stepping",
                   .type = "kwar",
                   .owner = kComputer,
                   .at = {0, kNorth},
                   .life = 505,
                   .standsGuard = true},
                  {.name = "north footman", .type = "kfot", .owner = kUser, .at = {90, kNorth}},
                  {.name = "holding",
                   .type = "kwar",
                   .owner = kComputer,
                   .at = {0, kSouth},
                   .life = 450,
                   .standsGuard = true},
                  {.name = "south footman", .type = "kfot", .owner = kUser, .at = {90, kSouth}}},
        // The first hits land within two seconds; the holding warrior takes four before it reaches
        // its next point (410).
        .expectations = {{.step = Seconds(4), .unit = "holding", .life = Between(400, 445)},
                         {.step = Seconds(4), .unit = "stepping", .alive = true}},
        .steps = Seconds(5),
        .saveAt = Seconds(3),
        .compareEvery = Seconds(0.5),
    };
}

class ComputerStepBackScenarioTest : public testing::ScenarioTest {
  protected:
    std::vector<Checkpoint> RunOnComputerField(const Scenario& scenario) {
        return RunScenario(scenario, kComputerField, folder_.path());
    }
};

TEST_F(ComputerStepBackScenarioTest, AWarriorInItsLifeBandStepsBackAndTheGamePlaysAlikeEverywhere) {
    const Scenario scenario = StepBack();
    if (const char* const output = std::getenv(kDigestVariable)) {
        std::ofstream(output) << DigestLines(RunOnComputerField(scenario));
        return;
    }
    testing::SecondProcess other("ComputerStepBackScenarioTest.*", kDigestVariable,
                                 folder_.path() + "/other.txt");
    ASSERT_TRUE(other.Started());
    std::vector<Checkpoint> first;
    {
        StepBackWatch watch;
        first = RunOnComputerField(scenario);
        ASSERT_FALSE(HasFailure());
        EXPECT_TRUE(watch.computerControlled);
        EXPECT_NE(watch.firstMove[true], StepBackWatch::kNever) << "the warrior at 505 stepped back";
        EXPECT_LT(watch.firstMove[true], scenario.saveAt) << "before the save";
        EXPECT_EQ(watch.firstMove[false], StepBackWatch::kNever) << "the warrior at 450 fought on";
    }
    Scenario again = scenario;
    again.saveAt = 0;
    ExpectSameCheckpoints(first, RunOnComputerField(again), "the second game", Sameness::kSimulation);
    ASSERT_TRUE(other.Passed()) << "the second process played its game";
    EXPECT_EQ(other.Output(), DigestLines(first)) << "the second process played another game";
}

TEST_F(ComputerStepBackScenarioTest, WarriorsInAFightRoarByThemselves) {
    const Scenario scenario{
        .name = "the computer's warriors roar in a fight",
        .mapSeats = true,
        .units = {{.name = "first warrior",
                   .type = "kwar",
                   .owner = kComputer,
                   .at = {0, kNorth},
                   .standsGuard = true},
                  {.name = "second warrior",
                   .type = "kwar",
                   .owner = kComputer,
                   .at = {0, kNorth + 70},
                   .standsGuard = true},
                  {.name = "third warrior",
                   .type = "kwar",
                   .owner = kComputer,
                   .at = {0, kNorth - 70},
                   .standsGuard = true},
                  {.name = "first footman", .type = "kfot", .owner = kUser, .at = {90, kNorth}},
                  {.name = "second footman", .type = "kfot", .owner = kUser, .at = {90, kNorth + 70}},
                  {.name = "third footman", .type = "kfot", .owner = kUser, .at = {90, kNorth - 70}}},
        .expectations = {{.step = Seconds(0.2), .unit = "first warrior", .lacks = {"Broa"}},
                         {.step = Seconds(4), .unit = "first warrior", .carries = {"Broa"}},
                         {.step = Seconds(4), .unit = "third warrior", .carries = {"Broa"}},
                         {.step = Seconds(4), .unit = "first footman", .lacks = {"Broa"}}},
        .steps = Seconds(5),
        .saveAt = Seconds(4.5),
        .compareEvery = Seconds(0.5),
    };
    RunOnComputerField(scenario);
}

}  // namespace
}  // namespace tessera
