// The gathering abilities on units of a running game: the memory of unreachable targets, the
// load a worker carries and hands over at its player's depot, the orders a load allows, the
// stroke timing of a worker without an attack, and a whole gold trip from the mine to the depot.

#include <gtest/gtest.h>

#include <cstdint>
#include <variant>
#include <vector>

#include "game/game.h"
#include "game/player.h"
#include "game/simulation_events.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/economy/ability_agld_gold_mine.h"
#include "sim/abilities/classes/economy/ability_ahar_gold_harvest.h"
#include "sim/abilities/classes/economy/ability_artn_resource_depot.h"
#include "sim/abilities/classes/economy/economy_test_units.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {
namespace {

// Runs a worker's harvest ability against mines and depots in a small world and checks the load,
// the player's stock, the order statuses and the events that follow. Helper methods place units
// and give them abilities with fixed level values; the tests then call the ability's steps
// themselves or queue an order, and let simulated time pass with Seconds. Stock is read from the
// game's player, whose gold and lumber stats count in tenths. Tests that look at events collect
// them through a drain, which must be removed before the local vector it fills goes out of scope.
struct HarvestTest : testing::AbilityWorldTest {
    // A worker with the gold and lumber harvest: 10 gold, 20 lumber a trip.
    AbilityAhar& Worker(Vector2 at = {500, 500}, std::int32_t owner = 0) {
        return testing::GiveTestHarvest(*PlacedUnit(at, owner));
    }
    // A hall of the player taking gold and lumber (or gold alone).
    Unit* Depot(Vector2 at, std::int32_t owner = 0, bool lumberToo = true) {
        Unit* const unit = PlacedUnit(at, owner);
        auto* const marker = Make<AbilityArtn>(AbilityArtn::kTypeCode);
        marker->LevelTriple(AbilityArtn::kGoldSlot)[0].SetValue(1.0f);
        // With lumberToo false the value is 0, so MarkOwner sets only kUnitFlagTakesGold (0x4000);
        // with it true the owner ends with both bits, 0xC000.
        marker->LevelTriple(AbilityArtn::kLumberSlot)[0].SetValue(lumberToo ? 1.0f : 0.0f);
        marker->AttachAbilityToOwner(*unit);
        AddAbility(*unit, *marker);
        // MarkOwner turns the level values into unit flags, so both slots must be written first.
        // It is called by hand because the marker is made here without a data row and so does not
        // go through AbilityLoadData.
        marker->MarkOwner(*unit);
        return unit;
    }
    AbilityAgld& Mine(Vector2 at, Real gold) { return testing::GiveTestGoldMine(*PlacedUnit(at, 15), gold); }
    static std::int32_t Gold(std::int32_t player) {
        // The stat counts tenths, so a stat of 40 is 4 gold; the division drops any part below one
        // whole piece.
        return GetGame()->GetPlayer(player)->Stat(kStatGold) / 10;
    }
    static std::int32_t Lumber(std::int32_t player) {
        return GetGame()->GetPlayer(player)->Stat(kStatLumber) / 10;
    }
};

// The memory holds eight targets for ten seconds. The loop stores targets 0 to 7 at 0, 0.5 and so
// on up to 3.5 s, so when the ninth comes at 4 s, target 0 has the least time left (six seconds)
// and gives up its entry.
TEST_F(HarvestTest, ANinthUnreachableTargetReplacesTheOneWithTheLeastTimeLeft) {
    AbilityAhar& harvest = Worker();
    std::vector<Unit*> targets;
    for (int i = 0; i < 9; ++i) targets.push_back(PlacedUnit({100.0f + 20 * i, 100}, 15));
    for (int i = 0; i < 8; ++i) {
        harvest.RememberUnreachable(targets[i]);
        Seconds(0.5f);
    }
    harvest.RememberUnreachable(targets[8]);
    EXPECT_FALSE(harvest.IsRememberedUnreachable(targets[0])) << "the oldest entry went";
    for (int i = 1; i < 9; ++i) EXPECT_TRUE(harvest.IsRememberedUnreachable(targets[i])) << i;

    // Target 2 was stored at 1 s, target 1 again at 4 s.
    harvest.RememberUnreachable(targets[1]);
    // This moves the clock from 4 s to 11.1 s. Target 2, stored at 1 s, ran out at 11 s; target 3,
    // stored at 1.5 s, lasts until 11.5 s; targets 1 and 8, stored at 4 s, last until 14 s.
    Seconds(7.1f);
    EXPECT_TRUE(harvest.IsRememberedUnreachable(targets[1])) << "storing it again renewed its ten seconds";
    EXPECT_FALSE(harvest.IsRememberedUnreachable(targets[2])) << "forgotten ten seconds after it was stored";
    EXPECT_TRUE(harvest.IsRememberedUnreachable(targets[8]));
    EXPECT_TRUE(harvest.IsRememberedUnreachable(targets[3]));
    Seconds(3.0f);
    for (Unit* const target : targets) EXPECT_FALSE(harvest.IsRememberedUnreachable(target));
}

TEST_F(HarvestTest, TheLoadStopsAtTheCapacityAndAChangeOfKindDropsTheOldLoad) {
    AbilityAhar& harvest = Worker();
    harvest.goldCapacity = 10;
    // The second argument picks the kind, true for lumber. Adding 15 to an empty load is cut to
    // the capacity of 10, and the answer 1 tells the caller that the load is full.
    EXPECT_EQ(harvest.CarryAdd(15, false), 1) << "the capacity is reached";
    EXPECT_EQ(harvest.carried, 10);
    EXPECT_TRUE(harvest.CarriesGold());
    EXPECT_EQ(harvest.CarryAdd(0, false), 0);

    // Deposit(false) empties the worker without paying the player. The last gold check relies on
    // this: had these 10 been credited, the stock would show 14 and not 4.
    harvest.Deposit(false);
    EXPECT_EQ(harvest.CarryAdd(10, true), 0);
    EXPECT_TRUE(harvest.CarriesLumber());
    // A load has one kind at a time: the 10 lumber go before the 4 gold are put in, so carried is
    // 4 and not 14.
    EXPECT_EQ(harvest.CarryAdd(4, false), 0) << "gold in place of lumber";
    EXPECT_EQ(harvest.carried, 4);
    EXPECT_FALSE(harvest.CarriesLumber());
    EXPECT_EQ(Lumber(0), 0) << "the dropped lumber was never credited";

    harvest.Deposit(true);
    EXPECT_EQ(Gold(0), 4);
    EXPECT_EQ(harvest.carried, 0);
}

// The other player's depot stands 20 away, the gold-only one 200 and the full one 1000, so the
// closest hall is wrong once by owner and once by load. What the worker carries decides which
// halls count, so an empty worker gets nullptr. The far hall lies beyond the 800 that
// GiveTestHarvest sets as search radius and is still found: that radius does not limit the search
// for a depot.
TEST_F(HarvestTest, TheNearestDepotIsTheWorkersOwnThatTakesTheLoad) {
    AbilityAhar& harvest = Worker({500, 500});
    Unit* const far = Depot({1500, 500});
    Unit* const goldOnly = Depot({700, 500}, 0, false);
    Depot({520, 500}, 1);
    EXPECT_EQ(harvest.FindNearestDepot(false), nullptr) << "nothing carried, no depot takes it";

    harvest.CarryAdd(10, false);
    EXPECT_EQ(harvest.FindNearestDepot(false), goldOnly) << "another player's depot is not the worker's";
    harvest.Deposit(false);
    harvest.CarryAdd(5, true);
    EXPECT_EQ(harvest.FindNearestDepot(true), far) << "a depot for gold alone takes no lumber";
    EXPECT_EQ(harvest.lastDepot.Handle(), far->Handle());

    AbilityAhar& nobodys = Worker({500, 520}, 15);
    Depot({520, 520}, 15);
    nobodys.CarryAdd(10, false);
    EXPECT_EQ(nobodys.FindNearestDepot(false), nullptr) << "player 15 has no depot";
}

TEST_F(HarvestTest, ADepotStillBeingBuiltTakesNoLoads) {
    AbilityAhar& harvest = Worker({500, 500});
    Unit* const near = Depot({600, 500});
    Unit* const far = Depot({1500, 500});
    // The hall keeps its depot flags while this bit is set, so the refusal comes from the bit
    // alone. Both the check of one target and the search must honour it, or the hall 100 away
    // would win over the one 1000 away.
    near->unitFlags |= kUnitFlagUnderConstruction;
    harvest.CarryAdd(10, false);
    EXPECT_EQ(harvest.CheckDepositTarget(near), kStatusRefused);
    EXPECT_EQ(harvest.FindNearestDepot(false), far);
    near->unitFlags &= ~kUnitFlagUnderConstruction;
    EXPECT_EQ(harvest.FindNearestDepot(false), near) << "finished, it takes them";
}

TEST_F(HarvestTest, ReturnOrdersNeedALoadAndADepotUnit) {
    AbilityAhar& harvest = Worker();
    Unit* const hall = Depot({600, 500});
    enum class Form { kPoint, kDepot, kNoTarget };
    struct Case {
        const char* what;
        std::uint32_t order;
        bool loaded;
        Form form;
        std::int32_t status;
    };
    // In these rows 0 lets the order through, and 170 answers a return that has no load or is
    // aimed at a point. A return with a load may name a depot or nothing at all. The gather orders
    // that lack their target answer with statuses of their own.
    const Case cases[] = {
        {"return on a point", AbilityAhrr::kOrderReturn, true, Form::kPoint, 170},
        {"return-only on a point", AbilityAhrr::kOrderReturnOnly, true, Form::kPoint, 170},
        {"return-only without a load", AbilityAhrr::kOrderReturnOnly, false, Form::kDepot, 170},
        {"return-only with a load", AbilityAhrr::kOrderReturnOnly, true, Form::kDepot, 0},
        {"return with a load", AbilityAhrr::kOrderReturn, true, Form::kDepot, 0},
        // The command card's return button sends the order without a target.
        {"return with a load, no target", AbilityAhrr::kOrderReturn, true, Form::kNoTarget, 0},
        {"return with nothing to do, no target", AbilityAhrr::kOrderReturn, false, Form::kNoTarget, 170},
        {"gold search, no target", AbilityAhrb::kOrderGatherGold, false, Form::kNoTarget, 0},
        // The gather button aims at its mine or tree.
        {"gather wants a mine or a tree", AbilityAhrb::kOrderHarvest, false, Form::kNoTarget,
         order_status::kTargetFlagged},
        {"the targeted form names both kinds", 0xD0002, false, Form::kNoTarget, AbilityAhrb::kStatusBoth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one worker, so the load of the row before is dropped first; otherwise a
        // row with loaded false would still carry 5 gold.
        harvest.Deposit(false);
        if (c.loaded) harvest.CarryAdd(5, false);
        const std::int32_t status = c.form == Form::kPoint   ? harvest.CheckPointOrderForm(c.order, 600, 500)
                                    : c.form == Form::kDepot ? harvest.CheckTargetOrderForm(c.order, hall)
                                                             : harvest.CheckOrderForm(c.order);
        EXPECT_EQ(status, c.status);
    }
    harvest.Deposit(false);
    EXPECT_EQ(harvest.OrderAvailability(AbilityAhrr::kOrderReturnOnly), 170);
}

// GiveTestHarvest writes only level values and gives the unit no attack. The two delays of 0.5 are
// therefore the ability's own fallback, while the capacities of 20 and 10 show that
// ApplyLevelValues took over the level values.
TEST_F(HarvestTest, AWorkerWithoutAnAttackStrikesEveryHalfSecond) {
    AbilityAhar& harvest = Worker();
    EXPECT_EQ(harvest.strokeDelay.Value(), 0.5f);
    EXPECT_EQ(harvest.recoveryDelay.Value(), 0.5f);
    EXPECT_EQ(harvest.lumberCapacity, 20);
    EXPECT_EQ(harvest.goldCapacity, 10);
}

TEST_F(HarvestTest, AGoldTripTakesALoadFromTheMineToTheDepot) {
    AbilityAgld& mine = Mine({800, 800}, 25);
    Unit& mineUnit = *mine.OwnerUnitOfAbility();
    Unit* const hall = Depot({400, 400});
    AbilityAhar& harvest = Worker({780, 780});
    Unit& worker = *harvest.OwnerUnitOfAbility();
    // Events queued while the units were set up are drained first, so the trips start with an
    // empty queue.
    GetGame()->Events().DrainAll();

    // The test plays the trip's steps by hand in their order: into the mine, out of it, on to the
    // depot the ability names, and the deposit. With 25 gold and a capacity of 10 the trips bring
    // 10, 10 and 5, leaving 15, 5 and 0 in the mine.
    for (int trip = 0; trip < 3; ++trip) {
        SCOPED_TRACE(trip);
        harvest.MineReached(mineUnit);
        EXPECT_EQ(mine.ShaftWorker(3), &worker);
        // Mining takes the one second set by GiveTestGoldMine; the extra 0.05 s makes sure its end
        // has come before LeftMine is called.
        Seconds(1.05f);
        EXPECT_EQ(mine.insideCount, 0) << "the mining time is over";
        harvest.LeftMine(mineUnit);
        EXPECT_EQ(harvest.GoldTripStepDone(), hall);
        EXPECT_EQ(harvest.DepotReached(hall), nullptr);
        EXPECT_EQ(harvest.carried, 0);
        // Gold lost by the mine is gold credited.
        EXPECT_EQ(25 - mine.goldRemaining, Gold(0));
    }
    EXPECT_EQ(Gold(0), 25) << "the last trip brought the five that were left";
    // The mine began with a life of 100; taking its last gold brings that to 0.
    EXPECT_EQ(mineUnit.life.GetValue(), 0.0f);
}

// What the player remembers of a widget it no longer sees (the record of its kind and point) is a
// gathering goal when a mine the worker may use stands at the point, or when the record is of a
// tree; the worker sent there works the mine that stands at the point.
TEST_F(HarvestTest, AWorkerSentToARememberedMineWorksTheMineThatStandsThere) {
    AbilityAgld& mine = Mine({800, 800}, 25);
    Unit& mineUnit = *mine.OwnerUnitOfAbility();
    AbilityAhar& harvest = Worker({780, 780});
    Unit& worker = *harvest.OwnerUnitOfAbility();
    Unit& other = *PlacedUnit({300, 300}, 1);
    // A record names its widget's type: these units have none of their own.
    mineUnit.typeRecord = CodeFromString("Tmin");
    other.typeRecord = CodeFromString("Toth");
    // The record copies the unit's type and point, so it is made only after typeRecord is set
    // above.
    const OrderTarget atMine = OrderTarget::FromWidget(mineUnit);
    OrderTarget tree = atMine;
    tree.bits = AbilityAhrb::kTreeRecordBit;
    OrderTarget emptyPlace = atMine;
    emptyPlace.x.SetValue(-900.0f);
    struct Case {
        const char* what;
        // A row may bind a temporary here: brace initialisation of this aggregate keeps it alive
        // as long as the array, which a constructor in Case would not do.
        const OrderTarget& record;
        std::uint32_t order;
        std::int32_t status;
    };
    const Case cases[] = {
        {"a mine", atMine, AbilityAhrb::kOrderHarvest, 0},
        {"a mine, by a right click", atMine, AbilityAhrb::kOrderSmart, 0},
        {"a tree", tree, AbilityAhrb::kOrderResumeHarvest, 0},
        {"no mine stands there any more", emptyPlace, AbilityAhrb::kOrderHarvest, 170},
        {"a unit that is no mine", OrderTarget::FromWidget(other), AbilityAhrb::kOrderHarvest, 170},
        {"an order the gathering does not take there", atMine, AbilityAhrr::kOrderReturn, 170},
    };
    for (const Case& c : cases)
        EXPECT_EQ(harvest.CheckRecordOrderForm(c.order, c.record), c.status) << c.what;
    EXPECT_EQ(CheckRecordOrder(worker, AbilityAhrb::kOrderHarvest, 0, atMine), 0) << "asked of the worker";

    // Only the point and the record are filled in, not the mine unit, so the worker has to find
    // the mine by where it stands.
    const OrderTargetArgs aim{.x = atMine.x.Value(), .y = atMine.y.Value(), .record = &atMine};
    QueueUnitOrder(worker, CreateTargetOrder(AbilityAhrb::kOrderHarvest, 0, aim), true, true);
    // The worker starts about 28 from the mine. Half a second is enough to get inside but shorter
    // than the second of mining, so it is still there; one more second brings it out with 10 gold.
    Seconds(0.5f);
    EXPECT_EQ(harvest.HarvestSite(), &mineUnit);
    EXPECT_EQ(mine.insideCount, 1) << "the worker went into the mine at the point";
    Seconds(1.0f);
    EXPECT_EQ(harvest.carried, 10) << "and came out with its load";
}

TEST_F(HarvestTest, TheMinesLastGoldIsAMessageForTheWorkersOwner) {
    AbilityAgld& mine = Mine({800, 800}, 10);
    Unit& mineUnit = *mine.OwnerUnitOfAbility();
    AbilityAhar& harvest = Worker({780, 780}, 3);
    std::vector<MineGoldMessageDue> seen;
    const auto drain = [](const SimulationEvent& event, void* context) {
        if (const auto* const message = std::get_if<MineGoldMessageDue>(&event))
            static_cast<std::vector<MineGoldMessageDue>*>(context)->push_back(*message);
    };
    GetGame()->Events().AddDrain(drain, &seen);
    harvest.MineReached(mineUnit);
    Seconds(1.05f);
    harvest.LeftMine(mineUnit);
    GetGame()->Events().DrainAll();
    // The drain is removed with the same function and context it was added with, and before the
    // assertions, since a failed ASSERT leaves the test at once and seen goes with it.
    GetGame()->Events().RemoveDrain(drain, &seen);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].message, AbilityAhar::kMessageMineEmpty);
    EXPECT_EQ(seen[0].player, 3);
    EXPECT_EQ(seen[0].mine, mineUnit.Handle());
}

// A deposit tells the worker's machine what reached the stock: the whole load, or what the cap
// let in; a load the cap takes nothing of shows nothing.
TEST_F(HarvestTest, ACreditedLoadIsARecordOfWhatReachedTheStock) {
    AbilityAhar& harvest = Worker({780, 780}, 2);
    Player& player = *GetGame()->GetPlayer(2);
    struct Case {
        const char* what;
        std::int32_t goldBefore;
        std::int32_t shown;
    };
    // The stock is set in tenths and the amount shown is in whole gold. In the second row 40
    // tenths of room let in 4 of the 10 gold; the rest is lost, as carried is 0 after the deposit
    // in all three rows.
    const Case cases[] = {
        {"room for the load", 0, 10},
        {"room for part of it", kMaxGoldOrLumber - 40, 4},
        {"the stock full", kMaxGoldOrLumber, 0},
    };
    std::vector<ResourceTextDue> seen;
    const auto drain = [](const SimulationEvent& event, void* context) {
        if (const auto* const text = std::get_if<ResourceTextDue>(&event))
            static_cast<std::vector<ResourceTextDue>*>(context)->push_back(*text);
    };
    GetGame()->Events().AddDrain(drain, &seen);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seen.clear();
        player.SetStat(kStatGold, c.goldBefore);
        harvest.CarryAdd(10, false);
        harvest.Deposit(true);
        GetGame()->Events().DrainAll();
        EXPECT_EQ(harvest.carried, 0);
        if (c.shown == 0) {
            EXPECT_TRUE(seen.empty());
            continue;
        }
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].amount, c.shown);
        EXPECT_EQ(seen[0].player, 2);
        EXPECT_FALSE(seen[0].lumber);
        EXPECT_EQ(seen[0].worker, harvest.OwnerUnitOfAbility()->Handle());
    }
    GetGame()->Events().RemoveDrain(drain, &seen);
}

}  // namespace
}  // namespace tessera
