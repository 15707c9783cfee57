// A computer player's own work between script runs: the repair worker and the unit it chooses,
// the delayed ability orders (one caster per target, the last request of a caster, their ageing)
// and the random target of a unit let go of its jobs.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "ai/ai_found_units.h"
#include "ai/ai_geometry.h"
#include "ai/ai_handles.h"
#include "ai/ai_player.h"
#include "ai/ai_test_fixture.h"
#include "ai/ai_unit_adoption.h"
#include "ai/ai_unit_record.h"
#include "base/random_stream.h"
#include "game/game.h"
#include "game/game_random.h"
#include "game/player.h"
#include "object/handle_table.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/abilities/ability_arep_repair.h"
#include "sim/abilities/classes/construction/ability_abnp_worker_construction.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/lifecycle/unit_initialisation.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/search/search_options.h"
#include "sim/units/types/flag_words.h"

namespace tessera {
namespace {

using testing::ComputerPlayerTest;

constexpr std::int32_t kComputer = 1;
constexpr std::int32_t kEnemy = 2;
constexpr OrderId kOrderJob = 0xD0006;
constexpr OrderId kOrderAttackMove = 0xD000F;
constexpr OrderId kOrderStop = 0xD0004;
constexpr OrderId kCastOrder = 0xD0101;

struct PeriodicTest : ComputerPlayerTest {
    void SetUp() override {
        ComputerPlayerTest::SetUp();
        player = WealthyComputer(kComputer);
        ASSERT_NE(player, nullptr);
    }
    Unit* Made(const std::int32_t owner, const char* const type, Real x, Real y, const bool adopt) {
        Real facing = 0;
        Unit* const unit = CreateUnit(owner, CodeFromString(type), x, y, facing, kCreateCountFinished, 0, 0);
        EXPECT_NE(unit, nullptr);
        if (unit != nullptr && adopt) AIAdoptUnit(unit);
        return unit;
    }
    // A unit of the computer player missing the given life.
    // A footman of the computer player let go of its jobs (its state names no player), whose
    // attack hits ground units and structures.
    Unit* Released(const Real x, const Real y) {
        Unit* const unit = Made(kComputer, "kfot", x, y, true);
        if (unit == nullptr) return nullptr;
        if (UnitAIRecord* const record = AIRecordOf(*unit)) record->state = -1;
        if (AttackAbility* const attack = ResolveAs<AttackAbility>(unit->attackAbility))
            attack->targetMask[0] = ParseFlagWords("ground,structure");
        return unit;
    }
    Unit* Damaged(const char* const type, const Real x, const Real y, const Real missing) {
        Unit* const unit = Made(kComputer, type, x, y, true);
        if (unit != nullptr) unit->life.SetValue(unit->GetLifeMaximum() - missing);
        return unit;
    }
    // The target of the unit's last order other than its job.
    const Agent* LastTargetOf(const Unit& unit) const {
        for (auto it = started.log.rbegin(); it != started.log.rend(); ++it)
            if (it->unit == &unit && it->orderId != kOrderJob) return it->target;
        return nullptr;
    }
    AIPlayer* player = nullptr;
    testing::StartedOrders started;
};

// Repair is worth it from 10 life missing; a unit on the move is repaired only within 1,500 of
// the worker, a structure wherever it stands. (The demo's repair ability takes no order yet, so
// the choice is asked with a repair that accepts every target.)
TEST_F(PeriodicTest, TheRepairChoiceIsTheMostDamagedUnitMissingMoreThanTenWithinReach) {
    struct Case {
        const char* what;
        const char* type;
        Real distance;
        Real missing;
        bool chosen;
    };
    const Case cases[] = {
        {"a footman missing 7", "kfot", 200, 7, false},
        {"a footman missing 11", "kfot", 200, 11, true},
        {"a footman 1,600 away", "kfot", 1600, 50, false},
        {"a barracks 1,600 away", "kbar", 1600, 50, true},
    };
    const auto any = [](Unit&) { return true; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const worker = Made(kComputer, "kwkr", 0, 0, true);
        Unit* const damaged = Damaged(c.type, c.distance, 0, c.missing);
        ASSERT_NE(worker, nullptr);
        ASSERT_NE(damaged, nullptr);
        // Structures are repaired while the script allows every unit to be.
        player->aiFlags |= 0x800;
        EXPECT_EQ(player->ChooseRepairTarget(*worker, any) == damaged, c.chosen);
        for (Unit* const unit : {worker, damaged}) player->RemoveUnit(*unit);
    }
}

TEST_F(PeriodicTest, OfTheDamagedUnitsTheLowestLifeWinsAndTheFirstOfATie) {
    Unit* const worker = Made(kComputer, "kwkr", 0, 0, true);
    Damaged("kfot", 100, 0, 20);
    Unit* const badly = Damaged("kfot", 150, 0, 200);
    Unit* const refused = Damaged("kfot", 120, 0, 300);
    const auto notRefused = [&](Unit& unit) { return &unit != refused; };
    EXPECT_EQ(player->ChooseRepairTarget(*worker, notRefused), badly) << "the repair's own check counts";
    Unit* const tie = Damaged("kfot", 130, 0, 200);
    // The newest adopted unit heads the list.
    EXPECT_EQ(player->ChooseRepairTarget(*worker, notRefused), tie);
}

// The periodic update takes a repair worker: a worker with the repair ability, kept while it is
// idle or at work.
TEST_F(PeriodicTest, TheRepairWorkerIsAWorkerWithTheRepairAbilityAndIsKept) {
    Made(kComputer, "kfot", 50, 0, true);
    EXPECT_EQ(player->TakeRepairWorker(), nullptr) << "a footman cannot repair";
    Unit* const worker = Made(kComputer, "kwkr", 0, 0, true);
    EXPECT_EQ(player->TakeRepairWorker(), worker);
    Made(kComputer, "kwkr", 100, 0, true);
    EXPECT_EQ(player->TakeRepairWorker(), worker) << "the idle worker is kept";
}

// A flyer with a job to go back to is first sent a repair worker, when it flies freely, misses
// more than 10 life and the worker's repair takes it. The repair mends structures: the flyer is
// made one (a building that lifted off), but for the last case.
TEST_F(PeriodicTest, ADamagedFreeFlyerIsSentTheRepairWorkerBeforeItsJob) {
    struct Case {
        const char* what;
        const char* type;
        Real missing;
        std::int32_t heightLocks;
        bool structure;
        bool repaired;
    };
    const Case cases[] = {
        {"a flyer missing 50", "nshf", 50, 0, true, true},
        {"a flyer missing 7", "nshf", 7, 0, true, false},
        {"a flyer held down", "nshf", 50, 1, true, false},
        {"a walker missing 50", "nshe", 50, 0, true, false},
        {"a flyer the repair does not take", "nshf", 50, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const worker = Made(kComputer, "kwkr", 0, 0, true);
        Unit* const damaged = Damaged(c.type, 80, 0, c.missing);
        ASSERT_NE(worker, nullptr);
        ASSERT_NE(damaged, nullptr);
        const auto* const repair = dynamic_cast<AbilityArep*>(
            FindAbility(*worker, AbilityArep::kTypeCode, true, false, true, false));
        ASSERT_NE(repair, nullptr);
        if (c.structure) damaged->unitFlags |= kUnitFlagStructure;
        damaged->heightLockCount = c.heightLocks;
        // The worker of the case, not one kept from the last.
        player->repairWorker.Clear();
        started.log.clear();
        player->DispatchJob(*damaged);
        const bool sent = std::any_of(started.log.begin(), started.log.end(), [&](const auto& order) {
            return order.unit == worker && order.orderId == repair->GetOrderId() && order.target == damaged;
        });
        EXPECT_EQ(sent, c.repaired);
        for (Unit* const unit : {worker, damaged}) player->RemoveUnit(*unit);
    }
}

// A structure under construction that nobody works on gets the first free worker; one whose
// builder still works on it gets none.
TEST_F(PeriodicTest, AFreeWorkerIsSentOnlyToASiteWhoseBuilderIsGone) {
    struct Case {
        const char* what;
        bool builderWorksOnIt;
    };
    const Case cases[] = {{"a site its builder works on", true}, {"a site nobody works on", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const site = Made(kComputer, "kbar", 400, 0, true);
        Unit* const builder = Made(kComputer, "kwkr", 300, 0, false);
        Unit* const worker = Made(kComputer, "kwkr", 0, 0, true);
        ASSERT_NE(site, nullptr);
        ASSERT_NE(builder, nullptr);
        ASSERT_NE(worker, nullptr);
        auto* const construction = dynamic_cast<AbilityABnP*>(MakeAbilityOfClass(AbilityABnP::kTypeCode));
        ASSERT_NE(construction, nullptr);
        construction->BeginConstruction(*site, 60.0f);
        AddAbilityAndNotify(*site, *construction);
        if (c.builderWorksOnIt)
            construction->builder.Set(GetAgentLink(ResolveHandle(builder->buildAbility.Handle())), 0);
        player->ResumeUnfinishedBuildings();
        EXPECT_EQ(LastTargetOf(*worker) == site, !c.builderWorksOnIt);
        for (Unit* const unit : {site, worker}) player->RemoveUnit(*unit);
        ShutDownUnit(*site);
    }
}

struct PendingOrderTest : PeriodicTest {
    void SetUp() override {
        PeriodicTest::SetUp();
        casterA = Made(kComputer, "kfot", 0, 0, true);
        casterB = Made(kComputer, "kfot", 100, 0, true);
        target = Made(kEnemy, "kfot", 300, 0, false);
        other = Made(kEnemy, "kfot", 300, 200, false);
    }
    Unit* casterA = nullptr;
    Unit* casterB = nullptr;
    Unit* target = nullptr;
    Unit* other = nullptr;
};

TEST_F(PendingOrderTest, OneCasterPerTargetAndTheLastRequestOfACasterIsIssuedAtTheTick) {
    player->AddPendingOrder(*casterA, kCastOrder, *other);
    player->AddPendingOrder(*casterA, kCastOrder, *target);
    player->AddPendingOrder(*casterB, kCastOrder + 1, *target);
    ASSERT_EQ(player->pendingOrders.entries.size(), 1u) << "the second caster's request is ignored";
    AdvanceFirstClock(0.01f);
    EXPECT_EQ(LastTargetOf(*casterA), target);
    EXPECT_NE(started.LastOf(*casterB).orderId, kCastOrder + 1);
    EXPECT_EQ(player->pendingOrders.entries[0].orderId, -1) << "issued once";
}

TEST_F(PendingOrderTest, ARequestNotRenewedGoesAtTheThirdAgeingAndACancelledOneIssuesNothing) {
    player->AddPendingOrder(*casterA, kCastOrder, *target);
    for (int ageing = 1; ageing <= 3; ++ageing) {
        player->AgePendingOrders();
        EXPECT_EQ(player->pendingOrders.entries.size(), ageing < 3 ? 1u : 0u) << ageing;
    }
    player->AddPendingOrder(*casterA, kCastOrder, *target);
    player->CancelPendingOrdersOf(*target);
    AdvanceFirstClock(0.01f);
    EXPECT_NE(LastTargetOf(*casterA), target);
    player->AgePendingOrders();
    EXPECT_TRUE(player->pendingOrders.entries.empty());
}

// A unit let go attacks a random enemy: structures before other units, the pick drawn from
// stream 13 among the first hundred found.
TEST_F(PeriodicTest, ARandomTargetIsAnEnemyUnitWhenNoStructureIsLeftAndAStopWithoutAny) {
    Unit* const released = Released(0, 0);
    player->AttackRandomTarget(*released);
    EXPECT_EQ(started.LastOf(*released).orderId, kOrderStop);
    std::set<const Unit*> enemies;
    for (int i = 0; i < 5; ++i) enemies.insert(Made(kEnemy, "kfot", 400 + 60 * i, 0, false));
    std::set<std::pair<Real, Real>> points;
    for (int draw = 0; draw < 12; ++draw) {
        player->AttackRandomTarget(*released);
        const testing::StartedOrders::Started order = started.LastOf(*released);
        EXPECT_EQ(order.orderId, kOrderAttackMove);
        points.insert({order.x, order.y});
    }
    EXPECT_GT(points.size(), 1u) << "drawn, not always the first";
    for (const auto& [x, y] : points) EXPECT_EQ(y, 0.0f) << "an enemy's point";
}

// Each draw is one roll of stream 13 over the first hundred, and no other stream moves: the roll
// made again from the stream as it stood names the unit whose point the order takes.
TEST_F(PeriodicTest, OnlyTheFirstHundredCandidatesCanBeDrawnAndTheDrawComesFromStream13) {
    Unit* const released = Released(0, 0);
    for (int i = 0; i < 130; ++i) Made(kEnemy, "kfot", 500 + 40 * (i % 20), 40 * (i / 20), false);
    // The enemies in the order the search offers them: the first hundred may be drawn.
    const SearchWord options[] = {kSearchAgentFlag8Clear, kSearchNonStructuresOnly, kSearchOwnedBy,
                                  SearchInt(kEnemy), kSearchEndOfOptions};
    const std::vector<Unit*> offered = FoundUnits(options);
    ASSERT_EQ(offered.size(), 130u);
    std::set<std::pair<Real, Real>> firstHundred;
    for (std::size_t i = 0; i < 100; ++i)
        firstHundred.insert({UnitPoint(*offered[i]).x, UnitPoint(*offered[i]).y});
    GameRandom* const random = GetGameRandom();
    ASSERT_NE(random, nullptr);
    const auto otherStreams = [&] {
        std::vector<std::uint32_t> hashes;
        for (std::uint32_t n = 0; n < kGameRandomStreamCount; ++n)
            if (n != 13) hashes.push_back(HashStreamState(random->Stream(n)));
        return hashes;
    };
    for (int draw = 0; draw < 60; ++draw) {
        SCOPED_TRACE(draw);
        const RandomStream before = random->Stream(13);
        const std::vector<std::uint32_t> othersBefore = otherStreams();
        player->AttackRandomTarget(*released);
        const testing::StartedOrders::Started order = started.LastOf(*released);
        ASSERT_EQ(order.orderId, kOrderAttackMove);
        EXPECT_EQ(firstHundred.count({order.x, order.y}), 1u) << "one of the last thirty was drawn";
        EXPECT_EQ(otherStreams(), othersBefore) << "another stream was drawn from";
        const std::uint32_t after = HashStreamState(random->Stream(13));
        random->Stream(13) = before;
        const auto roll = static_cast<std::size_t>(random->RollDice(13, 1, 100, 0, 1.0f));
        ASSERT_EQ(HashStreamState(random->Stream(13)), after) << "one roll of stream 13";
        ASSERT_GE(roll, 1u);
        ASSERT_LE(roll, 100u);
        const Vector2 expected = UnitPoint(*offered[roll - 1]);
        EXPECT_EQ(order.x, expected.x);
        EXPECT_EQ(order.y, expected.y);
    }
}

}  // namespace
}  // namespace tessera
