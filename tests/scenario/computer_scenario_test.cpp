// A computer seat plays its economy: on the computer field (maps/computer.tmap, written by
// tools/make-demo-map from maps/computer.json) the east seat is a computer's; the game launches
// its computer player, whose script puts its laborers to work on the gold mine by its hall and has
// one of them put a barracks up. The mine beside the idle west hall keeps its gold. The game
// saved halfway and loaded goes on exactly as the game that went on, and a second game in the
// same process plays the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "scenario_fixture.h"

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

// What the computer's side did, watched after every step.
class EconomyWatch {
  public:
    EconomyWatch() {
        gWatch = this;
        NetRegisterCallback(session_event::kSimulationStep, &OnStep, 0, kGameRecord);
    }
    ~EconomyWatch() {
        NetUnregisterCallback(session_event::kSimulationStep, &OnStep, kGameRecord);
        gWatch = nullptr;
    }
    EconomyWatch(const EconomyWatch&) = delete;
    EconomyWatch& operator=(const EconomyWatch&) = delete;

    bool computerPlayerMade = false;
    bool barracksStands = false;
    int mostLaborersMining = 0;
    // Each mine's gold as it was first seen and as it is now, by its x (west and east).
    std::map<int, std::pair<std::int32_t, std::int32_t>> mineGold;

  private:
    static int OnStep(std::int32_t, platform::objects::Event*) {
        if (gWatch != nullptr) gWatch->Check();
        return 1;
    }

    void Check() {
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

    static inline EconomyWatch* gWatch = nullptr;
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

}  // namespace
}  // namespace tessera
