#include "ai/ai_unit_adoption.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ai/ai_guard_post.h"
#include "ai/ai_handles.h"
#include "ai/ai_neutral_camps.h"
#include "ai/ai_player.h"
#include "ai/ai_test_fixture.h"
#include "ai/ai_town_sites.h"
#include "ai/ai_unit_record.h"
#include "object/object_creation.h"
#include "sim/abilities/classes/abilities/ability_agmb_mine_resource.h"
#include "sim/abilities/classes/unit_stat_operations.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/events/unit_event_dispatch.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/task_stack.h"
#include "sim/units/records/unit_ai_record.h"

namespace tessera {
namespace {

using testing::ComputerPlayerTest;

constexpr std::uint32_t kHallBit = 0x40;
constexpr std::int32_t kPassiveOwner = 15;

struct AIUnitsTest : ComputerPlayerTest {
    Unit* HallAt(const std::int32_t owner, const Real x, const Real y) {
        Unit* const hall = UnitAt(owner, x, y, "htow");
        hall->interfaceBits |= kHallBit;
        return hall;
    }
    Unit* MineAt(const Real x, const Real y, const std::int32_t gold) {
        Unit* const mine = UnitAt(kPassiveOwner, x, y, "ngol");
        auto* const ability = static_cast<UnitOwnedAgent*>(CreateAgent(kMineAbilityCode));
        AddAbility(*mine, *ability);
        SetUnitMineAmount(*mine, gold);
        mine->unitFlags |= Unit::kFlagMine;
        return mine;
    }
    static std::int32_t ListedUnits(const AIPlayer& player) {
        std::int32_t count = 0;
        for (const auto* node = ResolveAs<UnitOwnedAgent>(player.unitListHead); node != nullptr;
             node = ResolveAs<UnitOwnedAgent>(node->nextInOwnerList))
            ++count;
        return count;
    }
};

TEST_F(AIUnitsTest, OnlyAComputerPlayersUnitThatTakesOrdersIsAdopted) {
    AIPlayer* const player = CreateAIPlayer(1);
    ASSERT_NE(player, nullptr);
    struct Case {
        const char* what;
        std::int32_t owner;
        std::uint32_t flags;
        bool adopted;
    };
    for (const Case& c : {Case{"its own unit", 1, 0, true}, Case{"one that refuses orders", 1, 0x100, false},
                          Case{"another player's", 2, 0, false}}) {
        SCOPED_TRACE(c.what);
        Unit* const unit = UnitAt(c.owner, 100, 100);
        unit->unitFlags |= c.flags;
        const std::int32_t before = ListedUnits(*player);
        AIAdoptUnit(unit);
        EXPECT_EQ((unit->unitFlags & Unit::kFlagComputerControlled) != 0, c.adopted);
        EXPECT_EQ(AIRecordOf(*unit) != nullptr, c.adopted);
        EXPECT_EQ(ListedUnits(*player), before + (c.adopted ? 1 : 0));
    }
    // Removed again, the unit is no longer the computer player's.
    Unit* const unit = UnitAt(1, 50, 50);
    AIAdoptUnit(unit);
    player->RemoveUnit(*unit);
    EXPECT_EQ(unit->unitFlags & Unit::kFlagComputerControlled, 0u);
    EXPECT_EQ(GetUnitAIRecord(*unit), nullptr);
}

// A carrier in the air is listed and given a record, but no town, group or job: others load it
// and send it. Held to the ground, it is placed as any unit.
TEST_F(AIUnitsTest, AFlyingCarrierIsListedButGivenNoJob) {
    constexpr std::uint32_t kUnitFlagAir = 0x20000000;
    AIPlayer* const player = CreateAIPlayer(1);
    ASSERT_NE(player, nullptr);
    testing::StartedOrders started;
    struct Case {
        const char* what;
        std::int32_t heightLock;
        bool placed;
    };
    for (const Case& c : {Case{"flying", 0, false}, Case{"held to the ground", 1, true}}) {
        SCOPED_TRACE(c.what);
        Unit* const carrier = UnitAt(1, 100, 100);
        carrier->unitFlags |= kUnitFlagAir;
        carrier->heightLockCount = c.heightLock;
        AddAbility(*carrier, *static_cast<UnitOwnedAgent*>(CreateAgent(CodeFromString("Adro"))));
        const std::int32_t before = ListedUnits(*player);
        AIAdoptUnit(carrier);
        EXPECT_EQ(ListedUnits(*player), before + 1);
        EXPECT_NE(AIRecordOf(*carrier), nullptr);
        EXPECT_NE(carrier->unitFlags & Unit::kFlagComputerControlled, 0u);
        EXPECT_EQ(started.LastOf(*carrier).orderId != 0, c.placed) << "the stop and the job order";
    }
}

// The job order: a unit whose record says so attacks a random target, a computer player's unit
// asks its player, a unit of a player without one goes back to standing; the lock the answer
// takes is given back.
TEST_F(AIUnitsTest, TheJobOrderIsAnsweredByTheRecordOrTheComputerOrTheStandingTasks) {
    ComputerPlayerService service;
    ComputerPlayerPort::Install(service);
    ASSERT_NE(CreateAIPlayer(1), nullptr);
    testing::StartedOrders started;
    const auto askForJob = [](Unit& unit) {
        QueueUnitOrder(unit, CreateOrder(kComputerOrderFirst, unit.ownerIndex), true, true);
    };
    Unit* const raider = UnitAt(1, 100, 100);
    AIAdoptUnit(raider);
    UnitAIRecord* const record = AIRecordOf(*raider);
    ASSERT_NE(record, nullptr);
    record->SetFlags(record->Flags() | UnitAIRecord::kFlagAnswersJobItself);
    askForJob(*raider);
    const auto startedByRaider = [&](const OrderId id) {
        return std::any_of(started.log.begin(), started.log.end(),
                           [&](const auto& s) { return s.unit == raider && s.orderId == id; });
    };
    EXPECT_TRUE(startedByRaider(0xD000E)) << "the attack at a random target";
    EXPECT_EQ(raider->orderLock, 0);

    Unit* const stranger = UnitAt(2, 200, 200);
    ASSERT_EQ(stranger->Flags() & kAgentFlagBusy, 0u);
    askForJob(*stranger);
    // The standing tasks ran: the last of them marks the unit ready for what it may attack.
    EXPECT_NE(stranger->Flags() & kAgentFlagBusy, 0u);
    EXPECT_EQ(stranger->orderLock, 0);
    ComputerPlayerPort::TakeBack();
}

TEST_F(AIUnitsTest, AHallLostNearHomeMovesTheHomeToAnotherHall) {
    struct Case {
        Real lostAt;
        bool moves;
    };
    for (const Case c : {Case{600.0f, true}, Case{800.0f, false}}) {
        SCOPED_TRACE(c.lostAt);
        AIPlayer* const player = CreateAIPlayer(1);
        Unit* const far = HallAt(1, 3000, 3000);
        Unit* const lost = HallAt(1, c.lostAt, 0);
        AIAdoptUnit(far);
        AIAdoptUnit(lost);
        player->pointX.SetValue(0);
        player->pointY.SetValue(0);
        player->RemoveUnit(*lost);
        EXPECT_FLOAT_EQ(player->pointX.Value(), c.moves ? 3000.0f : 0.0f);
        ClearAIGlobalTables();
        RemoveAgent(player);
    }
}

TEST_F(AIUnitsTest, TownSlotsThatNoUnitNamesAreDroppedAndTheRestMoveUp) {
    AIPlayer* const player = CreateAIPlayer(1);
    AITownSite* sites[4];
    for (int i = 0; i < 4; ++i) {
        sites[i] = CreateTownSite(1000.0f * static_cast<Real>(i), 0);
        player->townIndex[i] = sites[i]->index;
    }
    // Units of the first, third and fourth towns; none of the second.
    for (const int town : {0, 2, 3}) {
        Unit* const unit = UnitAt(1, 10, 10);
        AIAdoptUnit(unit);
        SetToLiveAgent(AIRecordOf(*unit)->town, sites[town]);
    }
    player->treeSlot[0] = AgentHandleField{3, 4, 0};
    player->DropUnusedTowns();
    EXPECT_EQ(player->townIndex[0], sites[0]->index);
    EXPECT_EQ(player->townIndex[1], sites[2]->index);
    EXPECT_EQ(player->townIndex[2], sites[3]->index);
    EXPECT_EQ(player->townIndex[3], -1);
    EXPECT_TRUE(player->treeSlot[0].IsEmpty()) << "a move forgets the trees";
    // Four slots taken: a fifth site finds no place.
    player->townIndex[3] = 9;
    EXPECT_EQ(player->AddTownIndex(12), AIPlayer::kTownSlots);
    EXPECT_EQ(player->AddTownIndex(sites[2]->index), 1);
}

TEST_F(AIUnitsTest, AGuardPostIsRefilledUntilItsFourthUnitAndTheNewerPostFillsFirst) {
    AIPlayer* const player = CreateAIPlayer(1);
    const TypeCode footman = CodeFromString("hfoo");
    // A unit the computer player owns from the start gets a post where it stands.
    Unit* const first = UnitAt(1, 500, 600);
    AIAdoptUnit(first);
    AIGuardPost* const post = ResolveAs<AIGuardPost>(player->guardPostListHead);
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->fillCount, 1);
    EXPECT_FLOAT_EQ(post->x.Value(), 500.0f);
    EXPECT_EQ(post->Guard(), first);
    player->ChooseMainTown();
    EXPECT_EQ(player->aiFlags & AIPlayer::kFlagChoosingMainTown, 0u);

    Unit* guard = first;
    for (std::int32_t fill = 1; fill <= 4; ++fill) {
        SCOPED_TRACE(fill);
        RemoveAgent(guard);
        production.requested.clear();
        player->RefillGuardPosts();
        if (fill == 4) {
            EXPECT_TRUE(production.requested.empty()) << "filled four times: no more";
            break;
        }
        ASSERT_EQ(production.requested.size(), 1u);
        EXPECT_EQ(production.requested[0], footman);
        guard = UnitAt(1, 0, 0);
        AIAdoptUnit(guard);
        EXPECT_EQ(post->Guard(), guard);
        EXPECT_EQ(post->fillCount, fill + 1);
        EXPECT_EQ(ResolveAs<AIGuardPost>(AIRecordOf(*guard)->guardPost), post);
    }

    // Two posts of the type waiting: the newer takes the next unit.
    AIGuardPost* const older = player->AddGuardPost(footman, 10, 10);
    AIGuardPost* const newer = player->AddGuardPost(footman, 20, 20);
    Unit* const next = UnitAt(1, 0, 0);
    AIAdoptUnit(next);
    EXPECT_EQ(newer->Guard(), next);
    EXPECT_TRUE(older->IsWaiting());
}

// Clearing the posts lets go of their units as well; a unit adopted again leaves its post and
// group and comes back once, as a new unit would.
TEST_F(AIUnitsTest, ClearedPostsLetTheirGuardsGoAndAReadoptedGuardComesBackOnce) {
    const auto posts = [](const AIPlayer& player) {
        std::vector<AIGuardPost*> list;
        for (AIGuardPost* post = ResolveAs<AIGuardPost>(player.guardPostListHead); post != nullptr;
             post = ResolveAs<AIGuardPost>(post->next))
            list.push_back(post);
        return list;
    };
    AIPlayer* const player = CreateAIPlayer(1);
    Unit* const west = UnitAt(1, -500, 0);
    Unit* const east = UnitAt(1, 500, 0);
    for (Unit* const unit : {west, east}) AIAdoptUnit(unit);
    ASSERT_EQ(posts(*player).size(), 2u);
    ASSERT_EQ(ListedUnits(*player), 2);

    AIGuardPost* const westPost = ResolveAs<AIGuardPost>(AIRecordOf(*west)->guardPost);
    ASSERT_NE(westPost, nullptr);
    const ObjectHandle westPostHandle = westPost->Handle();
    AIReadoptUnit(*west);
    EXPECT_EQ(ListedUnits(*player), 2) << "listed once";
    EXPECT_NE(west->unitFlags & Unit::kFlagComputerControlled, 0u);
    ASSERT_NE(AIRecordOf(*west), nullptr);
    EXPECT_NE(AIRecordOf(*west)->guardPost.Handle(), westPostHandle) << "a post of its own again";
    EXPECT_EQ(posts(*player).size(), 2u);

    ClearAIGuardPosts(5);  // no computer player: nothing
    ClearAIGuardPosts(1);
    EXPECT_TRUE(posts(*player).empty());
    EXPECT_EQ(ListedUnits(*player), 0);
    for (Unit* const unit : {west, east}) {
        EXPECT_EQ(unit->unitFlags & Unit::kFlagComputerControlled, 0u);
        EXPECT_EQ(AIRecordOf(*unit), nullptr);
    }
}

TEST_F(AIUnitsTest, ASiteLiesPastItsHallAndGathersBetweenHallAndMine) {
    // Without a computer player in the game, a mine is no town site.
    AIAdoptUnit(MineAt(5000, 5000, 100));
    EXPECT_EQ(AITownSiteCount(), 0);
    ASSERT_NE(CreateAIPlayer(1), nullptr);
    Unit* const mine = MineAt(0, 0, 5000);
    AIAdoptUnit(mine);
    ASSERT_EQ(AITownSiteCount(), 1);
    AITownSite* const site = GetAITownSite(0);
    EXPECT_EQ(site->FirstMine(), mine);
    EXPECT_FLOAT_EQ(site->siteX.Value(), 0.0f);
    site->SetTownHall(HallAt(1, 1000, 0));
    EXPECT_FLOAT_EQ(site->gatherX.Value(), 500.0f);
    EXPECT_FLOAT_EQ(site->siteX.Value(), 1300.0f);
    EXPECT_FLOAT_EQ(site->siteY.Value(), 0.0f);
    // A hall standing on its mine keeps a point: no direction to go past it.
    site->SetTownHall(HallAt(1, 0, 0));
    EXPECT_FLOAT_EQ(site->siteX.Value(), 0.0f);
    EXPECT_FLOAT_EQ(site->gatherX.Value(), 0.0f);
}

TEST_F(AIUnitsTest, TheExpansionChoiceIsKeptWhileItsMineHoldsMoreThan600Gold) {
    AIPlayer* const player = CreateAIPlayer(1);
    Unit* const farMine = MineAt(3000, 0, 601);
    AIAdoptUnit(farMine);
    EXPECT_EQ(player->CurrentTownIndex(), 0);
    EXPECT_TRUE(player->currentTownTimer.IsScheduled());
    // A nearer site appears, but the choice is kept while the timer runs and the mine has gold.
    AIAdoptUnit(MineAt(1000, 0, 5000));
    EXPECT_EQ(player->CurrentTownIndex(), 0);
    // With 600 left the choice is made again.
    SetUnitMineAmount(*farMine, 600);
    EXPECT_EQ(player->CurrentTownIndex(), 1);
    // A mine with too little gold is never chosen.
    SetUnitMineAmount(*GetAITownSite(1)->FirstMine(), 600);
    player->currentTownTimer.Cancel();
    EXPECT_EQ(player->CurrentTownIndex(), -1);
}

// What blocks a town site: the first unit near its mine that is not of the player's side and is
// not left out of searches; the mine itself is none.
TEST_F(AIUnitsTest, ATownIsBlockedByAUnitNearItsMineThatIsNotOfThePlayersSide) {
    constexpr std::uint32_t kAgentFlagLeftOut = 0x8;
    AIPlayer* const player = CreateAIPlayer(1);
    ASSERT_NE(player, nullptr);
    Unit* const mine = MineAt(3000, 0, 5000);
    AITownSite* const site = CreateTownSite(3000, 0);
    ASSERT_NE(site, nullptr);
    site->AddMine(*mine);
    UnitAt(1, 3100, 0);
    UnitAt(12, 3000 + 1600, 0);
    Unit* const leftOut = UnitAt(12, 3200, 0);
    leftOut->SetFlags(leftOut->Flags() | kAgentFlagLeftOut);
    EXPECT_EQ(player->CurrentTownBlocker(site->index), nullptr) << "its own, a far and a left-out unit";
    Unit* const creep = UnitAt(12, 3400, 0);
    EXPECT_EQ(player->CurrentTownBlocker(site->index), creep);
}

TEST_F(AIUnitsTest, ThirteenNeutralUnitsMakeACampOfTwelveAndOneOfOne) {
    ASSERT_NE(CreateAIPlayer(12), nullptr);
    std::vector<Unit*> units;
    for (int n = 0; n < 13; ++n) {
        units.push_back(UnitAt(12, static_cast<Real>(n * 10), 0));
        AIAdoptUnit(units.back());
        EXPECT_EQ(GetUnitAIRecord(*units.back()), nullptr) << "camps keep no record";
    }
    ASSERT_EQ(NeutralCampCount(), 2);
    EXPECT_EQ(GetNeutralCamp(0)->memberCount, 12);
    EXPECT_EQ(GetNeutralCamp(1)->memberCount, 1);
    EXPECT_EQ(GetNeutralCamp(1)->FirstMember(), units[12]);
    // One 625 away from every camp starts a camp of its own.
    Unit* const far = UnitAt(12, 130 + 625, 0);
    AIAdoptUnit(far);
    EXPECT_EQ(NeutralCampCount(), 3);
    // A member that dies leaves its camp, which then has room again.
    GetNeutralCamp(0)->RemoveMember(*units[0]);
    EXPECT_EQ(GetNeutralCamp(0)->memberCount, 11);
    EXPECT_EQ(FindNeutralCamp(*UnitAt(12, 5, 0)), 0);
}

}  // namespace
}  // namespace tessera
