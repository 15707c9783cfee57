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
#include <utility>
#include <vector>

#include "scenario_fixture.h"

#include "game/game.h"
#include "game/player.h"
#include "net/net_session.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "sim/abilities/classes/economy/ability_agld_gold_mine.h"
#include "sim/abilities/classes/economy/ability_ahar_gold_harvest.h"
#include "sim/abilities/classes/economy/ability_artn_resource_depot.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/search/target_classification.h"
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

// The units' animation operation as the game has it, with the kinds each unit was told to play.
class PlayedAnimations final : public UnitDeathModel {
  public:
    PlayedAnimations() : game_(UnitDeathModelPort::Get()) { UnitDeathModelPort::Install(*this); }
    ~PlayedAnimations() override { UnitDeathModelPort::Set(&game_); }
    PlayedAnimations(const PlayedAnimations&) = delete;
    PlayedAnimations& operator=(const PlayedAnimations&) = delete;

    struct Play {
        std::int32_t kind;
        bool queued;
        std::int32_t forced;
    };
    std::vector<Play> Of(const Unit& unit) const {
        std::vector<Play> of;
        for (const auto& [who, play] : plays_)
            if (who == unit.Handle()) of.push_back(play);
        return of;
    }

    void HiddenHook(Unit& unit) override { game_.HiddenHook(unit); }
    void LeaveWorld(Unit& unit, std::int32_t a, std::int32_t b) override { game_.LeaveWorld(unit, a, b); }
    Real PlayAnimation(Unit& unit, std::int32_t kind, std::int32_t a, std::int32_t b) override {
        plays_.push_back({unit.Handle(), {kind, (a & kQueuedRequest) != 0, b}});
        return game_.PlayAnimation(unit, kind, a, b);
    }
    bool SetViewWalkTag(Unit& unit, std::uint32_t tag) override { return game_.SetViewWalkTag(unit, tag); }
    void RemoveGroundVisuals(Unit& unit) override { game_.RemoveGroundVisuals(unit); }

  private:
    // The request flag of an animation played after the one playing.
    static constexpr std::int32_t kQueuedRequest = 0x1;
    UnitDeathModel& game_;
    std::vector<std::pair<ObjectHandle, Play>> plays_;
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
    {
        // Each stroke swings at once, forced, with the stand queued behind it: ten lumber a
        // stroke, so a first load of ten is one swing or more.
        PlayedAnimations played;
        ASSERT_TRUE(game.PlayTo(Seconds(12)));
        const std::vector<PlayedAnimations::Play> plays = played.Of(*choppers[0]);
        int swings = 0;
        for (std::size_t i = 0; i < plays.size(); ++i) {
            if (plays[i].kind != AbilityAhrl::kStrokeAnimation) continue;
            ++swings;
            EXPECT_FALSE(plays[i].queued);
            EXPECT_EQ(plays[i].forced, 1);
            ASSERT_LT(i + 1, plays.size());
            EXPECT_EQ(plays[i + 1].kind, AbilityAhrl::kStandAnimation);
            EXPECT_TRUE(plays[i + 1].queued);
            EXPECT_EQ(plays[i + 1].forced, 1);
        }
        EXPECT_GE(swings, 1) << "the laborer struck the tree";
        EXPECT_GT(player->Stat(kStatLumber) / 10 + 10 * 2, startLumber) << "nothing lost on the way";
    }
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

// A right click on a tree the player only remembers (a record of its type and point, as the
// fog leaves it) sends the laborers to that point; there they find the tree standing and chop it,
// and bring its lumber home.
TEST_F(GatheringScenarioTest, ARememberedTreeSendsTheWorkersToItsPointWhereTheyChopTheTreeStandingThere) {
    const Scenario woods{
        .name = "two laborers sent to a remembered tree",
        .units = {{.name = "hall", .type = "khal", .at = {-900, 700}},
                  {.name = "chopper 1", .type = "kwkr", .at = {-900, 900}},
                  {.name = "chopper 2", .type = "kwkr", .at = {-850, 900}}},
        .steps = Seconds(40),
    };
    ScenarioGame game(woods);
    ASSERT_TRUE(game.Start(kScenarioMap));
    ASSERT_TRUE(game.PlayTo(Seconds(0.5)));
    std::vector<Unit*> choppers = {game.FindUnit("chopper 1"), game.FindUnit("chopper 2")};
    // The tree of the line nearest the laborers, some way off.
    Destructable* tree = nullptr;
    Real nearest = std::numeric_limits<Real>::max();
    const Vector3 from = choppers[0]->position.GetPosition();
    for (Destructable* const candidate : CollectAgentsOfType<Destructable>(kDestructableCode, true)) {
        const Vector3 at = candidate->GetPosition().GetPosition();
        const Real distance = (at.x - from.x) * (at.x - from.x) + (at.y - from.y) * (at.y - from.y);
        if (distance < nearest) {
            nearest = distance;
            tree = candidate;
        }
    }
    ASSERT_NE(tree, nullptr) << "the field has its tree line";
    ASSERT_GT(nearest, 200.0f * 200.0f) << "the laborers have a walk to the tree";
    const OrderTarget remembered = OrderTarget::FromWidget(*tree);
    ASSERT_NE(remembered.bits & AbilityAhrb::kTreeRecordBit, 0u) << "the record names a tree";
    const auto* const gatherer = dynamic_cast<const AbilityAhar*>(
        FindAbility(*choppers[0], AbilityAhar::kTypeCode, true, false, true, false));
    ASSERT_NE(gatherer, nullptr);

    ASSERT_TRUE(SendSelectionChange(choppers, selection_mode::kReplace));
    ASSERT_TRUE(
        SendRecordOrderAtRecord(AbilityAhrb::kOrderSmart, remembered, command_flags::kWholeSelection));
    const ObjectHandle treeHandle = tree->Handle();
    const Real treeLife = tree->GetLife();
    const std::int32_t startLumber = GetGame()->GetPlayer(0)->Stat(kStatLumber) / 10;
    ASSERT_TRUE(game.PlayTo(Seconds(15)));
    EXPECT_EQ(gatherer->HarvestSite(), ResolveHandle(treeHandle))
        << "the tree at the point is the one worked";
    auto* const struck = dynamic_cast<Destructable*>(ResolveHandle(treeHandle));
    EXPECT_TRUE(struck == nullptr || struck->GetLife() < treeLife) << "and it was struck";
    ASSERT_TRUE(game.PlayTo(Seconds(40)));
    EXPECT_GT(GetGame()->GetPlayer(0)->Stat(kStatLumber) / 10, startLumber) << "its lumber reached the hall";
}

// Whether a laborer may strike a tree is its gathering ability's targets' say: the demo's take
// trees; targets of units alone refuse the same tree, and a worker that cannot carry lumber
// refuses it before asking.
TEST_F(GatheringScenarioTest, AWorkersTargetsDecideTheTreesItMayStrike) {
    const Scenario byTheTrees{.name = "a laborer by the tree line",
                              .units = {{.name = "laborer", .type = "kwkr", .at = {-1200, 1100}}},
                              .steps = Seconds(1)};
    ScenarioGame game(byTheTrees);
    ASSERT_TRUE(game.Start(kScenarioMap));
    ASSERT_TRUE(game.PlayTo(Seconds(0.1)));
    auto* const gatherer = dynamic_cast<AbilityAhar*>(
        FindAbility(*game.FindUnit("laborer"), AbilityAhar::kTypeCode, true, false, true, false));
    ASSERT_NE(gatherer, nullptr);
    const std::vector<Destructable*> trees = CollectAgentsOfType<Destructable>(kDestructableCode, true);
    ASSERT_FALSE(trees.empty());
    Destructable& tree = *trees.front();
    const std::uint32_t demoTargets = gatherer->targetFlags;
    const std::int32_t demoLumber = gatherer->lumberCapacity;
    struct Case {
        const char* what;
        std::uint32_t targets;
        std::int32_t lumberCapacity;
        bool accepted;
    };
    const Case cases[] = {
        {"the demo's targets", demoTargets, demoLumber, true},
        {"units alone", 0x6, demoLumber, false},
        {"no lumber to carry", demoTargets, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gatherer->targetFlags = c.targets;
        gatherer->lumberCapacity = c.lumberCapacity;
        EXPECT_EQ(gatherer->CheckHarvestTarget(&tree) == 0, c.accepted);
        EXPECT_EQ(gatherer->FindTreeNear(tree, 800.0f, nullptr) != nullptr, c.accepted);
    }
    gatherer->targetFlags = demoTargets;
    gatherer->lumberCapacity = demoLumber;
}

// The ids of the worker's orders, the current one first, and the unit the first harvest order
// aims at.
struct WorkerOrders {
    std::vector<OrderId> ids;
    ObjectHandle harvestTarget;
};
WorkerOrders OrdersOf(const Unit& worker) {
    WorkerOrders orders;
    ForEachQueuedOrder(worker, [&](const Order& order) {
        orders.ids.push_back(order.orderId);
        const auto* const aimed = dynamic_cast<const TargetOrder*>(&order);
        if (order.orderId == AbilityAhrb::kOrderHarvest && aimed != nullptr &&
            orders.harvestTarget == ObjectHandle{})
            orders.harvestTarget = aimed->target.Handle();
    });
    return orders;
}

AbilityAhar& GatheringOf(Unit& worker) {
    auto* const gathering =
        dynamic_cast<AbilityAhar*>(FindAbility(worker, AbilityAhar::kTypeCode, true, false, true, false));
    EXPECT_NE(gathering, nullptr);
    return *gathering;
}

// A hall that comes into use sends the player's idle workers that wait with a load there, when it
// takes their kind and stands within reach; every other worker keeps what it does.
TEST_F(GatheringScenarioTest, ANewHallCallsTheWorkersThatWaitWithALoad) {
    struct Case {
        const char* name;
        std::int32_t owner;
        Vector2 at;
        bool waiting;
        bool called;
    };
    const Case cases[] = {
        {"waits near", 0, {-500, 500}, true, true},
        {"does not wait", 0, {-500, 400}, false, false},
        {"waits too far", 0, {1300, -700}, true, false},
        {"another player's, waits near", 1, {-500, 300}, true, false},
    };
    Scenario field{.name = "a hall and workers with loads", .steps = Seconds(8)};
    field.units.push_back({.name = "hall", .type = "khal", .at = {-900, 700}});
    for (const Case& c : cases)
        field.units.push_back({.name = c.name, .type = "kwkr", .owner = c.owner, .at = {c.at.x, c.at.y}});
    ScenarioGame game(field);
    ASSERT_TRUE(game.Start(kScenarioMap));
    ASSERT_TRUE(game.PlayTo(Seconds(0.1)));
    for (const Case& c : cases) {
        AbilityAhar& gathering = GatheringOf(*game.FindUnit(c.name));
        gathering.CarryAdd(10, false);
        if (c.waiting) gathering.flags |= AbilityAhrr::kFlagWaitsForDepot;
    }
    AnnounceDepot(*game.FindUnit("hall"), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WorkerOrders orders = OrdersOf(*game.FindUnit(c.name));
        EXPECT_EQ(orders.ids == std::vector<OrderId>{AbilityAhrr::kOrderReturn}, c.called);
        EXPECT_EQ(orders.ids.empty(), !c.called);
    }
    // The one called brings its load home.
    const std::int32_t gold = GetGame()->GetPlayer(0)->Stat(kStatGold) / 10;
    ASSERT_TRUE(game.PlayTo(Seconds(8)));
    EXPECT_EQ(GetGame()->GetPlayer(0)->Stat(kStatGold) / 10, gold + 10);
}

// The worker that built a hall goes to work by it: to the mine beside it, with a load first to the
// hall; a worker with an order waiting behind its current one keeps its orders.
TEST_F(GatheringScenarioTest, TheBuilderOfAHallTakesItsLoadThereAndGoesToTheMineBesideIt) {
    struct Case {
        const char* name;
        std::int32_t load;
        bool busy;
        std::vector<OrderId> orders;
    };
    const Case cases[] = {
        {"empty-handed", 0, false, {AbilityAhrb::kOrderHarvest}},
        {"with a load", 10, false, {AbilityAhrr::kOrderReturnOnly, AbilityAhrb::kOrderHarvest}},
        {"with orders waiting", 0, true, {AbilityAhrb::kOrderGatherGold, AbilityAhrb::kOrderGatherGold}},
    };
    Scenario field{.name = "builders beside a new hall", .steps = Seconds(1)};
    field.units.push_back({.name = "hall", .type = "khal", .at = {-900, 700}});
    field.units.push_back({.name = "mine", .type = "ngol", .owner = kPassiveNeutral, .at = {300, 300}});
    ScenarioGame game(field);
    ASSERT_TRUE(game.Start(kScenarioMap));
    ASSERT_TRUE(game.PlayTo(Seconds(0.1)));
    Unit* const hall = game.FindUnit("hall");
    const ObjectHandle mine = game.FindUnit("mine")->Handle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Real x = -500;
        Real y = 500;
        Real facing = 0;
        Unit* const builder = CreateUnit(0, CodeFromString("kwkr"), x, y, facing, 0, 0, 0);
        ASSERT_NE(builder, nullptr);
        GatheringOf(*builder).CarryAdd(c.load, false);
        if (c.busy) {
            QueueUnitOrder(*builder, CreateOrder(AbilityAhrb::kOrderGatherGold, 0), true, true);
            IssueUnitOrderNow(*builder, CreateOrder(AbilityAhrb::kOrderGatherGold, 0));
        }
        AnnounceDepot(*hall, builder);
        const WorkerOrders orders = OrdersOf(*builder);
        EXPECT_EQ(orders.ids, c.orders);
        if (!c.busy) {
            EXPECT_EQ(orders.harvestTarget, mine) << "the mine by the hall";
        }
    }
}

}  // namespace
}  // namespace tessera
