// Workers of one player gather gold: five laborers sent to a mine of four shafts with a right
// click walk there, take turns in its shafts, carry their loads to the hall and go back on their
// own. At every step the mine holds no more workers than shafts, lets its waiting workers in first
// come first served, never holds a worker both inside and waiting, and the gold it lost is the gold
// the player was credited plus the gold the workers carry. The same game played again in the same
// process, and loaded from a save at minute 2, goes on with the same totals and state.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "scenario_fixture.h"

#include "game/game.h"
#include "game/player.h"
#include "net/net_session.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "sim/abilities/classes/economy/ability_agld_gold_mine.h"
#include "sim/abilities/classes/economy/ability_ahar_gold_harvest.h"
#include "sim/units/core/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/widgets/widget.h"

namespace tessera {
namespace {

using namespace scenario;

constexpr std::int32_t kMineGold = 12500;
constexpr std::int32_t kStartingGold = 500;
constexpr std::int32_t kPassiveNeutral = 15;
constexpr const char* kWorkers[] = {"laborer 1", "laborer 2", "laborer 3", "laborer 4", "laborer 5"};

Scenario FiveWorkersAtAMine() {
    Scenario scenario{
        .name = "five laborers gather gold at a mine of four shafts",
        .units = {{.name = "hall", .type = "khal", .at = {-700, -300}},
                  {.name = "mine", .type = "ngol", .owner = kPassiveNeutral, .at = {400, -300}}},
        .steps = Seconds(135),
        .saveAt = Seconds(120),
        .compareEvery = Seconds(5),
    };
    std::vector<std::string> workers;
    for (int i = 0; i < 5; ++i) {
        scenario.units.push_back({.name = kWorkers[i], .type = "kwkr", .at = {-350, Real(-500 + 80 * i)}});
        workers.emplace_back(kWorkers[i]);
    }
    scenario.commands = {
        {.step = Seconds(0.5), .select = workers, .order = AbilityAhrb::kOrderSmart, .target = "mine"}};
    scenario.expectations = {
        {.step = Seconds(0.4), .player = 0, .gold = Exactly(kStartingGold)},
        // The first loads are home within half a minute, and the gold goes on coming.
        {.step = Seconds(30), .player = 0, .gold = AtLeast(kStartingGold + 20)},
        {.step = Seconds(120), .player = 0, .gold = AtLeast(kStartingGold + 200)},
        {.step = Seconds(120), .unit = "mine", .alive = true},
        {.step = Seconds(134), .player = 0, .gold = AtLeast(kStartingGold + 400)},
    };
    return scenario;
}

// The mine and the gatherers as every step leaves them, checked against the step before.
class MineWatch {
  public:
    MineWatch() {
        gWatch = this;
        NetRegisterCallback(session_event::kSimulationStep, &OnStep, 0, kGameRecord);
    }
    ~MineWatch() {
        NetUnregisterCallback(session_event::kSimulationStep, &OnStep, kGameRecord);
        gWatch = nullptr;
    }
    MineWatch(const MineWatch&) = delete;
    MineWatch& operator=(const MineWatch&) = delete;

    int stepsWatched = 0;
    int mostInside = 0;
    int mostWaiting = 0;

  private:
    static int OnStep(std::int32_t, platform::objects::Event*) {
        if (gWatch != nullptr) gWatch->Check();
        return 1;
    }

    void Check() {
        const std::vector<AbilityAgld*> mines =
            CollectAgentsOfType<AbilityAgld>(AbilityAgld::kTypeCode, true);
        const Game* const game = GetGame();
        // Before the scenario's units are made, and between the two games of a save, there is
        // nothing to watch.
        if (mines.size() != 1 || game == nullptr) return;
        const AbilityAgld& mine = *mines.front();
        // A loaded game has objects of its own.
        if (&mine != lastMine_) lastWaiting_.clear();
        lastMine_ = &mine;
        ++stepsWatched;
        const std::string at = "step of game time " + std::to_string(stepsWatched);

        std::vector<const Unit*> inside;
        for (std::int32_t i = 0; i < mine.ShaftCount(); ++i)
            if (const Unit* const worker = mine.ShaftWorker(i)) inside.push_back(worker);
        EXPECT_LE(mine.insideCount, mine.maxInside) << at;
        EXPECT_EQ(static_cast<std::int32_t>(inside.size()), mine.insideCount) << at;
        const std::deque<Unit*> waiting = mine.WaitingWorkers();
        for (const Unit* const worker : waiting)
            EXPECT_EQ(std::count(inside.begin(), inside.end(), worker), 0)
                << at << ": a worker is inside and waits";
        if (!waiting.empty()) {
            EXPECT_EQ(mine.insideCount, mine.maxInside) << at << ": a worker waits at a free shaft";
        }

        // First come, first served: the queue is the last one without some of its first workers
        // (who went in), then the newcomers.
        std::size_t gone = 0;
        while (gone < lastWaiting_.size() && (waiting.empty() || waiting.front() != lastWaiting_[gone]))
            ++gone;
        for (std::size_t i = gone; i < lastWaiting_.size(); ++i) {
            const std::size_t j = i - gone;
            EXPECT_TRUE(j < waiting.size() && waiting[j] == lastWaiting_[i])
                << at << ": the queue is out of order";
        }
        for (std::size_t i = 0; i < gone; ++i)
            EXPECT_EQ(std::count(inside.begin(), inside.end(), lastWaiting_[i]), 1)
                << at << ": a worker left the queue but not into a shaft";
        lastWaiting_.assign(waiting.begin(), waiting.end());
        mostInside = std::max(mostInside, mine.insideCount);
        mostWaiting = std::max(mostWaiting, static_cast<int>(waiting.size()));

        std::int32_t carried = 0;
        for (const AbilityAhar* const gatherer :
             CollectAgentsOfType<AbilityAhar>(AbilityAhar::kTypeCode, true))
            if (gatherer->CarriesGold()) carried += gatherer->carried;
        const Player* const player = game->GetPlayer(0);
        ASSERT_NE(player, nullptr);
        const std::int32_t credited = static_cast<std::int32_t>(player->Stat(kStatGold)) / 10 - kStartingGold;
        EXPECT_EQ(kMineGold - mine.goldRemaining, credited + carried)
            << at << ": the mine's gold lost is not the gold credited and carried";
    }

    static inline MineWatch* gWatch = nullptr;
    const AbilityAgld* lastMine_ = nullptr;
    std::vector<const Unit*> lastWaiting_;
};

using GatheringScenarioTest = testing::ScenarioTest;

TEST_F(GatheringScenarioTest, WorkersSentToAMineBringItsGoldHomeAndALoadedGameGoesOnAlike) {
    const Scenario scenario = FiveWorkersAtAMine();
    std::vector<Checkpoint> first;
    {
        MineWatch watch;
        first = Run(scenario);
        ASSERT_FALSE(HasFailure());
        EXPECT_GT(watch.stepsWatched, Seconds(135));
        EXPECT_EQ(watch.mostInside, 4) << "all four shafts were used";
        EXPECT_GE(watch.mostWaiting, 1) << "the fifth worker waited";
    }
    // Played again in the same process the objects come from pools the first game left in
    // another order; the game must not notice.
    Scenario again = scenario;
    again.saveAt = 0;
    const std::vector<Checkpoint> second = Run(again);
    ASSERT_FALSE(second.empty());
    ExpectSameCheckpoints(first, second, "the second game", Sameness::kSimulation);
}

// Two laborers sent to the field's tree line with a right click chop a tree until their loads are
// full, take the lumber to the hall and come back to chop again, until the tree falls and they
// go on to the next one.
TEST_F(GatheringScenarioTest, WorkersSentToATreeChopItTakeTheLumberHomeAndGoOnToTheNextTree) {
    const Scenario woods{
        .name = "two laborers chop the tree line",
        .units = {{.name = "hall", .type = "khal", .at = {-900, 700}},
                  {.name = "chopper 1", .type = "kwkr", .at = {-1200, 1100}},
                  {.name = "chopper 2", .type = "kwkr", .at = {-1100, 1100}}},
        .steps = Seconds(90),
    };
    ScenarioGame game(woods);
    ASSERT_TRUE(game.Start(kScenarioMap));
    ASSERT_TRUE(game.PlayTo(Seconds(0.5)));
    // The tree of the line nearest the first laborer.
    Destructable* tree = nullptr;
    Real nearest = std::numeric_limits<Real>::max();
    const Vector3 from = game.FindUnit("chopper 1")->position.GetPosition();
    for (Destructable* const candidate : CollectAgentsOfType<Destructable>(kDestructableCode, true)) {
        const Vector3 at = candidate->GetPosition().GetPosition();
        const Real distance = (at.x - from.x) * (at.x - from.x) + (at.y - from.y) * (at.y - from.y);
        if (distance < nearest) {
            nearest = distance;
            tree = candidate;
        }
    }
    ASSERT_NE(tree, nullptr) << "the field has its tree line";
    const ObjectHandle treeHandle = tree->Handle();
    const Real treeLife = tree->GetLife();
    std::vector<Unit*> choppers = {game.FindUnit("chopper 1"), game.FindUnit("chopper 2")};
    ASSERT_TRUE(SendSelectionChange(choppers, selection_mode::kReplace));
    ASSERT_TRUE(SendTargetOrder(AbilityAhrb::kOrderSmart, tree, command_flags::kWholeSelection));

    const Player* const player = GetGame()->GetPlayer(0);
    const std::int32_t startLumber = player->Stat(kStatLumber) / 10;
    ASSERT_TRUE(game.PlayTo(Seconds(20)));
    auto* const still = dynamic_cast<Destructable*>(ResolveHandle(treeHandle));
    EXPECT_TRUE(still == nullptr || still->GetLife() < treeLife) << "the tree was struck";
    EXPECT_GT(player->Stat(kStatLumber) / 10, startLumber) << "lumber reached the hall";
    ASSERT_TRUE(game.PlayTo(Seconds(90)));
    // The tree of 50 life gives 50 lumber; the rest came from the next trees.
    EXPECT_GE(player->Stat(kStatLumber) / 10, startLumber + 60);
    auto* const felled = dynamic_cast<Destructable*>(ResolveHandle(treeHandle));
    EXPECT_TRUE(felled == nullptr || felled->IsDead()) << "the first tree fell";
    for (const Unit* const chopper : choppers) {
        const auto* const gatherer = dynamic_cast<const AbilityAhar*>(
            FindAbility(*chopper, AbilityAhar::kTypeCode, true, false, true, false));
        ASSERT_NE(gatherer, nullptr);
        EXPECT_TRUE(gatherer->carried == 0 || gatherer->CarriesLumber()) << "only lumber is carried";
    }
}

}  // namespace
}  // namespace tessera
