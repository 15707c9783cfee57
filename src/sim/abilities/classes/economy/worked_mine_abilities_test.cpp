// The worked mine and its working places on units of a small world: how many places a mine keeps,
// which place a worker takes, what the last delivery hands over (the warning on the way down, which
// needs the game's constants, is shown on the demo map); the
// answers of the ability that sends a worker into such a mine, of the building that calls its
// workers to arms, and of a build on top of a mine.

#include <gtest/gtest.h>

#include <cstdint>
#include <variant>
#include <vector>

#include "game/game.h"
#include "game/player.h"
#include "game/simulation_events.h"
#include "object/handle_table.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/call_to_arms/ability_amic_call_to_arms.h"
#include "sim/abilities/classes/call_to_arms/ability_amil_armed_worker.h"
#include "sim/abilities/classes/construction/ability_ahbu_build_first_race.h"
#include "sim/abilities/classes/economy/ability_aaha_enter_and_work.h"
#include "sim/abilities/classes/economy/ability_abgm_mine_work_places.h"
#include "sim/abilities/classes/economy/ability_agld_gold_mine.h"
#include "sim/units/abilities/ability_list.h"

namespace tessera {
namespace {

// Sets up worked mines, plain gold mines and the workers and buildings that deal with them, and
// checks places, deliveries and the answers to orders. A worked mine gets its places, load and
// rate from level values, but its gold either from the test or from the gold mine it is linked to.
// Workers enter and leave by direct calls, and their number sets how fast the delivery timer pays
// the mine's player. The other abilities are asked only for their status checks, so no order is
// carried out.
struct WorkedMineTest : testing::AbilityWorldTest {
    // A mine unit of the player with working places: a load of 10, places and ring radius as given.
    AbilityAbgm& WorkedMine(Vector2 at, Real places, std::int32_t owner = 0, Real radius = 100.0f) {
        Unit* const unit = PlacedUnit(at, owner);
        // The mine needs a life of its own because the delivery that takes its last gold brings
        // that life to 0, which a test reads.
        EXPECT_TRUE(unit->life.Create(unit, 100.0f, 0.0f, 0.0f, 100.0f));
        auto* const mine = Make<AbilityAbgm>(AbilityAbgm::kTypeCode);
        mine->LevelTriple(AbilityAbgm::kLoadSlot)[0].SetValue(10.0f);
        mine->LevelTriple(AbilityAbgm::kRateSlot)[0].SetValue(2.0f);
        mine->LevelTriple(AbilityAbgm::kPlacesSlot)[0].SetValue(places);
        mine->LevelTriple(AbilityAbgm::kRadiusSlot)[0].SetValue(radius);
        mine->AttachAbilityToOwner(*unit);
        AddAbility(*unit, *mine);
        // The level values must be in place before this call, as it takes the places, load and
        // rate from them. It leaves goldRemaining to the test, which sets it or calls Link.
        mine->ApplyLevelValues();
        return *mine;
    }
    // A plain gold mine of nobody's.
    AbilityAgld& GoldMine(Vector2 at) {
        Unit* const unit = PlacedUnit(at, 15);
        auto* const mine = Make<AbilityAgld>(AbilityAgld::kTypeCode);
        mine->LevelTriple(AbilityAgld::kGoldSlot)[0].SetValue(1000.0f);
        mine->LevelTriple(AbilityAgld::kShaftsSlot)[0].SetValue(4.0f);
        mine->AttachAbilityToOwner(*unit);
        AddAbility(*unit, *mine);
        mine->ApplyLevelValues();
        return *mine;
    }
    template <typename A>
    A& Give(Unit& unit, const char* code) {
        // Nothing is applied from level values here, so the ability keeps its defaults until the
        // test sets the fields it needs.
        auto* const ability = Make<A>(CodeFromString(code));
        ability->AttachAbilityToOwner(unit);
        AddAbility(unit, *ability);
        return *ability;
    }
    static Unit& OwnerOf(const Ability& ability) { return *ability.OwnerUnitOfAbility(); }
};

// The simulation's records of mine messages while the body runs.
template <typename Body>
std::vector<MineGoldMessageDue> MineMessagesOf(Body&& body) {
    std::vector<MineGoldMessageDue> seen;
    const auto drain = [](const SimulationEvent& event, void* context) {
        if (const auto* const message = std::get_if<MineGoldMessageDue>(&event))
            static_cast<std::vector<MineGoldMessageDue>*>(context)->push_back(*message);
    };
    // The drain is in place before the body runs, and the queue is emptied before it is taken away
    // again; a message raised by the body would otherwise never reach seen.
    GetGame()->Events().AddDrain(drain, &seen);
    body();
    GetGame()->Events().DrainAll();
    GetGame()->Events().RemoveDrain(drain, &seen);
    return seen;
}

// Ten places in the data are cut to 8, while 8, 3 and 0 are kept as they are. With 8 places the
// ring is divided into steps of 45 degrees, so place 2 is a quarter turn from place 0, at (1100,
// 1000), and place 4 is opposite it, at (1000, 900).
TEST_F(WorkedMineTest, AMineKeepsAtMostEightPlacesAndAWorkerTakesTheNearestFreeOne) {
    struct Case {
        Real inData;
        std::int32_t kept;
    };
    for (const Case c : {Case{10, 8}, Case{8, 8}, Case{3, 3}, Case{0, 0}}) {
        EXPECT_EQ(WorkedMine({1000, 1000}, c.inData).Places(), c.kept) << c.inData << " in the data";
    }

    AbilityAbgm& mine = WorkedMine({1000, 1000}, 10);
    // Place 0 lies straight up the y axis, the others follow around the ring.
    const AbilityAbgm::Place first = mine.PlaceAt(0);
    EXPECT_NEAR(first.x, 1000.0f, 0.01f);
    EXPECT_NEAR(first.y, 1100.0f, 0.01f);
    const AbilityAbgm::Place third = mine.PlaceAt(2);
    EXPECT_NEAR(third.x, 1100.0f, 0.01f);
    EXPECT_NEAR(third.y, 1000.0f, 0.01f);

    // The worker stands 20 below place 4, which is the nearest. The seven that follow start from
    // the same spot, so they find the nearer places taken and fill the rest of the ring.
    Unit* const below = PlacedUnit({1000, 880}, 0);
    ASSERT_TRUE(mine.WorkerEnters(*below));
    EXPECT_EQ(mine.PlaceOf(*below), 4) << "the place at the bottom of the ring";
    std::vector<Unit*> workers{below};
    for (int i = 1; i < 8; ++i) {
        workers.push_back(PlacedUnit({1000, 880}, 0));
        ASSERT_TRUE(mine.WorkerEnters(*workers.back())) << i;
    }
    EXPECT_TRUE(mine.IsFull());
    Unit* const ninth = PlacedUnit({1000, 880}, 0);
    EXPECT_FALSE(mine.WorkerEnters(*ninth)) << "no ninth place";
    EXPECT_EQ(mine.PlaceOf(*ninth), -1);

    mine.WorkerLeaves(*workers[3]);
    EXPECT_FALSE(mine.IsFull());
    EXPECT_EQ(mine.workerCount, 7);
    // The ninth worker never got a place, so its leaving must not lower the count; otherwise the
    // mine would count 6 workers with 7 places taken.
    mine.WorkerLeaves(*ninth);
    EXPECT_EQ(mine.workerCount, 7) << "a worker without a place changes nothing";
}

// The last delivery is not cut to what is left: with 4 gold in the mine TakeLoad still answers 10
// and the player's stat rises by 100 tenths. The remainder stops at 0 and does not go to -6.
TEST_F(WorkedMineTest, TheLastDeliveryEmptiesTheMineAndHandsOverTheWholeLoad) {
    struct Case {
        const char* what;
        std::int32_t left;
    };
    for (const Case c : {Case{"exactly a load", 10}, Case{"less than a load", 4}}) {
        SCOPED_TRACE(c.what);
        AbilityAbgm& mine = WorkedMine({1000, 1000}, 4, 3);
        mine.goldRemaining = c.left;
        // Both rows pay player 3, so the stock is compared with its value before the row and not
        // with 0.
        const std::int32_t before = GetGame()->GetPlayer(3)->Stat(kStatGold);
        const auto seen = MineMessagesOf([&] { EXPECT_EQ(mine.TakeLoad(), 10); });
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].message, AbilityApgm::kMessageMineEmpty);
        EXPECT_EQ(mine.goldRemaining, 0);
        EXPECT_EQ(GetGame()->GetPlayer(3)->Stat(kStatGold) - before, 100);
        EXPECT_EQ(OwnerOf(mine).life.GetValue(), 0.0f) << "the mine goes with its gold";
    }
}

// The interval is the load divided by the rate times the share of places worked. One worker of
// four gives 10 / (2 * 1/4) = 20 s, two give 10 / (2 * 2/4) = 10 s, and with no worker the answer
// is 0 in place of a division by zero.
TEST_F(WorkedMineTest, DeliveriesComeAsOftenAsTheShareOfPlacesWorkedAndStopWithTheLastWorker) {
    // A load of 10 at 2 gold a second with all four places worked.
    AbilityAbgm& mine = WorkedMine({1000, 1000}, 4, 3);
    mine.goldRemaining = 1000;
    Player& player = *GetGame()->GetPlayer(3);
    player.SetStat(kStatGold, 0);
    EXPECT_EQ(mine.DeliveryInterval(), 0.0f) << "nobody works there";
    Unit* const first = PlacedUnit({1000, 900}, 3);
    Unit* const second = PlacedUnit({1000, 1100}, 3);
    ASSERT_TRUE(mine.WorkerEnters(*first));
    EXPECT_NEAR(mine.DeliveryInterval(), 20.0f, 0.01f);
    Seconds(20.2f);
    EXPECT_EQ(player.Stat(kStatGold), 100) << "one load, in tenths";
    // The second worker's arrival must shorten the wait already running. Left at 20 s, the next
    // delivery would come at 40 s and the one after it too late, making 200 by the check at 40.4 s
    // and not 300.
    ASSERT_TRUE(mine.WorkerEnters(*second));
    EXPECT_NEAR(mine.DeliveryInterval(), 10.0f, 0.01f);
    Seconds(20.2f);
    EXPECT_EQ(player.Stat(kStatGold), 300) << "two workers, twice as fast";
    EXPECT_EQ(mine.goldRemaining, 970);
    mine.WorkerLeaves(*first);
    mine.WorkerLeaves(*second);
    EXPECT_FALSE(mine.deliveryTimer.IsScheduled());
    // Thirty seconds would hold three deliveries at the last interval; the stock stays at 300
    // because the last worker's leaving stopped the timer.
    Seconds(30.0f);
    EXPECT_EQ(player.Stat(kStatGold), 300);
}

TEST_F(WorkedMineTest, AWorkedMineCoversItsGoldMineAndServesOnlyItsOwnPlayer) {
    AbilityAgld& gold = GoldMine({800, 800});
    AbilityAbgm& worked = WorkedMine({800, 800}, 4, 2);
    // Link ties the two mines both ways: the worked mine takes over the 1000 gold, and the gold
    // mine notes its cover. From then on the gold mine gives the same answer to a worker as the
    // cover does, and a load lowers both amounts.
    worked.Link(OwnerOf(gold));
    EXPECT_EQ(ResolveHandle(gold.coverUnit.Handle()), &OwnerOf(worked));
    EXPECT_EQ(worked.goldRemaining, 1000) << "the gold below";
    struct Case {
        const char* what;
        std::int32_t player;
        std::int32_t status;
    };
    const Case cases[] = {{"its player's worker", 2, 0},
                          {"another player's", 1, AbilityApgm::kStatusOtherPlayer}};
    for (const Case& c : cases) {
        const Unit* const worker = PlacedUnit({900, 900}, c.player);
        EXPECT_EQ(worked.CheckMineUser(*worker), c.status) << c.what;
        EXPECT_EQ(gold.CheckMineUser(*worker), c.status) << c.what << ", at the gold mine below";
    }
    worked.TakeLoad();
    EXPECT_EQ(gold.goldRemaining, 990) << "the gold mine runs down alike";
    Player& owner = *GetGame()->GetPlayer(2);
    // The flag is added to the player's word so that its other bits stay. TakeLoad then takes 1
    // and not 10, which brings both mines from 990 to 989.
    owner.SetFlagWord(owner.FlagWord() | kPlayerFlagSingleLoad);
    EXPECT_EQ(worked.TakeLoad(), 1) << "a player who takes single loads";
    EXPECT_EQ(worked.goldRemaining, 989);
    EXPECT_EQ(gold.goldRemaining, 989);
    worked.OnRemoval();
    EXPECT_EQ(ResolveHandle(gold.coverUnit.Handle()), nullptr) << "free again";
}

TEST_F(WorkedMineTest, AWorkerIsSentOnlyIntoAMineWithAFreePlaceItDoesNotWorkInAlready) {
    AbilityAbgm& full = WorkedMine({600, 600}, 1);
    ASSERT_TRUE(full.WorkerEnters(*PlacedUnit({600, 700}, 0)));
    AbilityAbgm& open = WorkedMine({1200, 1200}, 4);
    const AbilityAgld& plain = GoldMine({300, 1500});
    Unit* const rock = PlacedUnit({1500, 300}, 0);
    auto& work = Give<AbilityAaha>(*PlacedUnit({1200, 1100}, 0), "Aaha");
    // The target is set by hand and the worker never enters the mine, so the open mine still has
    // all its places free. The answer that it is already there thus comes from workTarget and not
    // from a lack of room.
    work.workTarget.Set(GetAgentLink(&OwnerOf(open)), 0);
    auto& idle = Give<AbilityAaha>(*PlacedUnit({1200, 1100}, 0), "Aaha");

    struct Case {
        const char* what;
        AbilityAaha* worker;
        const Unit* target;
        std::int32_t status;
    };
    const Case cases[] = {
        {"the mine it works in", &work, &OwnerOf(open), AbilityAaha::kStatusAlreadyThere},
        {"a full mine", &idle, &OwnerOf(full), AbilityAaha::kStatusFull},
        {"a mine without places", &idle, &OwnerOf(plain), AbilityAaha::kStatusNoPlaces},
        {"no mine at all", &idle, rock, kStatusRefused},
        {"a free place", &idle, &OwnerOf(open), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.worker->CheckWorkTarget(c.target), c.status) << c.what;
    // The order check gives the rock a status of its own, where CheckWorkTarget above answers with
    // the plain refusal. The next line shows that a foreign order is refused even on a mine with
    // free places.
    EXPECT_EQ(idle.CheckTargetOrderForm(AbilityAaha::kWorkOrder, rock), AbilityAaha::kStatusNotWorkable);
    EXPECT_EQ(idle.CheckTargetOrderForm(0xD0004, &OwnerOf(open)), kStatusRefused) << "not its order";
}

TEST_F(WorkedMineTest, TheCallToArmsIsRefusedWithNoWorkerOfThePlayerInTheArea) {
    Unit* const hall = PlacedUnit({1000, 1000}, 1);
    auto& call = Give<AbilityAmic>(*hall, "Amic");
    call.area[0].SetValue(500.0f);
    const auto worker = [&](Vector2 at, std::int32_t owner) {
        Unit* const unit = PlacedUnit(at, owner);
        auto& form = Give<AbilityAmil>(*unit, "Amil");
        // The unit's own type is entered as the worker form, so it counts as a worker that can be
        // called. No unit here has the armed type, which is why the release stays refused to the
        // end.
        form.workerType = unit->typeRecord;
        form.armedType = CodeFromString("zarm");
        return &form;
    };
    // This one is about 1131 from the hall and the next only 100, against an area of 500. The
    // first therefore fails by distance alone and the second by owner alone.
    worker({1800, 1800}, 1);  // too far
    worker({1000, 1100}, 2);  // another player's
    EXPECT_EQ(call.CheckOrderForm(call.GetOrderId()), AbilityAmic::kStatusNoWorkerToCall);
    EXPECT_EQ(call.CheckOrderForm(call.GetSecondOrderId()), AbilityAmic::kStatusNoWorkerToRelease);
    worker({1100, 1000}, 1);
    EXPECT_EQ(call.CheckOrderForm(call.GetOrderId()), 0) << "a worker of the player in reach";
    EXPECT_EQ(call.CheckOrderForm(call.GetSecondOrderId()), AbilityAmic::kStatusNoWorkerToRelease)
        << "nobody in the armed form";
    EXPECT_EQ(call.CheckOrderForm(0xD0004), kStatusRefused);
}

TEST_F(WorkedMineTest, AStructureGoesOnTopOfAFreeGoldMineOnly) {
    auto& build = Give<AbilityAHbu>(*PlacedUnit({500, 500}, 0), "AHbu");
    AbilityAgld& free = GoldMine({800, 800});
    AbilityAgld& worked = GoldMine({1400, 1400});
    // The second ability on the unit is enough to make the mine taken: it has no level values
    // applied and no worker.
    Give<AbilityAbgm>(OwnerOf(worked), "Abgm");
    struct Case {
        const char* what;
        const Unit* site;
        OrderCheckStatus status;
    };
    const Case cases[] = {
        {"a free mine", &OwnerOf(free), 0},
        {"a mine that has working places", &OwnerOf(worked), AbilityABld::kStatusMineTaken},
        {"no mine", PlacedUnit({200, 1600}, 0), AbilityABld::kStatusNoGoldMine},
    };
    for (const Case& c : cases) EXPECT_EQ(build.MineSiteCheck(*c.site), c.status) << c.what;
}

}  // namespace
}  // namespace tessera
