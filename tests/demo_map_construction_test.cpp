// A demo worker puts up a demo building on the demo map through the command stream: the cost is
// held when the order starts, the worker walks to the site, the structure stands there under
// construction from a tenth of its life, the player pays it off as it grows, and it is finished at
// full life after its build time. A player who runs out of gold holds the construction until a
// builder works on it again: a second worker sent onto the site with a right click. A game saved
// while the structure is being built and loaded into a fresh game plays on bit for bit. A worker
// of each demo race builds its race's structure. The hollow's worker puts its mine up over the
// demo gold mine, which its workers then work from the places around it.

#include <gtest/gtest.h>

#include "demo_game_fixture.h"
#include "demo_map_fixture.h"
#include "live_unit_search.h"
#include "saved_game_support.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "base/crc32.h"
#include "entry/layer_hooks.h"
#include "game/game.h"
#include "game/player.h"
#include "game/simulation_events.h"
#include "object/command_message.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/object_save.h"
#include "object/type_registry.h"
#include "pathing/path_grid.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/classes/construction/ability_abld_build.h"
#include "sim/abilities/classes/construction/ability_abnp_worker_construction.h"
#include "sim/abilities/classes/construction/ability_anbu_build_inside_site.h"
#include "sim/abilities/classes/economy/ability_aaha_enter_and_work.h"
#include "sim/abilities/classes/economy/ability_abgm_mine_work_places.h"
#include "sim/abilities/classes/economy/ability_agld_gold_mine.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/lifecycle/unit_initialisation.h"
#include "sim/units/lifecycle/unit_owner_change.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/visuals/effect_objects.h"
#include "sim/units/widgets/widget_footprint.h"
#include "world/map/world_map_load.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

// One simulation step in seconds, so 40 steps make one game second. The step counts in the tests
// read through this: Play(40) is a second, Play(200) is five, and a limit of 2000 steps is fifty.
constexpr Real kSlice = 0.025f;
constexpr int kPlayer = 0;
const TypeCode kWorker = CodeFromString("kwkr");
const TypeCode kBarracks = CodeFromString("kbar");
constexpr std::uint32_t kStopOrder = 0xD0004;
constexpr std::uint32_t kMoveOrder = 0xD0002;

// Each test starts with one finished worker of player 0 beside an open site and 1000 gold and 1000
// lumber. Orders go in through HandleSelectionCommand and take effect as StepSimulation runs, so a
// test gives an order, steps the game, and then looks up what came of it. Units are kept as
// handles or searched by type where a pointer could go stale, above all across a load.
class DemoMapConstruction : public testing::DemoMapGameTest {
  protected:
    DemoMapConstruction() : DemoMapGameTest(true) {}

    void SetUp() override {
        DemoMapGameTest::SetUp();
        // A fatal assertion in the base SetUp or in FindSite only returns from that function, so
        // each call is followed by this check. Without it the setup would go on with no map or
        // with a site still at (0, 0).
        if (HasFatalFailure()) return;
        FindSite();
        if (HasFatalFailure()) return;
        // The worker starts 300 units to the left of the site. FindSite has checked 14 columns of
        // 32 units on that side, 448 units, so the walk to the site crosses ground known to be
        // open.
        Real x = site_[0] - 300.0f;
        Real y = site_[1];
        Real facing = 0;
        Unit* const worker =
            CreateUnit(kPlayer, kWorker, x, y, facing, kCreateCountFinished | kCreateUseSupply, 0, 0);
        ASSERT_NE(worker, nullptr);
        worker_ = worker->Handle();
        SetResources(1000, 1000);
    }

    // A spot near the middle of the map with open ground for a barracks and the walk to it.
    void FindSite() {
        // Goes right from the middle column along the middle row and takes the first column whose
        // surroundings are free. The tested box is 19 columns by 9 rows, with 14 columns on the
        // left for the worker's approach and 4 cells on each other side for the building. One
        // blocked cell ends the test of that box through the loop conditions.
        const PathGrid* const grid = GetPathGrid();
        const TypeRegistry* const registry = GetTypeRegistry();
        for (std::int32_t d = 0; d < grid->Width() / 2; ++d) {
            const std::int32_t col = grid->Width() / 2 + d;
            const std::int32_t row = grid->Height() / 2;
            bool open = true;
            for (std::int32_t c = col - 14; c <= col + 4 && open; ++c) {
                for (std::int32_t r = row - 4; r <= row + 4 && open; ++r)
                    open = grid->TestCell(c, r, 0x0A) == 0;
            }
            if (!open) continue;
            // Turns a cell index into a world coordinate, 32 units to a cell counted from the
            // map's lower edge. With a lower edge of -2048, column 64 gives -2048 + 32 * 64 = 0.
            site_[0] = registry->mapMinX + 32.0f * static_cast<Real>(col);
            site_[1] = registry->mapMinY + 32.0f * static_cast<Real>(row);
            return;
        }
        FAIL() << "no open ground for the site";
    }

    static Player& Owner() { return *GetGame()->GetPlayer(kPlayer); }
    // The player's stats hold tenths of a piece, so 1000 gold is stored as 10000. Code that calls
    // SetStat directly has to give tenths itself.
    static void SetResources(std::int32_t gold, std::int32_t lumber) {
        Owner().SetStat(kStatGold, gold * 10);
        Owner().SetStat(kStatLumber, lumber * 10);
    }
    // The handle is resolved on each call instead of keeping a Unit pointer, so the same helper
    // finds the worker again in a freshly loaded game. The result is null once the handle no
    // longer resolves.
    Unit* Worker() const { return AsUnit(ResolveHandle(worker_)); }
    // Follows the worker's own link to its build ability, so it gives the new ability after
    // GiveInsideBuilder has swapped it. It gives null when the link is empty, but the worker
    // itself must exist because it is dereferenced unchecked.
    AbilityABld* BuildAbility() const {
        return dynamic_cast<AbilityABld*>(ResolveHandle(Worker()->buildAbility.Handle()));
    }

    // The worker alone selected, and the order sent as the interface sends it.
    void Order(std::uint8_t kind, std::uint32_t orderId) { OrderUnit(worker_, kind, orderId, nullptr); }
    // The unit alone selected, and the order (at the target when one is given) sent as the
    // interface sends it.
    void OrderUnit(const ObjectHandle unit, std::uint8_t kind, std::uint32_t orderId, const Unit* target) {
        // The command carries no unit of its own: it acts on what the player has selected.
        // Clearing first keeps a unit selected by an earlier order from obeying this one too.
        Selection& selection = Owner().GetSelection();
        selection.Clear();
        selection.Add(unit, 0);
        CommandMessage order(kind);
        order.player = static_cast<std::uint8_t>(kPlayer);
        auto* const payload = order.PayloadAs<OrderPayload>();
        payload->orderId = orderId;
        // The site is the default point and is sent along with a stop order as well. A target
        // replaces both coordinates with its own position, so that the point and the target handle
        // agree.
        payload->x = site_[0];
        payload->y = site_[1];
        if (target != nullptr) {
            const Vector3 at = target->position.GetPosition();
            payload->x = at.x;
            payload->y = at.y;
            payload->target = target->Handle();
        }
        EXPECT_EQ(HandleSelectionCommand(order), 1);
    }
    // A second worker of the player a little way from the site.
    ObjectHandle MakeSecondWorker() const {
        Real x = site_[0] - 300.0f;
        Real y = site_[1] + 200.0f;
        Real facing = 0;
        Unit* const worker =
            CreateUnit(kPlayer, kWorker, x, y, facing, kCreateCountFinished | kCreateUseSupply, 0, 0);
        return worker != nullptr ? worker->Handle() : ObjectHandle{};
    }
    // The player's gold runs out until the construction holds for it, and comes back.
    void StallForGold(const AbilityABnP& construction) {
        // Nine tenths is less than the one whole piece a payment takes, so the next gold payment
        // fails. The wait is one payment interval plus two steps, for the fraction lost in the
        // cast and for a small margin: an interval of one second gives 40 + 2 = 42 steps.
        Owner().SetStat(kStatGold, 9);
        const int interval = static_cast<int>(construction.goldInterval.Value() / kSlice) + 2;
        Play(interval);
        ASSERT_TRUE(construction.IsWaitingForPayment());
        // Refilling the gold does not resume the site, so on return it is still waiting although
        // its owner can pay. The assertion above leaves only this helper, which is why a caller
        // checks HasFatalFailure afterwards.
        Owner().SetStat(kStatGold, 10000);
    }

    // Searches the running game by type on each call, so it works before the barracks exists, when
    // it gives null, and after a load. Being static, it can be called from the captureless lambdas
    // that StepUntil takes.
    static Unit* Barracks() { return testing::FindLiveUnitOfType(kBarracks); }
    // The worker ordered to build the barracks, which it put up and has worked on for a second;
    // null when it never stood.
    AbilityABnP* BarracksUnderWay() {
        // StepUntil gives -1 when the 2000 steps run out, which becomes the null result here. The
        // returned ability belongs to the site only while it is being built; it is gone from the
        // unit once the structure is finished, so the pointer must not be used after that.
        Order(action::kPointOrder, kBarracks);
        if (StepUntil([] { return Barracks() != nullptr; }, 2000) <= 0) return nullptr;
        auto* const construction =
            dynamic_cast<AbilityABnP*>(FindAbility(*Barracks(), AbilityABnP::kTypeCode));
        Play(40);
        return construction;
    }
    // The worker builds as the races whose workers go inside their sites do.
    AbilityANbu* GiveInsideBuilder(const char* code = "AObu") {
        // The old ability is removed before the new one is added, so that the worker's link can go
        // over to the new one. The closing cast gives null if the code did not produce an
        // AbilityANbu, which the tests assert against.
        Unit& worker = *Worker();
        RemoveAbility(worker, dynamic_cast<UnitOwnedAgent*>(BuildAbility()));
        AddDefaultAbility(worker, CodeFromString(code));
        return dynamic_cast<AbilityANbu*>(BuildAbility());
    }
    // What the worker looks like from outside while it builds.
    struct WorkerState {
        bool hidden;
        bool locked;
        bool inside;
        bool linked;
        // The defaulted comparison checks all four flags together, so one EXPECT_EQ catches a
        // worker that is, for example, visible again but still locked.
        friend bool operator==(const WorkerState&, const WorkerState&) = default;
    };
    WorkerState StateOfWorker() const {
        const Unit& worker = *Worker();
        const auto* const builder = dynamic_cast<const AbilityANbu*>(BuildAbility());
        const Unit* const site = Barracks();
        const auto* const construction =
            site != nullptr ? dynamic_cast<const AbilityABnP*>(FindAbility(*site, AbilityABnP::kTypeCode))
                            : nullptr;
        // The link is read from the site's side and compared with the worker's own ability, so it
        // counts only when the two agree. Once the structure is finished its construction ability
        // is gone and linked is false. A worker whose build ability is not an AbilityANbu reports
        // inside as false.
        return {worker.hideCount > 0, worker.orderLock > 0, builder != nullptr && builder->IsInside(),
                construction != nullptr && ResolveHandle(construction->builder.Handle()) == builder};
    }
    bool WorkerOutsideFootprint() const {
        // Compares the worker's centre with the footprint rectangle, and a point exactly on an
        // edge counts as still inside. It needs a live barracks to measure against.
        const GridRect rect = GetWidgetFootprintRect(*Barracks());
        const Vector3 at = Worker()->position.GetPosition();
        return at.x < rect.x0 || at.x > rect.x1 || at.y < rect.y0 || at.y > rect.y1;
    }

    static std::uint32_t Digest() { return testing::GameAndObjectsDigest(); }
    // Steps first and asks afterwards, so a condition that already holds still costs one step and
    // the smallest success is 1, while -1 means the limit ran out. It takes a plain function
    // pointer, so the lambdas given to it cannot capture; a test that has to wait on a local value
    // writes its own loop.
    static int StepUntil(bool (*done)(), int limit) {
        for (int step = 1; step <= limit; ++step) {
            StepSimulation(kSlice);
            if (done()) return step;
        }
        return -1;
    }
    static std::vector<std::uint32_t> Play(int steps) {
        std::vector<std::uint32_t> digests;
        for (int step = 1; step <= steps; ++step) {
            StepSimulation(kSlice);
            // A digest is taken after each full hundred steps, so Play(300) gives three and
            // Play(250) gives two with the last 50 steps unsampled. Calls shorter than 100 steps
            // return an empty list and serve only to let time pass.
            if (step % 100 == 0) digests.push_back(Digest());
        }
        return digests;
    }

    ObjectHandle worker_;
    Real site_[2] = {};
};

TEST_F(DemoMapConstruction, TheDemoWorkerPaysWalksAndRaisesTheBarracksOverItsBuildTime) {
    ASSERT_NE(BuildAbility(), nullptr) << "the demo worker carries a build ability";
    EXPECT_EQ(BuildAbility()->BuildableTypes(),
              (std::vector<TypeCode>{kBarracks, CodeFromString("kalt"), CodeFromString("kcot"),
                                     CodeFromString("khal")}))
        << "the barracks, the Altar of Heroes, the cottage and a second Great Hall";
    const std::int32_t gold = GetUnitTypeGoldCost(kBarracks);
    const std::int32_t lumber = GetUnitTypeLumberCost(kBarracks);
    const Real buildTime = static_cast<Real>(GetUnitTypeBuildTime(kBarracks));
    ASSERT_GT(gold, 0);
    ASSERT_GT(buildTime, 0.0f);

    Order(action::kPointOrder, kBarracks);
    StepSimulation(kSlice);
    // One step is enough to start the order, and the whole price leaves the player at that moment.
    // For a cost of 160 the stat falls from 10000 to 8400.
    EXPECT_EQ(Owner().Stat(kStatGold), (1000 - gold) * 10) << "held when the order starts";
    EXPECT_EQ(Owner().Stat(kStatLumber), (1000 - lumber) * 10);
    EXPECT_EQ(BuildAbility()->HeldGold(), gold);
    EXPECT_EQ(Barracks(), nullptr) << "nothing stands before the worker arrives";

    // A result of 1 would mean that the barracks stood after a single step, without any walk, so
    // the count has to be greater than 1.
    ASSERT_GT(StepUntil([] { return Barracks() != nullptr; }, 2000), 1)
        << "the worker walked there and built";
    Unit* const barracks = Barracks();
    const Vector3 at = barracks->position.GetPosition();
    // The structure may be shifted from the ordered point when it is placed. A tolerance of 32
    // units allows for one grid cell.
    EXPECT_NEAR(at.x, site_[0], 32.0f);
    EXPECT_NEAR(at.y, site_[1], 32.0f);
    EXPECT_TRUE(IsStructureUnderConstruction(*barracks));
    EXPECT_NE(FindAbility(*barracks, AbilityABnP::kTypeCode), nullptr);
    const Real maximum = barracks->GetLifeMaximum();
    EXPECT_NEAR(barracks->GetLife(), maximum * 0.1f, maximum * 0.01f);
    EXPECT_EQ(BuildAbility()->HeldGold(), 0) << "the structure owns what was held";
    // The hold is handed back in full when the structure appears and is then collected piece by
    // piece, starting with one gold and one lumber. The player therefore goes from 1000 minus the
    // cost up to 999, not further down.
    EXPECT_EQ(Owner().Stat(kStatGold), (1000 - 1) * 10) << "the first unit is paid at once";
    EXPECT_EQ(Owner().Stat(kStatLumber), (1000 - 1) * 10);
    EXPECT_EQ(Owner().TypeCount1().Get(kBarracks), 0);

    // Halfway through, the life has grown by about half of the rest and about half is paid.
    const ObjectHandle handle = barracks->Handle();
    // Half the build time in steps, cut to a whole number: 60 seconds would give 60 / 0.025 / 2 =
    // 1200.
    const int half = static_cast<int>(buildTime / kSlice / 2);
    Play(half);
    // Life starts at a tenth and the other nine tenths grow evenly with the build time, so halfway
    // it is 0.1 + 0.9 / 2 = 0.55 of the maximum.
    EXPECT_NEAR(barracks->GetLife(), maximum * 0.55f, maximum * 0.03f);
    EXPECT_TRUE(IsStructureUnderConstruction(*barracks));
    // Both the division by ten and the halved cost drop fractions, and the latest payment may be a
    // step away. A tolerance of two pieces covers these together.
    EXPECT_NEAR(1000 - Owner().Stat(kStatGold) / 10, gold / 2, 2);
    EXPECT_NEAR(1000 - Owner().Stat(kStatLumber) / 10, lumber / 2, 2);

    // The extra 40 steps make up for the fraction cut from each half and for the steps around the
    // finish.
    Play(half + 40);
    // The handle must still lead to the same object: construction finishes the unit that was
    // placed and does not replace it with a new one.
    ASSERT_EQ(ResolveHandle(handle), barracks);
    EXPECT_FALSE(IsStructureUnderConstruction(*barracks)) << "finished after its build time";
    EXPECT_EQ(FindAbility(*barracks, AbilityABnP::kTypeCode), nullptr);
    EXPECT_NEAR(barracks->GetLife(), maximum, 1.0f);
    EXPECT_EQ(Owner().TypeCount1().Get(kBarracks), 1) << "counted as finished";
    EXPECT_EQ(Owner().TypeCount2().Get(kBarracks), 0);
    EXPECT_EQ(Owner().Stat(kStatGold), (1000 - gold) * 10) << "the whole cost, and not a unit more";
    EXPECT_EQ(Owner().Stat(kStatLumber), (1000 - lumber) * 10);
}

TEST_F(DemoMapConstruction, AnOwnerOutOfGoldHoldsTheConstructionUntilABuilderAddsItsContributionAgain) {
    AbilityABnP* const construction = BarracksUnderWay();
    ASSERT_NE(construction, nullptr);
    Unit* const barracks = Barracks();
    ASSERT_FALSE(construction->IsWaitingForPayment());

    // Nine tenths of a gold piece is not a unit to pay with.
    Owner().SetStat(kStatGold, 9);
    // As in StallForGold, waits out one full gold interval so that a payment is certain to fall
    // due with too little gold.
    const int interval = static_cast<int>(construction->goldInterval.Value() / kSlice) + 2;
    Play(interval);
    ASSERT_TRUE(construction->IsWaitingForPayment());
    EXPECT_NE(construction->flags & AbilityABnP::kFlagWaitingForPayment, 0u);
    // These values are compared exactly further down, not within a tolerance, because a stalled
    // site must not progress by even a single step's worth.
    const Real left = construction->progressLeft.GetValue();
    const Real life = barracks->GetLife();
    const std::int32_t paid = construction->GoldPaid();
    const std::int32_t lumber = Owner().Stat(kStatLumber);
    Play(200);
    EXPECT_EQ(construction->progressLeft.GetValue(), left) << "the countdown waits";
    EXPECT_EQ(barracks->GetLife(), life) << "and so does the life";
    EXPECT_EQ(construction->GoldPaid(), paid);
    EXPECT_EQ(Owner().Stat(kStatLumber), lumber) << "nothing else is paid meanwhile";
    // Neither payment timer may remain scheduled. A timer left running would keep charging the
    // player, in this case for lumber, while the site stands still for lack of gold.
    EXPECT_FALSE(construction->goldTimer.IsScheduled());
    EXPECT_FALSE(construction->lumberTimer.IsScheduled());

    // Gold alone does not wake it; a builder working on it again does.
    Owner().SetStat(kStatGold, 10000);
    Play(10);
    EXPECT_TRUE(construction->IsWaitingForPayment());
    // The contribution is given directly to the site here, with no worker walking up. This checks
    // the resuming itself apart from orders and movement, which the test with a second worker
    // covers.
    construction->AddBuilderContribution(AbilityABld::kBuilderWork, 0.0f, 0.0f);
    EXPECT_FALSE(construction->IsWaitingForPayment());
    Play(10);
    EXPECT_LT(construction->progressLeft.GetValue(), left);
    EXPECT_GT(barracks->GetLife(), life);
    ASSERT_GT(StepUntil([] { return !IsStructureUnderConstruction(*Barracks()); }, 4000), 0);
    // The gold was set back to 10000 after part of the price had been paid, so only the remainder
    // may be missing. With a cost of 160 and 10 already paid, that leaves 10000 - 1500 = 8500.
    EXPECT_EQ(Owner().Stat(kStatGold), 10000 - (GetUnitTypeGoldCost(kBarracks) - paid) * 10)
        << "the rest of the cost is paid, no more";
}

// The races whose workers build from outside can call them off their sites.
TEST_F(DemoMapConstruction, ASiteLeftByItsBuilderWaitsUnpaidUntilABuilderComesBackAndCostsItsWholePrice) {
    struct Case {
        const char* worker;
        const char* structure;
    };
    const Case cases[] = {{"kwkr", "kbar"}, {"hwkr", "hgrh"}};
    // Each case brings its own worker, and the fixture's worker stands by without orders. The
    // resources are set again on each pass, so the totals at the end belong to this one structure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worker);
        const TypeCode type = CodeFromString(c.structure);
        Real x = site_[0] - 300.0f;
        Real y = site_[1];
        Real facing = 0;
        Unit* const worker = CreateUnit(kPlayer, CodeFromString(c.worker), x, y, facing,
                                        kCreateCountFinished | kCreateUseSupply, 0, 0);
        ASSERT_NE(worker, nullptr);
        const ObjectHandle builder = worker->Handle();
        SetResources(1000, 1000);
        OrderUnit(builder, action::kPointOrder, type, nullptr);
        Unit* site = nullptr;
        // A loop of its own in place of StepUntil, because the condition depends on the local type
        // and StepUntil takes no capturing lambda.
        for (int step = 0; step < 2000 && site == nullptr; ++step) {
            StepSimulation(kSlice);
            site = testing::FindLiveUnitOfType(type);
        }
        ASSERT_NE(site, nullptr) << "the worker walked there and put it up";
        auto* const construction = dynamic_cast<AbilityABnP*>(FindAbility(*site, AbilityABnP::kTypeCode));
        ASSERT_NE(construction, nullptr);
        // Five seconds of work before the worker is called off, so that the countdown and the life
        // are somewhere in the middle when they have to stand still.
        Play(200);

        OrderUnit(builder, action::kImmediateOrder, kStopOrder, nullptr);
        Play(4);
        ASSERT_EQ(construction->builderCount.Value(), 0.0f) << "nobody works on it";
        const Real left = construction->progressLeft.GetValue();
        const Real life = site->GetLife();
        const std::int32_t gold = Owner().Stat(kStatGold);
        const std::int32_t lumber = Owner().Stat(kStatLumber);
        const Real buildTime = static_cast<Real>(GetUnitTypeBuildTime(type));
        // More than a full build time passes, with 100 steps on top. A countdown that still ran
        // without a builder would have finished the structure by now, so the assertion that
        // follows is a real test.
        Play(static_cast<int>(buildTime / kSlice) + 100);
        ASSERT_TRUE(IsStructureUnderConstruction(*site)) << "not finished past its build time";
        EXPECT_EQ(construction->progressLeft.GetValue(), left) << "the countdown waits";
        EXPECT_EQ(site->GetLife(), life) << "the life waits";
        EXPECT_EQ(Owner().Stat(kStatGold), gold) << "nothing is paid meanwhile";
        EXPECT_EQ(Owner().Stat(kStatLumber), lumber);
        EXPECT_FALSE(construction->goldTimer.IsScheduled());
        EXPECT_FALSE(construction->lumberTimer.IsScheduled());
        // A site can stand still for two separate reasons: no builder works on it, or a payment
        // failed. Leaving the site must not set the payment flag, since the player still has gold.
        EXPECT_FALSE(construction->IsWaitingForPayment()) << "it waits for a builder, not for gold";

        // The worker sent back with a right click goes on where it stood.
        OrderUnit(builder, action::kTargetOrder, AbilityABld::kSmartOrder, site);
        for (int step = 0; step < 2000 && construction->builderCount.Value() <= 0.0f; ++step)
            StepSimulation(kSlice);
        ASSERT_GT(construction->builderCount.Value(), 0.0f) << "the worker came back to it";
        Play(100);
        EXPECT_LT(construction->progressLeft.GetValue(), left) << "the countdown goes on";
        EXPECT_GT(site->GetLife(), life);
        const ObjectHandle standing = site->Handle();
        // A whole build time is more than enough, because part of the countdown had already run
        // before the worker left and after it came back.
        Play(static_cast<int>(buildTime / kSlice) + 100);
        ASSERT_EQ(ResolveHandle(standing), site);
        EXPECT_FALSE(IsStructureUnderConstruction(*site));
        EXPECT_EQ(Owner().Stat(kStatGold), (1000 - GetUnitTypeGoldCost(type)) * 10) << "its whole cost";
        EXPECT_EQ(Owner().Stat(kStatLumber), (1000 - GetUnitTypeLumberCost(type)) * 10);
        // Both units are taken away, and a second is played, so that the next race finds the same
        // ground open and its new worker is alone with its structure.
        ShutDownUnit(*site);
        ShutDownUnit(*worker);
        Play(40);
    }
}

// An order put in front of the build (as a spell cast by itself is) calls the worker off its site;
// the build order it goes back to finds its structure standing and works on it again.
TEST_F(DemoMapConstruction, ABuilderCalledAwayByAnOrderInFrontGoesBackToItsOwnSiteAndPaysOnce) {
    AbilityABnP* const construction = BarracksUnderWay();
    ASSERT_NE(construction, nullptr);
    Unit* const barracks = Barracks();
    ASSERT_EQ(ResolveHandle(construction->builder.Handle()), BuildAbility());

    const Vector3 at = Worker()->position.GetPosition();
    PointOrder* const walk = CreatePointOrder(kMoveOrder, kPlayer, at.x - 200.0f, at.y);
    ASSERT_NE(walk, nullptr);
    // The walk goes in front of the build order and does not replace it. The build order has to
    // remain in the queue, since it is what brings the worker back to the site.
    QueueUnitOrder(*Worker(), walk, false, true);
    Play(4);
    EXPECT_EQ(construction->builderCount.Value(), 0.0f) << "called off";
    ASSERT_GT(StepUntil(
                  [] {
                      const auto* const site =
                          dynamic_cast<const AbilityABnP*>(FindAbility(*Barracks(), AbilityABnP::kTypeCode));
                      // The ability is looked up anew because the lambda cannot capture the local
                      // pointer. The null check covers the case where the site is finished before
                      // a step sees a builder on it.
                      return site != nullptr && site->builderCount.Value() > 0.0f;
                  },
                  2000),
              0)
        << "back at work on it";
    EXPECT_EQ(ResolveHandle(construction->builder.Handle()), BuildAbility());
    // A restarted build order could take the price for a new structure. Nothing held here, one
    // barracks and one price at the end together show that the order took up the existing site.
    EXPECT_EQ(BuildAbility()->HeldGold(), 0) << "nothing held for a second one";
    ASSERT_GT(StepUntil([] { return !IsStructureUnderConstruction(*Barracks()); }, 6000), 0);
    EXPECT_EQ(testing::FindLiveUnitOfType(kBarracks), barracks) << "no second barracks";
    EXPECT_EQ(Owner().Stat(kStatGold), (1000 - GetUnitTypeGoldCost(kBarracks)) * 10) << "paid once";
    EXPECT_EQ(Owner().Stat(kStatLumber), (1000 - GetUnitTypeLumberCost(kBarracks)) * 10);
}

TEST_F(DemoMapConstruction,
       ASecondWorkerSentOntoAStalledSiteResumesItAndAGameSavedMeanwhilePlaysOnBitForBit) {
    Order(action::kPointOrder, kBarracks);
    ASSERT_GT(StepUntil([] { return Barracks() != nullptr; }, 2000), 0);
    Play(40);
    auto* const construction = dynamic_cast<AbilityABnP*>(FindAbility(*Barracks(), AbilityABnP::kTypeCode));
    ASSERT_NE(construction, nullptr);
    StallForGold(*construction);
    // StallForGold asserts inside a helper, and its failure would not end this test by itself.
    if (HasFatalFailure()) return;
    const Real left = construction->progressLeft.GetValue();
    const std::int32_t paid = construction->GoldPaid();

    // The worker that put it up is called off: its contribution leaves the site with it, and the
    // site is free for another builder.
    EXPECT_EQ(ResolveHandle(construction->builder.Handle()), BuildAbility()) << "it worked on its site";
    // The first worker has to leave before the second is sent, because a site linked to one
    // builder refuses the others. Stopping it also shows that leaving does not clear the payment
    // wait.
    Order(action::kImmediateOrder, kStopOrder);
    Play(4);
    EXPECT_EQ(ResolveHandle(construction->builder.Handle()), nullptr);
    EXPECT_EQ(construction->builderCount.Value(), 0.0f);
    EXPECT_TRUE(construction->IsWaitingForPayment());

    // The right click a player gives on the site sends the second worker there.
    const ObjectHandle second = MakeSecondWorker();
    ASSERT_NE(ResolveHandle(second), nullptr);
    OrderUnit(second, action::kTargetOrder, AbilityABld::kSmartOrder, Barracks());
    ASSERT_GT(StepUntil(
                  [] {
                      // The cast result is used unchecked. That holds because a stalled site
                      // cannot finish, so it keeps its construction ability up to the step in
                      // which the wait ends, and StepUntil stops there.
                      return !dynamic_cast<AbilityABnP*>(FindAbility(*Barracks(), AbilityABnP::kTypeCode))
                                  ->IsWaitingForPayment();
                  },
                  2000),
              0)
        << "the worker walked up and brought its contribution again";
    Play(100);
    EXPECT_LT(construction->progressLeft.GetValue(), left) << "the countdown goes on";
    EXPECT_GT(construction->GoldPaid(), paid) << "and so do the payments";

    const testing::SavedGame saved = testing::SaveRunningGame();
    const std::uint32_t atSave = Digest();
    const int rest = static_cast<int>(static_cast<Real>(GetUnitTypeBuildTime(kBarracks)) / kSlice);
    // The running game plays on first and supplies the expected digests; the load then goes back
    // to the saved moment. Pointers from before the load, such as construction, belong to the
    // earlier game and are not used again, while plain numbers such as paid remain valid.
    const std::vector<std::uint32_t> expected = Play(rest);
    EXPECT_FALSE(IsStructureUnderConstruction(*Barracks())) << "finished within the compared steps";
    testing::LoadIntoFreshGame(saved, map_);
    if (HasFatalFailure()) return;
    // This separates two kinds of failure: a difference here means that the state was not
    // restored, a difference only in the next comparison means that it was restored but plays on
    // differently.
    EXPECT_EQ(Digest(), atSave);
    EXPECT_EQ(Play(rest), expected);
    ASSERT_NE(Barracks(), nullptr);
    EXPECT_FALSE(IsStructureUnderConstruction(*Barracks()));
    EXPECT_EQ(Owner().Stat(kStatGold), 10000 - (GetUnitTypeGoldCost(kBarracks) - paid) * 10)
        << "the rest of the cost is paid once, however many builders";
}

TEST_F(DemoMapConstruction, AWorkerMayWorkOnlyOnItsPlayersSitesOfATypeItBuildsThatNobodyElseWorksOn) {
    Order(action::kPointOrder, kBarracks);
    ASSERT_GT(StepUntil([] { return Barracks() != nullptr; }, 2000), 0);
    Unit& site = *Barracks();
    auto* const construction = dynamic_cast<AbilityABnP*>(FindAbility(site, AbilityABnP::kTypeCode));
    ASSERT_NE(construction, nullptr);
    // The worker that put it up works on it; called off, it leaves the site to others.
    EXPECT_EQ(ResolveHandle(construction->builder.Handle()), BuildAbility());
    Order(action::kImmediateOrder, kStopOrder);
    Play(4);
    // With a builder still linked, the site would refuse the second worker and the accepted cases
    // in the table below would fail.
    ASSERT_EQ(ResolveHandle(construction->builder.Handle()), nullptr);
    Unit* const other = AsUnit(ResolveHandle(MakeSecondWorker()));
    ASSERT_NE(other, nullptr);
    auto* const otherBuild = dynamic_cast<AbilityABld*>(ResolveHandle(other->buildAbility.Handle()));
    ASSERT_NE(otherBuild, nullptr);
    Real x = site_[0];
    Real y = site_[1] - 300.0f;
    Real facing = 0;
    Unit* const tinker =
        CreateUnit(kPlayer, CodeFromString("fwkr"), x, y, facing, kCreateCountFinished, 0, 0);
    ASSERT_NE(tinker, nullptr);
    auto* const tinkerBuild = dynamic_cast<AbilityABld*>(ResolveHandle(tinker->buildAbility.Handle()));
    ASSERT_NE(tinkerBuild, nullptr);

    struct Case {
        const char* what;
        const AbilityABld* build;
        OrderId order;
        std::int32_t player;
        OrderCheckStatus expected;
    };
    // The first two rows are the two orders that may join a site. Each of the others changes one
    // thing, the ordered type, the player or the worker's race, and must give kNobody, which
    // differs from the kTargetRefused of a site that is merely taken.
    const Case cases[] = {
        {"the right click", otherBuild, AbilityABld::kSmartOrder, kPlayer, order_status::kAccepted},
        {"the site's own type", otherBuild, kBarracks, kPlayer, order_status::kAccepted},
        {"another type", otherBuild, CodeFromString("khal"), kPlayer, order_status::kNobody},
        {"for another player", otherBuild, AbilityABld::kSmartOrder, 1, order_status::kNobody},
        {"a worker that does not build it", tinkerBuild, AbilityABld::kSmartOrder, kPlayer,
         order_status::kNobody},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.build->JoinSiteCheck(c.order, c.player, site), c.expected) << c.what;

    // Another builder works on it: the right click only walks there, and the type is not built on
    // top of it.
    construction->builder.Set(GetAgentLink(BuildAbility()), 0);
    EXPECT_EQ(otherBuild->JoinSiteCheck(AbilityABld::kSmartOrder, kPlayer, site),
              order_status::kTargetRefused);
    EXPECT_EQ(otherBuild->CanDoTargetOrder(kBarracks, kPlayer, &site), order_status::kTargetRefused);
    // Given all the same, the site's own type aimed at it puts up nothing and holds no cost.
    const std::int32_t gold = Owner().Stat(kStatGold);
    // The order is sent although the check has just refused it, to see that carrying it out is
    // harmless as well. Five seconds are played so that a second structure or a held price would
    // have time to show.
    OrderUnit(other->Handle(), action::kTargetOrder, kBarracks, &site);
    Play(200);
    EXPECT_EQ(otherBuild->HeldGold(), 0);
    EXPECT_EQ(ResolveHandle(construction->builder.Handle()), BuildAbility()) << "the site keeps its builder";
    EXPECT_LE(Owner().Stat(kStatGold), gold);
    EXPECT_EQ(Barracks(), &site) << "no second barracks over it";
    // The link was set by hand, so no departing worker will clear it. If it stayed, the right
    // click that follows would find the site taken and the structure would not be finished.
    construction->builder.Clear();

    // Finished by the other worker's right click, it is no site any more.
    OrderUnit(other->Handle(), action::kTargetOrder, AbilityABld::kSmartOrder, &site);
    ASSERT_GT(StepUntil([] { return !IsStructureUnderConstruction(*Barracks()); }, 6000), 0);
    EXPECT_EQ(otherBuild->JoinSiteCheck(AbilityABld::kSmartOrder, kPlayer, *Barracks()),
              order_status::kNobody);
}

TEST_F(DemoMapConstruction, AWorkerOfEachDemoRaceBuildsItsRacesStructureWhichGrowsAndPays) {
    // One row for each race: the worker, the structure that must come first in its build list, the
    // code of its build ability, the menu order its ability shows, and whether the worker goes
    // into the site while building.
    struct Case {
        const char* worker;
        const char* structure;
        const char* buildAbility;
        std::uint32_t menuOrder;
        bool inside;
    };
    const Case cases[] = {
        {"kwkr", "kbar", "AHbu", 851995, false},
        {"fwkr", "fwks", "AEbu", 851996, true},
        {"swkr", "sgro", "AObu", 851998, true},
        {"hwkr", "hgrh", "AUbu", 851997, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worker);
        const TypeCode structure = CodeFromString(c.structure);
        Real x = site_[0] - 300.0f;
        Real y = site_[1];
        Real facing = 0;
        Unit* const worker = CreateUnit(kPlayer, CodeFromString(c.worker), x, y, facing,
                                        kCreateCountFinished | kCreateUseSupply, 0, 0);
        ASSERT_NE(worker, nullptr);
        // The ability is reached through the worker's own link and its code is compared, so a
        // worker that got another race's build ability is caught before anything is built.
        const auto* const build = dynamic_cast<AbilityABld*>(ResolveHandle(worker->buildAbility.Handle()));
        ASSERT_NE(build, nullptr) << "its Builds list gives it its race's build ability";
        EXPECT_EQ(build->code, CodeFromString(c.buildAbility));
        ASSERT_FALSE(build->BuildableTypes().empty());
        EXPECT_EQ(build->BuildableTypes().front(), structure);
        EXPECT_EQ(build->MenuOrderShown(AbilityABbs::kMenuOrder), c.menuOrder) << "its race's build menu";
        SetResources(1000, 1000);
        OrderUnit(worker->Handle(), action::kPointOrder, structure, nullptr);
        Unit* site = nullptr;
        for (int step = 0; step < 2000 && site == nullptr; ++step) {
            StepSimulation(kSlice);
            site = testing::FindLiveUnitOfType(structure);
        }
        ASSERT_NE(site, nullptr) << "the worker walked there and put it up";
        ASSERT_TRUE(IsStructureUnderConstruction(*site));
        // A worker inside its site is hidden, one beside it is not. Comparing the condition with
        // the flag tests both kinds of race in the same line.
        EXPECT_EQ(worker->hideCount > 0, c.inside) << "inside the site or beside it";
        const Real life = site->GetLife();
        const std::int32_t gold = GetUnitTypeGoldCost(structure);
        const std::int32_t lumber = GetUnitTypeLumberCost(structure);
        const Real buildTime = static_cast<Real>(GetUnitTypeBuildTime(structure));
        Play(static_cast<int>(buildTime / kSlice / 2));
        EXPECT_GT(site->GetLife(), life) << "it grows";
        EXPECT_NEAR(1000 - Owner().Stat(kStatGold) / 10, gold / 2, 2) << "and is paid as it grows";
        EXPECT_NEAR(1000 - Owner().Stat(kStatLumber) / 10, lumber / 2, 2);
        const ObjectHandle standing = site->Handle();
        Play(static_cast<int>(buildTime / kSlice / 2) + 40);
        ASSERT_EQ(ResolveHandle(standing), site);
        EXPECT_FALSE(IsStructureUnderConstruction(*site)) << "finished after its build time";
        EXPECT_EQ(Owner().Stat(kStatGold), (1000 - gold) * 10) << "the whole cost, and not a unit more";
        EXPECT_EQ(Owner().Stat(kStatLumber), (1000 - lumber) * 10);
        EXPECT_EQ(worker->hideCount, 0) << "every worker is out when it stands";
        // The next race builds on open ground again.
        ShutDownUnit(*site);
        Play(40);
    }
}

TEST_F(DemoMapConstruction, TheDemoWorkerPutsUpAGreatHallToo) {
    // A town grows by another hall at another mine: the laborer builds its race's hall too.
    const TypeCode hall = CodeFromString("khal");
    // The wait below stops at any live unit of this type, so a hall present from the start would
    // end it before the worker had built anything.
    ASSERT_EQ(testing::FindLiveUnitOfType(hall), nullptr) << "the fixture starts without one";
    EXPECT_EQ(BuildAbility()->CanDoPointOrder(hall, kPlayer, site_[0], site_[1]), order_status::kAccepted);
    const std::int32_t gold = GetUnitTypeGoldCost(hall);
    Order(action::kPointOrder, hall);
    StepSimulation(kSlice);
    EXPECT_EQ(Owner().Stat(kStatGold), (1000 - gold) * 10) << "held when the order starts";
    // The code is written out again because the lambda cannot capture the local constant hall. A
    // count above 1 shows that the worker had to walk first.
    ASSERT_GT(StepUntil([] { return testing::FindLiveUnitOfType(CodeFromString("khal")) != nullptr; }, 2000),
              1)
        << "the worker walked there and built";
    Unit* const site = testing::FindLiveUnitOfType(hall);
    EXPECT_TRUE(IsStructureUnderConstruction(*site));
    EXPECT_NEAR(site->position.GetPosition().x, site_[0], 32.0f);
    EXPECT_NEAR(site->position.GetPosition().y, site_[1], 32.0f);
}

TEST_F(DemoMapConstruction, ARefusedOrStoppedBuildCostsNothing) {
    struct Case {
        const char* what;
        std::int32_t goldTenths;
        OrderCheckStatus expected;
    };
    const std::int32_t gold = GetUnitTypeGoldCost(kBarracks);
    const Case cases[] = {
        {"one short", (gold - 1) * 10 + 9, AbilityABld::kStatusNoGold},
        {"exactly the cost", gold * 10, order_status::kAccepted},
    };
    for (const Case& c : cases) {
        Owner().SetStat(kStatGold, c.goldTenths);
        EXPECT_EQ(BuildAbility()->CanDoPointOrder(kBarracks, kPlayer, site_[0], site_[1]), c.expected)
            << c.what;
    }
    EXPECT_EQ(BuildAbility()->CanDoPointOrder(CodeFromString("fwks"), kPlayer, site_[0], site_[1]),
              order_status::kNobody)
        << "a type the worker does not list (another race's hall)";

    // Stopped on the way, the worker gives back exactly what it held.
    SetResources(500, 300);
    Order(action::kPointOrder, kBarracks);
    for (int i = 0; i < 10; ++i) StepSimulation(kSlice);
    // Shows that the price had really been taken. Without this, the exact totals after the stop
    // would also hold if the order had not started at all.
    EXPECT_LT(Owner().Stat(kStatGold), 5000);
    Order(action::kImmediateOrder, kStopOrder);
    for (int i = 0; i < 10; ++i) StepSimulation(kSlice);
    EXPECT_EQ(Owner().Stat(kStatGold), 5000);
    EXPECT_EQ(Owner().Stat(kStatLumber), 3000);
    EXPECT_EQ(BuildAbility()->HeldGold(), 0);
    EXPECT_EQ(Barracks(), nullptr);
}

TEST_F(DemoMapConstruction, AWorkerThatChangesHandsOnTheWayGivesTheHeldCostToItsFormerPlayer) {
    Player& other = *GetGame()->GetPlayer(1);
    // These amounts go directly into the stats, so 500 is 50 pieces. They differ from the first
    // player's 10000, and a refund sent to the new owner would change them.
    other.SetStat(kStatGold, 500);
    other.SetStat(kStatLumber, 500);
    Order(action::kPointOrder, kBarracks);
    for (int i = 0; i < 10; ++i) StepSimulation(kSlice);
    // The worker must already hold the price when it changes hands, or there would be nothing to
    // give back and the test would prove nothing.
    ASSERT_EQ(BuildAbility()->HeldGold(), GetUnitTypeGoldCost(kBarracks));
    ChangeUnitOwner(*Worker(), 1, false);
    for (int i = 0; i < 10; ++i) StepSimulation(kSlice);
    EXPECT_EQ(BuildAbility()->HeldGold(), 0);
    EXPECT_EQ(BuildAbility()->HeldLumber(), 0);
    EXPECT_EQ(Owner().Stat(kStatGold), 10000) << "exactly what was held, to the player who paid";
    EXPECT_EQ(Owner().Stat(kStatLumber), 10000);
    EXPECT_EQ(other.Stat(kStatGold), 500) << "nothing for the new owner";
    EXPECT_EQ(other.Stat(kStatLumber), 500);
    EXPECT_EQ(Barracks(), nullptr);
}

TEST_F(DemoMapConstruction, AGameSavedMidConstructionPlaysOnBitForBitAfterALoad) {
    Order(action::kPointOrder, kBarracks);
    ASSERT_GT(StepUntil([] { return Barracks() != nullptr; }, 2000), 0);
    // Five seconds into the construction the countdown, the payment timers and the worker's link
    // are all in use, so the save has to carry each of them.
    Play(200);
    const testing::SavedGame saved = testing::SaveRunningGame();
    const std::uint32_t atSave = Digest();
    // A whole build time from the save on, so that the finish, with its change of counts and its
    // release of the worker, lies within the compared steps.
    const int rest = static_cast<int>(static_cast<Real>(GetUnitTypeBuildTime(kBarracks)) / kSlice);
    const std::vector<std::uint32_t> expected = Play(rest);
    EXPECT_FALSE(IsStructureUnderConstruction(*Barracks())) << "finished within the compared steps";

    testing::LoadIntoFreshGame(saved, map_);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Digest(), atSave);
    EXPECT_EQ(Play(rest), expected);
    ASSERT_NE(Barracks(), nullptr);
    EXPECT_FALSE(IsStructureUnderConstruction(*Barracks())) << "the loaded construction finished too";
}

TEST_F(DemoMapConstruction, AWorkerThatGoesInsideIsHiddenWhileItBuildsAndComesOutBesideTheStructure) {
    ASSERT_NE(GiveInsideBuilder(), nullptr);
    Order(action::kPointOrder, kBarracks);
    ASSERT_GT(StepUntil([] { return Barracks() != nullptr; }, 2000), 0);
    // All four flags hold as soon as the barracks stands: the worker is hidden, locked against
    // orders, inside, and the site names it as its builder.
    EXPECT_EQ(StateOfWorker(), (WorkerState{true, true, true, true})) << "inside, linked to the site";
    EXPECT_EQ(BuildAbility()->CanDoPointOrder(kBarracks, kPlayer, site_[0], site_[1]), order_status::kNobody)
        << "no other build from inside";

    // Half-way through, a stop order does not get the worker out.
    Play(static_cast<int>(static_cast<Real>(GetUnitTypeBuildTime(kBarracks)) / kSlice / 2));
    // The order is delivered as usual, but the worker's lock keeps it from acting on it. If it did
    // act, the structure would be left without its builder halfway.
    Order(action::kImmediateOrder, kStopOrder);
    StepSimulation(kSlice);
    EXPECT_EQ(StateOfWorker(), (WorkerState{true, true, true, true}));

    ASSERT_GT(StepUntil([] { return !IsStructureUnderConstruction(*Barracks()); }, 4000), 0);
    // One more step after the finish before the worker is looked at, so that it has come out, been
    // unlocked and been placed beside the structure.
    StepSimulation(kSlice);
    EXPECT_EQ(StateOfWorker(), (WorkerState{false, false, false, false})) << "out when the structure stands";
    EXPECT_TRUE(WorkerOutsideFootprint());
    EXPECT_TRUE(dynamic_cast<AbilityANbu*>(BuildAbility())->buildTarget.IsEmpty());
    EXPECT_EQ(BuildAbility()->CanDoPointOrder(kBarracks, kPlayer, site_[0], site_[1]),
              order_status::kAccepted)
        << "the worker builds again";
    // Compares the whole set of disable counts with a value-initialised one, so each of them must
    // be back at zero. A count left over would keep some of the worker's abilities blocked after
    // it comes out.
    EXPECT_EQ(Worker()->disableCount, decltype(Unit::disableCount){}) << "its abilities are let go";
}

TEST_F(DemoMapConstruction, AWorkerInsideASiteThatIsCancelledOrKilledComesOut) {
    // The first pass cancels the site, the second kills it, and each uses a different
    // inside-building ability. The same worker goes through both, so it has to come out of the
    // first fit to build again.
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "cancelled");
        ASSERT_NE(GiveInsideBuilder(killed ? "AObu" : "AEbu"), nullptr);
        Order(action::kPointOrder, kBarracks);
        ASSERT_GT(StepUntil([] { return Barracks() != nullptr; }, 2000), 0);
        Play(40);
        Unit* const site = Barracks();
        auto* const construction = dynamic_cast<AbilityABnP*>(FindAbility(*site, AbilityABnP::kTypeCode));
        ASSERT_NE(construction, nullptr);
        if (killed) {
            KillUnit(*site);
        } else {
            construction->CancelConstruction();
        }
        // The pointers site and construction are not used past this point, because cancelling or
        // killing may take away what they refer to. The worker's state is read through its handle.
        Play(10);
        EXPECT_EQ(StateOfWorker(), (WorkerState{false, false, false, false}));
        EXPECT_EQ(Worker()->disableCount, decltype(Unit::disableCount){});
    }
}

TEST_F(DemoMapConstruction, AGameSavedWithTheWorkerInsideLetsItOutAfterALoad) {
    ASSERT_NE(GiveInsideBuilder(), nullptr);
    Order(action::kPointOrder, kBarracks);
    ASSERT_GT(StepUntil([] { return Barracks() != nullptr; }, 2000), 0);
    Play(100);
    const testing::SavedGame saved = testing::SaveRunningGame();
    const std::uint32_t atSave = Digest();
    const int rest = static_cast<int>(static_cast<Real>(GetUnitTypeBuildTime(kBarracks)) / kSlice);
    const std::vector<std::uint32_t> expected = Play(rest);
    // Checked in the first game before the load, so the compared digests are known to cover the
    // moment the worker comes out.
    EXPECT_FALSE(Worker()->hideCount > 0) << "out within the compared steps";

    testing::LoadIntoFreshGame(saved, map_);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Digest(), atSave);
    // The save was made with the worker inside. Its being hidden and locked, and the link between
    // it and the site, must come back together, or it would stay hidden once the structure is
    // finished.
    EXPECT_EQ(StateOfWorker(), (WorkerState{true, true, true, true}))
        << "still inside and linked after the load";
    EXPECT_EQ(Play(rest), expected);
    EXPECT_EQ(StateOfWorker(), (WorkerState{false, false, false, false}));
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

// The demo's gold mine, nobody's, on the open ground of the site.
Unit* MakeGoldMineAt(const Real (&site)[2]) {
    // The mine belongs to player 15 and stands exactly at the site, on ground that FindSite found
    // open. The tests check the result for null before using it.
    Real mineX = site[0];
    Real mineY = site[1];
    Real mineFacing = 0;
    return CreateUnit(15, CodeFromString("ngol"), mineX, mineY, mineFacing, kCreateCountFinished, 0, 0);
}

// A hollow worker of the player at an offset from the gold mine.
Unit* MakeHollowWorker(const Unit& goldMine, const Real dx, const Real dy) {
    // The offset is measured from where the gold mine really stands, not from the requested site,
    // so the distance stays right if the mine was moved when it was placed.
    const Vector3 at = goldMine.position.GetPosition();
    Real x = at.x + dx;
    Real y = at.y + dy;
    Real facing = 0;
    return CreateUnit(kPlayer, CodeFromString("hwkr"), x, y, facing, kCreateCountFinished | kCreateUseSupply,
                      0, 0);
}

TEST_F(DemoMapConstruction, TheHollowMineGoesUpOverAFreeGoldMineAndItsWorkersBringItsGoldOnceItStands) {
    const TypeCode mineStructure = AbilityABld::kMineStructureType;
    Unit* const goldMine = MakeGoldMineAt(site_);
    ASSERT_NE(goldMine, nullptr);
    auto* const gold = dynamic_cast<AbilityAgld*>(FindAbility(*goldMine, AbilityAgld::kTypeCode));
    ASSERT_NE(gold, nullptr);
    // Read before anything is built, so that the new structure can be shown to take over exactly
    // what the gold mine held.
    const std::int32_t goldBefore = gold->goldRemaining;
    const Vector3 at = goldMine->position.GetPosition();
    const auto makeWorker = [&](Real dx, Real dy) { return MakeHollowWorker(*goldMine, dx, dy); };
    Unit* const worker = makeWorker(-350.0f, 0.0f);
    ASSERT_NE(worker, nullptr);
    auto* const build = dynamic_cast<AbilityABld*>(ResolveHandle(worker->buildAbility.Handle()));
    ASSERT_NE(build, nullptr);
    ASSERT_TRUE(build->IsBuildableType(mineStructure));
    EXPECT_EQ(build->CanDoTargetOrder(mineStructure, kPlayer, goldMine), 0) << "the mine is free";

    // The order is aimed at the gold mine as its target, not at a bare point, since this structure
    // goes up over an existing unit.
    OrderUnit(worker->Handle(), action::kTargetOrder, mineStructure, goldMine);
    StepSimulation(kSlice);
    EXPECT_EQ(build->HeldGold(), GetUnitTypeGoldCost(mineStructure)) << "held when the order starts";
    Unit* structure = nullptr;
    for (int step = 0; step < 2000 && structure == nullptr; ++step) {
        StepSimulation(kSlice);
        structure = testing::FindLiveUnitOfType(mineStructure);
    }
    ASSERT_NE(structure, nullptr) << "the worker walked to the mine and put its own up";
    const Vector3 built = structure->position.GetPosition();
    // A barracks may land a cell away from its ordered point, but this structure must sit on the
    // gold mine's centre, so the tolerance is 1 unit and not 32.
    EXPECT_NEAR(built.x, at.x, 1.0f) << "right over the gold mine";
    EXPECT_NEAR(built.y, at.y, 1.0f);
    EXPECT_TRUE(IsStructureUnderConstruction(*structure));
    EXPECT_EQ(ResolveHandle(gold->coverUnit.Handle()), structure) << "the gold mine knows it is covered";
    auto* const places = dynamic_cast<AbilityAbgm*>(FindAbility(*structure, AbilityAbgm::kTypeCode));
    ASSERT_NE(places, nullptr);
    EXPECT_EQ(places->goldRemaining, goldBefore) << "the gold below is what it works";
    // Every working place shows its model at its point of the ring.
    std::vector<ObjectHandle> placeModels;
    for (std::int32_t i = 0; i < places->Places(); ++i) {
        const PointEffect* const model = places->PlaceModel(i);
        ASSERT_NE(model, nullptr) << "place " << i;
        EXPECT_NEAR(model->point.x, places->PlaceAt(i).x, 0.5f) << "place " << i;
        EXPECT_NEAR(model->point.y, places->PlaceAt(i).y, 0.5f) << "place " << i;
        // Handles are kept because PlaceModel gives null once the mine stops being worked. Only
        // through them can the test see later that the model objects themselves are gone.
        placeModels.push_back(model->Handle());
    }
    EXPECT_EQ(placeModels.size(), 5u);
    // The same check that accepted the gold mine before now refuses it, because its cover link is
    // set. A second structure cannot go up over the same mine.
    EXPECT_EQ(build->CanDoTargetOrder(mineStructure, kPlayer, goldMine), AbilityABld::kStatusMineTaken);

    // A worker sent to it while it is being built is refused; once it stands it works there.
    Unit* const miner = makeWorker(0.0f, -350.0f);
    ASSERT_NE(miner, nullptr);
    auto* const work = dynamic_cast<AbilityAaha*>(FindAbility(*miner, AbilityAaha::kTypeCode));
    ASSERT_NE(work, nullptr) << "the hollow's worker enters worked mines";
    EXPECT_NE(work->CheckWorkTarget(structure), 0) << "not while it is under construction";
    const ObjectHandle standing = structure->Handle();
    Play(static_cast<int>(static_cast<Real>(GetUnitTypeBuildTime(mineStructure)) / kSlice) + 40);
    ASSERT_EQ(ResolveHandle(standing), structure);
    ASSERT_FALSE(IsStructureUnderConstruction(*structure));
    EXPECT_EQ(work->CheckWorkTarget(structure), 0);

    // The mine's work is heard from the first worker that takes a place until the last leaves.
    std::vector<MineSoundDue> heard;
    // The drain receives each event of the game and keeps only the mine sounds, writing through
    // the context pointer. The vector therefore has to outlive the registration, which the
    // RemoveDrain at the end takes back with the same function and context.
    const auto hear = [](const SimulationEvent& event, void* context) {
        if (const auto* const due = std::get_if<MineSoundDue>(&event))
            static_cast<std::vector<MineSoundDue>*>(context)->push_back(*due);
    };
    GetGame()->Events().AddDrain(hear, &heard);
    const auto heardSounds = [&] {
        // Events wait in a queue until they are drained, so this has to run before the list is
        // read. The list keeps growing, which is why each later expectation repeats the sounds
        // that were heard before.
        GetGame()->Events().DrainAll();
        std::vector<MineSound> sounds;
        for (const MineSoundDue& due : heard) {
            EXPECT_EQ(due.mine, standing);
            EXPECT_EQ(due.ability, AbilityAbgm::kTypeCode);
            EXPECT_NEAR(due.point.x, built.x, 1.0f);
            sounds.push_back(due.sound);
        }
        return sounds;
    };
    // With both stats at zero, the gold read below is exactly what the worker's loads have
    // brought.
    SetResources(0, 0);
    OrderUnit(miner->Handle(), action::kTargetOrder, AbilityAaha::kWorkOrder, structure);
    ASSERT_GT(StepUntil(
                  [] {
                      const Unit* const mine = testing::FindLiveUnitOfType(AbilityABld::kMineStructureType);
                      const auto* const p =
                          mine != nullptr
                              ? dynamic_cast<const AbilityAbgm*>(FindAbility(*mine, AbilityAbgm::kTypeCode))
                              : nullptr;
                      return p != nullptr && p->workerCount == 1;
                  },
                  2000),
              0)
        << "the worker walked up and took a place";
    EXPECT_TRUE(work->IsWorking());
    EXPECT_GE(places->PlaceOf(*miner), 0);
    EXPECT_EQ(heardSounds(), std::vector<MineSound>{MineSound::kWorkStarts});
    // One worker of five places mines a fifth of the rate: a load every five seconds.
    const Real interval = places->DeliveryInterval();
    EXPECT_NEAR(interval, 5.0f, 0.01f);
    const std::int32_t minedBefore = places->goldRemaining;
    // Two intervals of five seconds are 400 steps, and two more make sure that the second load has
    // arrived. A third one would be almost five seconds away.
    Play(static_cast<int>(interval * 2.0f / kSlice) + 2);
    EXPECT_EQ(Owner().Stat(kStatGold), 2 * 10 * 10) << "two loads of 10, in tenths";
    EXPECT_EQ(places->goldRemaining, minedBefore - 20);
    // The structure and the gold mine under it each keep a count of the gold left. Both must fall
    // by the same 20, or one would run out before the other.
    EXPECT_EQ(gold->goldRemaining, minedBefore - 20) << "the gold mine below runs down alike";

    // Stopped, the worker leaves its place and the deliveries stop.
    OrderUnit(miner->Handle(), action::kImmediateOrder, kStopOrder, nullptr);
    Play(4);
    EXPECT_FALSE(work->IsWorking());
    EXPECT_EQ(places->workerCount, 0);
    EXPECT_EQ(heardSounds(), (std::vector<MineSound>{MineSound::kWorkStarts, MineSound::kWorkStops}));
    const std::int32_t stopped = Owner().Stat(kStatGold);
    // As long as the time in which two loads came before, so a delivery timer that had survived
    // the stop would show up as more gold.
    Play(static_cast<int>(interval * 2.0f / kSlice));
    EXPECT_EQ(Owner().Stat(kStatGold), stopped);

    // Back at work, the end of the mine's unsummoning sends it off its place.
    OrderUnit(miner->Handle(), action::kTargetOrder, AbilityAaha::kWorkOrder, structure);
    // Ten seconds for the worker to walk back and take its place. Loads may arrive meanwhile, so
    // from here on the gold is no longer compared.
    Play(400);
    ASSERT_TRUE(work->IsWorking());
    auto* const unsummon = dynamic_cast<UnitOwnedAgent*>(MakeAbilityOfClass(CodeFromString("Buns")));
    ASSERT_NE(unsummon, nullptr);
    AddAbility(*structure, *unsummon);
    // The ability is added only to be removed again at once: its removal is the end of the
    // unsummoning, and that is what must send the worker away.
    RemoveAbility(*structure, unsummon);
    Play(4);
    EXPECT_FALSE(work->IsWorking());
    EXPECT_EQ(places->workerCount, 0);
    EXPECT_EQ(places->PlaceModel(0), nullptr) << "and its places' models go";
    // The structure lets go of its models at once, but the objects may last a little longer. Ten
    // seconds are played before their handles must lead to nothing.
    Play(static_cast<int>(10.0f / kSlice));
    for (const ObjectHandle model : placeModels) EXPECT_EQ(ResolveHandle(model), nullptr);

    EXPECT_EQ(heardSounds(), (std::vector<MineSound>{MineSound::kWorkStarts, MineSound::kWorkStops,
                                                     MineSound::kWorkStarts, MineSound::kWorkStops}));

    // The mine going is heard once more, where it stood.
    heard.clear();
    KillUnit(*structure);
    // Forty seconds cover the death and what follows it, and the sound must come exactly once in
    // that time. It still has to carry the dead structure's handle and position, which heardSounds
    // checks for each event.
    Play(static_cast<int>(40.0f / kSlice));
    EXPECT_EQ(heardSounds(), std::vector<MineSound>{MineSound::kMineGone});
    GetGame()->Events().RemoveDrain(hear, &heard);
}

// The models of the working places are part of the game: a game saved with the mine standing
// loads with one model at each place, where it stood, and plays on alike.
TEST_F(DemoMapConstruction, AWorkedMinesPlaceModelsStandWhereTheyStoodAfterALoad) {
    Unit* const goldMine = MakeGoldMineAt(site_);
    ASSERT_NE(goldMine, nullptr);
    Unit* const worker = MakeHollowWorker(*goldMine, -350.0f, 0.0f);
    ASSERT_NE(worker, nullptr);
    OrderUnit(worker->Handle(), action::kTargetOrder, AbilityABld::kMineStructureType, goldMine);
    ASSERT_GT(
        StepUntil([] { return testing::FindLiveUnitOfType(AbilityABld::kMineStructureType) != nullptr; },
                  2000),
        0);
    Play(40);
    // Finds the structure and its ability anew on each call, so the same helper serves the game
    // before the save and the one after the load. Null means that one of the two is missing.
    const auto places = [] {
        const Unit* const mine = testing::FindLiveUnitOfType(AbilityABld::kMineStructureType);
        return mine != nullptr ? dynamic_cast<const AbilityAbgm*>(FindAbility(*mine, AbilityAbgm::kTypeCode))
                               : nullptr;
    };
    ASSERT_NE(places(), nullptr);
    std::vector<Vector3> before;
    for (std::int32_t i = 0; i < places()->Places(); ++i) {
        ASSERT_NE(places()->PlaceModel(i), nullptr);
        // The points are copied, because the model objects themselves belong to the game that the
        // load replaces.
        before.push_back(places()->PlaceModel(i)->point);
    }
    ASSERT_FALSE(before.empty());

    const testing::SavedGame saved = testing::SaveRunningGame();
    const std::uint32_t atSave = Digest();
    // Three hundred steps give three digests to compare. They are played before the load, which
    // then brings the game back to the moment of the save.
    const std::vector<std::uint32_t> expected = Play(300);
    testing::LoadIntoFreshGame(saved, map_);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Digest(), atSave);
    ASSERT_NE(places(), nullptr);
    ASSERT_EQ(places()->Places(), static_cast<std::int32_t>(before.size()));
    for (std::int32_t i = 0; i < places()->Places(); ++i) {
        const PointEffect* const model = places()->PlaceModel(i);
        ASSERT_NE(model, nullptr) << "place " << i;
        // Compared exactly and not within half a unit as for a newly built mine: a loaded model
        // has to keep the very coordinates that were saved, or the games would drift apart.
        EXPECT_EQ(model->point.x, before[static_cast<std::size_t>(i)].x) << "place " << i;
        EXPECT_EQ(model->point.y, before[static_cast<std::size_t>(i)].y) << "place " << i;
    }
    EXPECT_EQ(Play(300), expected);
}

}  // namespace
}  // namespace tessera
