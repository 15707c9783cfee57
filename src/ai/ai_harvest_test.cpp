// The harvest cycle: the marks that move from one cycle to the next, the workers that keep their
// job and the free ones recruited for the rest, the units that stop recruiting, and the eight tree
// slots handed out to the lumber workers.

#include <gtest/gtest.h>

#include <vector>

#include "ai/ai_captain.h"
#include "ai/ai_computer_players.h"
#include "ai/ai_guard_post.h"
#include "ai/ai_handles.h"
#include "ai/ai_player.h"
#include "ai/ai_test_fixture.h"
#include "ai/ai_town_sites.h"
#include "ai/ai_unit_adoption.h"
#include "ai/ai_unit_record.h"
#include "game/computer_players.h"
#include "object/agent_event.h"
#include "object/object_creation.h"
#include "sim/abilities/classes/abilities/ability_agmb_mine_resource.h"
#include "sim/abilities/classes/economy/ability_agld_gold_mine.h"
#include "sim/abilities/classes/economy/ability_ahar_gold_harvest.h"
#include "sim/abilities/classes/economy/economy_test_units.h"
#include "sim/abilities/classes/unit_stat_operations.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/widgets/destructable.h"
#include "sim/units/widgets/widget.h"

namespace tessera {
namespace {

using testing::ComputerPlayerTest;

constexpr std::int32_t kComputer = 1;
constexpr std::int32_t kPassiveOwner = 15;
constexpr std::uint32_t kHallBit = 0x40;
constexpr std::uint32_t kWorkerBit = 0x10;
constexpr std::uint32_t kGold = UnitAIRecord::kMarkGold;
constexpr std::uint32_t kLumber = UnitAIRecord::kMarkLumber;
constexpr std::uint32_t kGoldBefore = UnitAIRecord::kMarkedGoldBefore;
constexpr std::uint32_t kLumberBefore = UnitAIRecord::kMarkedLumberBefore;
// The demo data's chopping tree.
constexpr TypeCode kTreeType = CodeFromString("BTwl");

// The units that were sent to ask for their job, in order.
struct JobOrders final : ComputerPlayers {
    void HandleUnitOrder(Agent& unit, const std::uint32_t orderId, Agent* /*order*/) override {
        if (orderId == kComputerOrderFirst) asked.push_back(&unit);
    }
    std::vector<Agent*> asked;
};

struct HarvestTest : ComputerPlayerTest {
    void SetUp() override {
        ComputerPlayerTest::SetUp();
        ComputerPlayerPort::Install(jobs);
        player = CreateAIPlayer(kComputer);
        ASSERT_NE(player, nullptr);
        town = CreateTownSite(0, 0);
        Unit* const mine = UnitAt(kPassiveOwner, 300, 0, "ugol");
        auto* const resource = static_cast<UnitOwnedAgent*>(CreateAgent(kMineAbilityCode));
        AddAbility(*mine, *resource);
        SetUnitMineAmount(*mine, 5000);
        town->AddMine(*mine);
        Unit* const hall = UnitAt(kComputer, -300, 0, "htow");
        hall->interfaceBits |= kHallBit;
        town->SetTownHall(hall);
        player->townIndex[0] = town->index;
    }
    void TearDown() override {
        ComputerPlayerPort::TakeBack();
        ComputerPlayerTest::TearDown();
    }

    // A worker of the computer player that mines gold and chops (or only chops), adopted, of the
    // town, with the marks given.
    Unit* Worker(const std::uint32_t marks, const char* type = "hpea", const bool goldToo = true) {
        Unit* const unit = UnitAt(kComputer, 0, 100, type);
        unit->interfaceBits |= kWorkerBit;
        AbilityAhrl* const harvest =
            goldToo ? Make<AbilityAhar>(AbilityAhar::kTypeCode) : Make<AbilityAhrl>(AbilityAhrl::kTypeCode);
        harvest->AttachAbilityToOwner(*unit);
        AddAbility(*unit, *harvest);
        harvest->ApplyLevelValues(*unit);
        AIAdoptUnit(unit);
        UnitAIRecord* const record = AIRecordOf(*unit);
        EXPECT_NE(record, nullptr);
        if (record != nullptr) {
            record->SetFlags(record->Flags() | marks);
            SetToLiveAgent(record->town, town);
        }
        return unit;
    }
    // The worker works the mine: its current order is the harvest order on it.
    void Gathering(Unit& unit) {
        OrderTargetArgs args;
        args.target = town->FirstMine();
        Order* const order = CreateTargetOrder(AbilityAhrb::kOrderHarvest, unit.ownerIndex, args);
        ASSERT_NE(order, nullptr);
        SetToLiveAgent(unit.currentOrder, order);
    }
    static std::uint32_t Marks(const Unit& unit) {
        const UnitAIRecord* const record = AIRecordOf(unit);
        return record != nullptr ? record->Flags() & (kGold | kLumber | kGoldBefore | kLumberBefore) : 0xFFu;
    }
    bool AskedForJob(const Unit& unit) const {
        for (const Agent* const asked : jobs.asked)
            if (asked == &unit) return true;
        return false;
    }

    JobOrders jobs;
    AIPlayer* player = nullptr;
    AITownSite* town = nullptr;
};

TEST_F(HarvestTest, ACycleStartMovesTheMarksIntoTheLastCyclesMarks) {
    struct Case {
        std::uint32_t before;
        std::uint32_t after;
    };
    const Case cases[] = {
        {kGold, kGoldBefore},
        {kGold | kGoldBefore, kGoldBefore},
        {kGoldBefore, 0},
        {kLumber, kLumberBefore},
        {kLumber | kLumberBefore, kLumberBefore},
        {kLumberBefore, 0},
        {kGold | kLumber, kGoldBefore | kLumberBefore},
    };
    std::vector<Unit*> workers;
    for (const Case& c : cases) workers.push_back(Worker(c.before));
    EXPECT_EQ(player->BeginHarvestCycle(), 0);
    for (std::size_t i = 0; i < workers.size(); ++i)
        EXPECT_EQ(Marks(*workers[i]), cases[i].after) << cases[i].before;
}

TEST_F(HarvestTest, WorkersStillOnTheirJobKeepItAndOnlyTheMissingAreRecruited) {
    // Adopted units go to the head of the list: the idle worker made last is met first.
    Unit* const keeperA = Worker(kGoldBefore);
    Unit* const keeperB = Worker(kGoldBefore);
    Unit* const idleOfLastCycle = Worker(kGoldBefore);
    Unit* const spare = Worker(0);
    Gathering(*keeperA);
    Gathering(*keeperB);
    jobs.asked.clear();
    player->AssignHarvesters(0, 3, true);
    EXPECT_EQ(Marks(*keeperA), kGold | kGoldBefore);
    EXPECT_EQ(Marks(*keeperB), kGold | kGoldBefore);
    EXPECT_FALSE(AskedForJob(*keeperA)) << "a kept worker goes on as it is";
    // The third comes from the free workers: the idle one of the last cycle is not kept but met
    // first when recruiting.
    EXPECT_EQ(Marks(*spare), kGold);
    EXPECT_TRUE(AskedForJob(*spare));
    EXPECT_EQ(Marks(*idleOfLastCycle), kGoldBefore) << "the count was reached";
}

TEST_F(HarvestTest, AGroupIsNeverRaidedForWorkersWhileTheFlagKeepsGroups) {
    struct Case {
        const char* what;
        std::uint32_t flags;
        std::uint32_t marks;
    };
    for (const Case& c : {Case{"groups kept", AIPlayer::kFlagKeepGroupsWhileHarvesting, 0u},
                          Case{"groups may give workers", 0u, kGold}}) {
        SCOPED_TRACE(c.what);
        // The last unit of a town that leaves takes the town out of the slots.
        player->townIndex[0] = town->index;
        player->aiFlags = c.flags;
        Unit* const member = Worker(0);
        SetToLiveAgent(AIRecordOf(*member)->captain, CreateAICaptain(kComputer, AICaptain::kModeHome, 0, 0));
        ASSERT_TRUE(IsLive(AIRecordOf(*member)->captain));
        player->AssignHarvesters(0, 1, true);
        EXPECT_EQ(Marks(*member), c.marks);
        EXPECT_EQ(IsLive(AIRecordOf(*member)->captain), c.marks == 0) << "a recruit leaves its group";
        player->RemoveUnit(*member);
    }
}

// While a defence runs the spirit workers defend: recruiting stops at the first of them and
// marks nobody after it in that call.
TEST_F(HarvestTest, ASpiritWorkerStopsRecruitingWhileTheDefenceHasATarget) {
    struct Case {
        const char* what;
        bool defending;
        bool spiritMarked;
        bool afterMarked;
    };
    for (const Case& c :
         {Case{"a defence runs", true, false, false}, Case{"no defence", false, true, true}}) {
        SCOPED_TRACE(c.what);
        player->townIndex[0] = town->index;
        // The list is newest first: first, spirit, after.
        Unit* const after = Worker(0);
        Unit* const spirit = Worker(0, "ugho");
        Unit* const first = Worker(0);
        Unit* const enemy = UnitAt(2, 900, 900);
        if (c.defending) SetToLiveAgent(player->defenseTarget, enemy);
        player->AssignHarvesters(0, 3, true);
        EXPECT_EQ(Marks(*first), kGold);
        EXPECT_EQ(Marks(*spirit), c.spiritMarked ? kGold : 0u);
        EXPECT_EQ(Marks(*after), c.afterMarked ? kGold : 0u);
        player->defenseTarget.Clear();
        for (Unit* const unit : {after, spirit, first}) player->RemoveUnit(*unit);
    }
}

TEST_F(HarvestTest, TheMainTownsLumberCallTakesEveryFreeChopperWhateverTheCount) {
    std::vector<Unit*> choppers;
    for (int i = 0; i < 3; ++i) choppers.push_back(Worker(0, "hpea", false));
    Unit* const guard = Worker(0, "hpea", false);
    AIGuardPost* const post = player->AddGuardPost(CodeFromString("hpea"), 0, 0);
    SetToLiveAgent(AIRecordOf(*guard)->guardPost, post);
    jobs.asked.clear();
    player->AssignHarvesters(0, 1, false);
    for (Unit* const chopper : choppers) {
        EXPECT_EQ(Marks(*chopper), kLumber);
        EXPECT_TRUE(AskedForJob(*chopper));
    }
    EXPECT_EQ(Marks(*guard), 0u) << "a guard keeps its post";
}

TEST_F(HarvestTest, NoTownOrNoUsableMineMeansNoWorkerIsMarked) {
    Unit* const worker = Worker(0);
    struct Case {
        const char* what;
        std::int32_t slot;
    };
    for (const Case& c :
         {Case{"a slot out of range", 4}, Case{"an empty slot", 2}, Case{"a negative slot", -1}}) {
        SCOPED_TRACE(c.what);
        player->AssignHarvesters(c.slot, 1, true);
        EXPECT_EQ(Marks(*worker), 0u);
    }
    // A mine that is no plain gold mine needs a live hall.
    Unit* const hall = town->TownHall();
    town->FirstMine()->typeRecord = static_cast<std::uint32_t>(CodeFromString("egol"));
    town->SetTownHall(nullptr);
    player->AssignHarvesters(0, 1, true);
    EXPECT_EQ(Marks(*worker), 0u);
    town->SetTownHall(hall);
    player->AssignHarvesters(0, 1, true);
    EXPECT_EQ(Marks(*worker), kGold);
}

struct TreeSlotTest : HarvestTest {
    void SetUp() override {
        HarvestTest::SetUp();
        OpenScripts({});
        dropOff = UnitAt(kComputer, 0, 0, "htow");
        dropOff->unitFlags |= 0x8000;
        AIAdoptUnit(dropOff);
    }
    Destructable* TreeAt(const Real x, const Real y) {
        Destructable* const tree = CreateDestructable(kTreeType, 50.0f, x, y, 0.0f, 0.0f, 1.0f, 0);
        EXPECT_NE(tree, nullptr);
        return tree;
    }
    Unit* dropOff = nullptr;
};

TEST_F(TreeSlotTest, FullSlotsAreNotSearchedAgainAndAnEmptiedSlotTakesAFartherTree) {
    std::vector<Destructable*> trees;
    for (int i = 0; i < 8; ++i) trees.push_back(TreeAt(200.0f + 100.0f * static_cast<Real>(i), 0));
    player->RefreshTreeSlots();
    for (int slot = 0; slot < AIPlayer::kTreeSlots; ++slot)
        EXPECT_EQ(player->GetTreeSlot(slot), trees[static_cast<std::size_t>(slot)])
            << "nearest first, " << slot;
    // A ninth tree, nearer than all: the slots are full, so nothing is searched.
    Destructable* const nearer = TreeAt(100, 0);
    player->RefreshTreeSlots();
    for (int slot = 0; slot < AIPlayer::kTreeSlots; ++slot) EXPECT_NE(player->GetTreeSlot(slot), nearer);
    // The tree of slot 3 dies: the emptied slot carries the largest distance and takes even a tree
    // farther than every other.
    trees[3]->SetLife(0);
    nearer->SetLife(0);
    Destructable* const farther = TreeAt(1150, 0);
    player->ConsiderTree(*farther, *dropOff);
    EXPECT_EQ(player->GetTreeSlot(3), farther);
}

TEST_F(TreeSlotTest, NextTreeHandsTheLiveSlotsOutInTurn) {
    Destructable* const second = TreeAt(300, 0);
    Destructable* const fifth = TreeAt(600, 0);
    SetToLiveAgent(player->treeSlot[2], second);
    SetToLiveAgent(player->treeSlot[5], fifth);
    player->nextTreeSlot = 5;
    const Widget* const expected[] = {second, fifth, second};
    for (const Widget* const tree : expected) EXPECT_EQ(player->NextTree(), tree);
    second->SetLife(0);
    fifth->SetLife(0);
    EXPECT_EQ(player->NextTree(), nullptr) << "eight slots tried, none alive";
}

// A new worker wakes the idle ones: each that is not hidden asks for its job, the busy keep at
// their work.
TEST_F(HarvestTest, ANewWorkerWakesTheIdleWorkersThatAreNotHidden) {
    Unit* const idle = Worker(0);
    Unit* const mining = Worker(kGold);
    Gathering(*mining);
    Unit* const hidden = Worker(0);
    hidden->unitFlags |= Unit::kFlagHidden;
    jobs.asked.clear();
    Worker(0);
    EXPECT_TRUE(AskedForJob(*idle));
    EXPECT_FALSE(AskedForJob(*mining)) << "a worker at its work";
    EXPECT_FALSE(AskedForJob(*hidden)) << "a hidden worker";
}

// A computer player with its sparing-harvest option (the flag the script sets with bit 6): its
// workers take 1 gold a visit to the mine, strike a tree for a tenth and hand in 1 lumber for a
// load; without the option, or for another player, the full amounts go.
struct SparingHarvestTest : ComputerPlayerTest {
    void SetUp() override {
        ComputerPlayerTest::SetUp();
        ComputerPlayerPort::Install(service);
        // The bundled data: its trees, and its workers' races.
        OpenScripts({});
        player = CreateAIPlayer(kComputer);
        ASSERT_NE(player, nullptr);
    }
    void TearDown() override {
        ComputerPlayerPort::TakeBack();
        ComputerPlayerTest::TearDown();
    }
    AbilityAhar& Worker(const std::int32_t owner, const char* type) {
        return testing::GiveTestHarvest(*UnitAt(owner, 500, 500, type));
    }
    AbilityAgld& Mine() {
        return testing::GiveTestGoldMine(*UnitAt(kPassiveOwner, 500, 500, "ngol"), 100.0f);
    }
    static void Strike(AbilityAhar& harvest, Destructable& tree) {
        harvest.SetHarvestSite(&tree, true);
        AgentEvent hit(AbilityAhrl::kStrokeHitEvent, nullptr);
        harvest.DeliverEvent(hit);
    }

    ComputerPlayerService service;
    AIPlayer* player = nullptr;
};

TEST_F(SparingHarvestTest, TheOptionTakesOneGoldAVisitStrikesForATenthAndHandsInOneLumber) {
    struct Case {
        const char* what;
        std::int32_t owner;
        bool option;
        std::int32_t goldTaken;
        Real treeLifeLost;
        std::int32_t lumberCredited;
    };
    const Case cases[] = {
        {"a computer player without the option", kComputer, false, 10, 5.0f, 5},
        {"a computer player with it", kComputer, true, 1, 0.1f, 1},
        {"a player without a computer player", 2, true, 10, 5.0f, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.option) {
            player->aiFlags |= AIPlayer::kFlagKeepGroupsWhileHarvesting;
        } else {
            player->aiFlags &= ~AIPlayer::kFlagKeepGroupsWhileHarvesting;
        }
        AbilityAhar& harvest = Worker(c.owner, "kwkr");
        AbilityAgld& mine = Mine();
        Unit& mineUnit = *mine.OwnerUnitOfAbility();
        harvest.MineReached(mineUnit);
        ASSERT_EQ(mine.insideCount, 1);
        AdvanceFirstClock(1.05f);
        harvest.LeftMine(mineUnit);
        EXPECT_EQ(100 - mine.goldRemaining, c.goldTaken);
        EXPECT_EQ(harvest.carried, c.goldTaken);

        Destructable* const tree = CreateDestructable(kTreeType, 50.0f, 520, 500, 0.0f, 0.0f, 1.0f, 0);
        ASSERT_NE(tree, nullptr);
        Strike(harvest, *tree);
        EXPECT_NEAR(50.0f - tree->GetLife(), c.treeLifeLost, 0.001f);
        EXPECT_TRUE(harvest.CarriesLumber()) << "the gold was dropped for the lumber";
        const std::int32_t before = GetGame()->GetPlayer(c.owner)->Stat(kStatLumber);
        harvest.Deposit(true);
        EXPECT_EQ((GetGame()->GetPlayer(c.owner)->Stat(kStatLumber) - before) / 10, c.lumberCredited);
    }
}

// The workers of the race that marks trees leave the tree they strike marked (its alternate
// texture); the others leave it as it was.
TEST_F(SparingHarvestTest, OnlyTheTreeMarkingRacesWorkersMarkTheTreeTheyStrike) {
    const TypeCode marking = CodeFromString("swkr");
    ASSERT_EQ(GetUnitTypeRace(marking), AbilityAhrl::kTreeMarkingRace) << "the demo data's Tender";
    ASSERT_NE(GetUnitTypeRace(CodeFromString("kwkr")), AbilityAhrl::kTreeMarkingRace);
    for (const char* const type : {"swkr", "kwkr"}) {
        SCOPED_TRACE(type);
        AbilityAhar& harvest = Worker(kComputer, type);
        Destructable* const tree = CreateDestructable(kTreeType, 50.0f, 520, 500, 0.0f, 0.0f, 1.0f, 0);
        ASSERT_NE(tree, nullptr);
        Strike(harvest, *tree);
        EXPECT_EQ((tree->Flags() & kDestructableAltTexture) != 0, CodeFromString(type) == marking);
        EXPECT_LT(tree->GetLife(), 50.0f) << "struck";
    }
}

}  // namespace
}  // namespace tessera
