// A computer seat plays its economy and attacks: on the computer field (maps/computer.tmap,
// written by tools/make-demo-map from maps/computer.json) the east seat is a computer's; the game
// launches its computer player, whose script puts its laborers to work on the gold mine by its
// hall and has one of them put a barracks up. The mine beside the idle west hall keeps its gold.
// Its footmen gather under the attack captain, which sweeps for the west player's units and leads
// them across. The game saved halfway and loaded goes on exactly as the game that went on, and a
// second game in the same process, and one in a second process, play the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>

#include "scenario_fixture.h"
#include "second_process.h"
#include "step_watch.h"

#include "ai/ai_captain.h"
#include "ai/ai_handles.h"
#include "ai/ai_player.h"
#include "ai/ai_unit_record.h"
#include "game/game.h"
#include "game/player.h"
#include "net/net_session.h"
#include "object/type_registry.h"
#include "sim/abilities/classes/economy/ability_agld_gold_mine.h"
#include "sim/abilities/classes/economy/ability_ahrb_harvest_base.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {
namespace {

using namespace scenario;

constexpr const char* kComputerField = "maps\\computer.tmap";
constexpr std::int32_t kUser = 0;
constexpr std::int32_t kComputer = 1;
constexpr TypeCode kBarracks = CodeFromString("kbar");
constexpr TypeCode kLaborer = CodeFromString("kwkr");
constexpr TypeCode kFootman = CodeFromString("kfot");
constexpr const char* kDigestVariable = "TESSERA_COMPUTER_ATTACK_DIGEST";

// What the computer's side did, watched after every step.
class EconomyWatch final : public StepWatch {
  public:
    bool computerPlayerMade = false;
    bool barracksStands = false;
    int mostLaborersMining = 0;
    // Each mine's gold as it was first seen and as it is now, by its x (west and east).
    std::map<int, std::pair<std::int32_t, std::int32_t>> mineGold;

  private:
    void Check() override {
        if (GetGame() == nullptr) return;
        computerPlayerMade = computerPlayerMade || ComputerPlayerOf(kComputer) != nullptr;
        for (const AbilityAgld* const mine : CollectAgentsOfType<AbilityAgld>(AbilityAgld::kTypeCode, true)) {
            const Unit* const unit = mine->OwnerUnitOfAbility();
            if (unit == nullptr) continue;
            const int side = unit->position.GetPosition().x < 0 ? -1 : 1;
            auto [entry, made] = mineGold.try_emplace(side, mine->goldRemaining, mine->goldRemaining);
            entry->second.second = mine->goldRemaining;
        }
        int mining = 0;
        for (const Unit* const unit : CollectAgentsOfType<Unit>(kUnitCode, true)) {
            if (unit->ownerIndex != kComputer || unit->IsDead()) continue;
            const TypeCode type = static_cast<TypeCode>(unit->typeRecord);
            if (type == kBarracks) barracksStands = true;
            const Order* const order = ResolveOrder(unit->currentOrder);
            if (type == kLaborer && order != nullptr && order->orderId == AbilityAhrb::kOrderHarvest)
                ++mining;
        }
        mostLaborersMining = std::max(mostLaborersMining, mining);
    }
};

// What the computer's attack group did, watched after every step: the first step of each.
class AttackWatch final : public StepWatch {
  public:
    static constexpr Step kNever = -1;
    Step gathered = kNever;
    Step targetChosen = kNever;
    Step crossedOver = kNever;
    Step westHurt = kNever;

  private:
    void Check() override {
        ++step_;
        const AIPlayer* const computer = ComputerPlayerOf(kComputer);
        const AICaptain* const captain = computer != nullptr ? computer->AttackCaptain() : nullptr;
        if (captain == nullptr) return;
        MarkFirstStep(gathered, captain->memberCount >= 4, step_);
        const Unit* const goal = ResolveAs<Unit>(captain->goalTarget);
        MarkFirstStep(targetChosen, goal != nullptr && goal->ownerIndex == kUser, step_);
        for (const Unit* const unit : CollectAgentsOfType<Unit>(kUnitCode, true)) {
            if (unit->IsDead()) continue;
            const bool footman =
                unit->ownerIndex == kComputer && static_cast<TypeCode>(unit->typeRecord) == kFootman;
            MarkFirstStep(crossedOver, footman && unit->position.GetPosition().x < 0, step_);
            MarkFirstStep(westHurt, unit->ownerIndex == kUser && unit->GetLife() < unit->GetLifeMaximum(),
                          step_);
        }
    }

    Step step_ = 0;
};

Scenario ComputerEconomy() {
    return Scenario{
        .name = "the computer seat mines gold and puts a barracks up",
        .mapSeats = true,
        .expectations = {{.step = Seconds(0.4), .player = kUser, .gold = Exactly(500)}},
        .steps = Seconds(100),
        .saveAt = Seconds(50),
        .compareEvery = Seconds(5),
    };
}

class ComputerScenarioTest : public testing::ScenarioTest {
  protected:
    std::vector<Checkpoint> RunOnComputerField(const Scenario& scenario) {
        return RunScenario(scenario, kComputerField, folder_.path());
    }
};

TEST_F(ComputerScenarioTest, TheComputerSeatMinesGoldAndPutsABarracksUpAndALoadedGameGoesOnAlike) {
    const Scenario scenario = ComputerEconomy();
    std::vector<Checkpoint> first;
    {
        EconomyWatch watch;
        first = RunOnComputerField(scenario);
        ASSERT_FALSE(HasFailure());
        EXPECT_TRUE(watch.computerPlayerMade);
        EXPECT_GE(watch.mostLaborersMining, 2) << "the laborers went to the mine by themselves";
        EXPECT_TRUE(watch.barracksStands) << "a laborer put the barracks up";
        ASSERT_EQ(watch.mineGold.size(), 2u);
        const auto [westFirst, westNow] = watch.mineGold[-1];
        const auto [eastFirst, eastNow] = watch.mineGold[1];
        EXPECT_EQ(westNow, westFirst) << "nobody works the west mine";
        EXPECT_LT(eastNow, eastFirst) << "the computer's laborers took gold from its mine";
    }
    Scenario again = scenario;
    again.saveAt = 0;
    const std::vector<Checkpoint> second = RunOnComputerField(again);
    ASSERT_FALSE(second.empty());
    ExpectSameCheckpoints(first, second, "the second game", Sameness::kSimulation);
}

TEST_F(ComputerScenarioTest, TheComputersFootmenGatherAndAttackTheWestAndTheGamePlaysAlikeEverywhere) {
    Scenario scenario{
        .name = "the computer's attack group gathers and crosses to the west",
        .mapSeats = true,
        // The script's first wave waits three minutes while the town builds up.
        .steps = Seconds(210),
        // On the way across, before the fight.
        .saveAt = Seconds(185),
        .compareEvery = Seconds(5),
    };
    if (const char* const output = std::getenv(kDigestVariable)) {
        std::ofstream(output) << DigestLines(RunOnComputerField(scenario));
        return;
    }
    testing::SecondProcess other("ComputerScenarioTest.TheComputersFootmen*", kDigestVariable,
                                 folder_.path() + "/other.txt");
    ASSERT_TRUE(other.Started());
    std::vector<Checkpoint> first;
    {
        AttackWatch watch;
        first = RunOnComputerField(scenario);
        ASSERT_FALSE(HasFailure());
        EXPECT_NE(watch.gathered, AttackWatch::kNever) << "four footmen joined the attack group";
        EXPECT_NE(watch.targetChosen, AttackWatch::kNever) << "the sweep chose a unit of the west player";
        EXPECT_NE(watch.crossedOver, AttackWatch::kNever) << "the group crossed to the west half";
        EXPECT_NE(watch.westHurt, AttackWatch::kNever) << "it fought the west player's units";
        EXPECT_LT(watch.crossedOver, scenario.saveAt) << "the game was saved on the way across";
    }
    Scenario again = scenario;
    again.saveAt = 0;
    ExpectSameCheckpoints(first, RunOnComputerField(again), "the second game", Sameness::kSimulation);
    ASSERT_TRUE(other.Passed()) << "the second process played its game";
    EXPECT_EQ(other.Output(), DigestLines(first)) << "the second process played another game";
}

}  // namespace
}  // namespace tessera
