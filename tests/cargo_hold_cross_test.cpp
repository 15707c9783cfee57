// The demo wagon's cargo hold in a running game: units it takes in leave the world and name it as
// their carrier, its room and boarding list decide who may come, a unit told to go to it walks up
// and boards through its move ability, the selected wagon's cargo card lays out what it holds, and
// a game saved with passengers aboard loads back to the same bytes; passengers come out where
// their transport dies.
#include <gtest/gtest.h>

#include "demo_game_fixture.h"
#include "demo_map_fixture.h"
#include "game_interface_fixture.h"
#include "saved_game_support.h"

#include <limits>

#include "base/crc32.h"
#include "game/game.h"
#include "game/selection.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/object_save.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_catalogue.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/abilities/move_partners.h"
#include "sim/abilities/classes/cargo/ability_acar_cargo_hold.h"
#include "sim/abilities/classes/cargo/ability_achd_wreck_daze.h"
#include "sim/abilities/classes/cargo/ability_adri_unload_all.h"
#include "sim/abilities/classes/cargo/cargo_holds.h"
#include "sim/abilities/classes/economy/ability_ahrr_resource_return.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/lifecycle/unit_carrier_link.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/lifecycle/unit_owner_change.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/sight/unit_detection.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/frame_runtime.h"
#include "ui/game/input/selection_checks.h"
#include "ui/game/selection/cargo_panel.h"
#include "ui/game/selection/queue_panel.h"
#include "ui/game/selection/selection_names.h"

namespace tessera {
namespace {

// The tests build a wagon and other units around the map centre, fetch the wagon's hold through
// HoldOf, and either call the hold directly or give orders and step the game with Run until a flag
// or count changes. LoadUnit and KillUnit show their results at once, while boarding by order and
// queued unloading need frames to pass, so those tests poll with an upper limit instead of waiting
// a fixed time. The places taken, kept in usedCapacity, tie the tests together: a footman takes
// one place and a golem two. The last test uses a separate fixture, because it saves the running
// game and replaces it with a loaded one.
constexpr const char* kWagon = "kwgn";
constexpr std::uint32_t kSmartOrder = 0xD0003;

// Being carried is three facts that have to agree: the carried flag, the hidden flag and the link
// back to this very carrier. A unit that has lost just one of them already reads as not carried,
// so tests that need a passenger fully back in the world check the flags themselves as well.
bool IsCarriedBy(const Unit& unit, const Unit& carrier) {
    return (unit.unitFlags & kUnitFlagCarried) != 0 && (unit.unitFlags & Unit::kFlagHidden) != 0 &&
           GetUnitCarrier(unit) == &carrier;
}

class CargoHoldTest : public testing::GameInterfaceTest {
  protected:
    // The frame definitions have to be registered before the game starts, since the cargo card is
    // later looked up among the interface's frames. A return other than 1 stops the setup here.
    void BeforeGameStarts() override { ASSERT_EQ(LoadFrameDefinitionFiles(nullptr), 1); }
    // The base fixture goes first, so that the definitions are still registered while it tears the
    // game and its interface down. Clearing the registry afterwards keeps one test's definitions
    // out of the next.
    void TearDown() override {
        testing::GameInterfaceTest::TearDown();
        ClearDefinitionRegistry();
    }
    // Precondition: the unit has a hold. The check is an EXPECT because gtest's ASSERT macros
    // return without a value and so cannot stand in a function that returns a reference.
    AbilityAcar& HoldOf(const Unit& wagon) {
        AbilityAcar* const hold = FindCargoHold(wagon);
        EXPECT_NE(hold, nullptr);
        return *hold;
    }
    // Gives null both when no frame has the name and when the frame is of another type, so callers
    // check the result before they use it.
    QueuePanel* Area() const {
        return dynamic_cast<QueuePanel*>(GetFrameByName(selection_names::kSelectionPanel, 0));
    }
    // Selects the unit as a click would. The local selection need not hold the unit straight after
    // the click, so up to 100 frames are run until it does.
    void SelectAndLook(Unit& unit) {
        root_->input().selectionController().ClickSelect(unit, false, true);
        for (int frame = 0; frame < 100 && !LocalSelection()->Contains(unit.Handle()); ++frame) Run(1);
        ASSERT_TRUE(LocalSelection()->Contains(unit.Handle()));
        // A few more frames let the selection panel catch up with the new selection before a test
        // reads it.
        Run(15);
    }
};

TEST_F(CargoHoldTest, TheWagonTakesUnitsInOutOfTheWorldAndItsCardLaysThemOut) {
    Unit* const wagon = MakeUnit(0, 0.0f, 0.0f, kWagon);
    Unit* const golem = MakeUnit(0, 60.0f, 0.0f, "fgol");
    Unit* const footman = MakeUnit(0, 120.0f, 0.0f);
    ASSERT_TRUE(wagon != nullptr && golem != nullptr && footman != nullptr);
    AbilityAcar& hold = HoldOf(*wagon);
    // The numbers below rest on these four places: the golem takes two and the footman one, which
    // makes three used places but only two passengers.
    ASSERT_EQ(hold.Capacity(), 4);
    EXPECT_EQ(hold.LevelValue(AbilityAcar::kBoardingRangeSlot), 200.0f);
    EXPECT_NE(wagon->Flags() & kAgentFlagCarrying, 0u) << "the owner is marked as a unit with a hold";

    ASSERT_TRUE(hold.LoadUnit(*golem));
    ASSERT_TRUE(hold.LoadUnit(*footman));
    EXPECT_EQ(hold.usedCapacity, 3);
    EXPECT_EQ(hold.PassengerCount(), 2);
    EXPECT_TRUE(IsCarriedBy(*golem, *wagon));
    EXPECT_TRUE(IsCarriedBy(*footman, *wagon));
    // Masking the wagon's bits with the golem's and getting the golem's back proves a subset: the
    // wagon may share more than its passenger does, but not less.
    EXPECT_EQ(GetUnitShareMask(*wagon) & GetUnitShareMask(*golem), GetUnitShareMask(*golem))
        << "the wagon shares what its passengers share";

    SelectAndLook(*wagon);
    QueuePanel* const area = Area();
    ASSERT_NE(area, nullptr);
    // The panel has several faces and must have turned to the cargo one, or the card read below
    // would not be the one on show.
    ASSERT_EQ(area->GetPanelIndex(), QueuePanel::kCargo);
    CargoInfoCard* const card = area->cargoCard();
    ASSERT_TRUE(card->IsVisible());
    EXPECT_EQ(card->nameText()->GetText(false), "Supply Wagon");
    CargoPanel& slots = *card->slots();
    EXPECT_EQ(slots.layout(), (CargoGrid{2, 2})) << "four places in two rows";
    // Slots are counted by place and not by passenger: slot 0 is the golem, slot 1 the filler for
    // its second place, slot 2 the footman. The free fourth place belongs to the grid but is not
    // counted as shown.
    ASSERT_EQ(slots.ShownSlots(), 3);
    EXPECT_EQ(slots.slot(0)->unit(), golem->Handle());
    EXPECT_TRUE(slots.slot(1)->filler()) << "the golem takes two places";
    EXPECT_EQ(slots.slot(2)->unit(), footman->Handle());
}

TEST_F(CargoHoldTest, TheHoldRefusesUnitsThatDoNotFitOrMayNotBoard) {
    Unit* const wagon = MakeUnit(0, 0.0f, 0.0f, kWagon);
    Unit* const other = MakeUnit(0, 0.0f, 200.0f, kWagon);
    // Two golems fill the hold exactly, 2 + 2 = 4, so the footman tried after them meets a hold
    // with no place left.
    Unit* const golems[] = {MakeUnit(0, 60.0f, 0.0f, "fgol"), MakeUnit(0, 120.0f, 0.0f, "fgol")};
    Unit* const footman = MakeUnit(0, 180.0f, 0.0f);
    Unit* const barracks = MakeUnit(0, -400.0f, -400.0f, "kbar");
    ASSERT_TRUE(wagon && other && golems[0] && golems[1] && footman && barracks);
    AbilityAcar& hold = HoldOf(*wagon);
    MovePartners& partners = GetMovePartners();

    struct Case {
        const char* what;
        Unit* unit;
        std::int32_t status;
    };
    // These cases run on an empty hold, so a refusal here comes from the unit itself and not from
    // a lack of room. A status of 0 means the unit may board.
    const Case before[] = {
        {"itself", wagon, AbilityAcar::kStatusRefused},
        {"a building takes no place", barracks, AbilityAcar::kStatusRefused},
        {"a wagon takes no place", other, AbilityAcar::kStatusRefused},
        {"a golem fits", golems[0], 0},
        {"a footman fits", footman, 0},
    };
    for (const Case& c : before) EXPECT_EQ(hold.CheckLoad(c.unit), c.status) << c.what;
    // The move ability asks through MovePartners rather than through the hold, so its answer has
    // to match CheckLoad's.
    EXPECT_EQ(partners.CargoEntryTest(hold, *footman), 0);
    // LoadUnit makes the check itself: a caller that skips CheckLoad still cannot force a building
    // in.
    EXPECT_FALSE(hold.LoadUnit(*barracks));

    ASSERT_TRUE(hold.LoadUnit(*golems[0]));
    ASSERT_TRUE(hold.LoadUnit(*golems[1]));
    EXPECT_EQ(hold.usedCapacity, 4);
    EXPECT_EQ(hold.CheckLoad(footman), AbilityAcar::kStatusNoRoom) << "a full hold";
    EXPECT_FALSE(partners.CargoHasRoom(hold, *footman));
    EXPECT_FALSE(hold.LoadUnit(*footman));
    // A failed load has to leave the unit untouched, not half way into the hold.
    EXPECT_FALSE((footman->unitFlags & kUnitFlagCarried) != 0);
    // The hold is full at this point, yet the answer is a refusal and not a lack of room, so being
    // a passenger already weighs more than the room does.
    EXPECT_EQ(hold.CheckLoad(golems[0]), AbilityAcar::kStatusRefused) << "a passenger boards no second time";

    // Odd numbers from data or a saved game give no room rather than overflow.
    AbilityAcar& empty = HoldOf(*other);
    // 1e20 is far beyond a 32-bit integer and -4 is no count of places. Both have to read as a
    // capacity of 0, which then turns away even a footman with the no-room status.
    for (const Real capacity : {1e20f, -4.0f}) {
        empty.dataA[0].SetValue(capacity);
        EXPECT_EQ(empty.Capacity(), 0) << capacity;
        EXPECT_EQ(empty.CheckLoad(footman), AbilityAcar::kStatusNoRoom) << capacity;
    }
    empty.dataA[0].SetValue(4.0f);
    // With the capacity back at 4, the free room is 4 - (-2147483648), which a signed 32-bit
    // integer cannot hold. Taken as an unsigned word it is 2147483652, so a request for one place
    // passes with status 0.
    empty.usedCapacity = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(empty.RoomCheck(1), 0) << "the free room as an unsigned word";
}

TEST_F(CargoHoldTest, AFullBoardingListGivesThePlaceOfItsFarthestUnitToANearerOne) {
    Unit* const wagon = MakeUnit(0, 0.0f, 0.0f, kWagon);
    ASSERT_NE(wagon, nullptr);
    AbilityAcar& hold = HoldOf(*wagon);
    // The hold's room is not what is tested here.
    hold.dataA[0].SetValue(64.0f);
    std::vector<Unit*> walking;
    // The units stand in a row at x = 100, 150, 200 and so on, so the last one added is also the
    // farthest from the wagon. The replacement checked below relies on that.
    for (int i = 0; i < AbilityAcar::kSlots; ++i) {
        walking.push_back(MakeUnit(0, 100.0f + 50.0f * static_cast<float>(i), 300.0f));
        ASSERT_TRUE(hold.AddBoarding(*walking.back()));
    }
    // Adding a listed unit again succeeds without reserving a second place, which the unchanged
    // reservedCapacity on the next line shows.
    EXPECT_TRUE(hold.AddBoarding(*walking[0])) << "listed already";
    EXPECT_EQ(hold.reservedCapacity, AbilityAcar::kSlots);
    // The real position is read back instead of being worked out from the loop, so the next unit
    // is placed beyond where the last one actually stands.
    const Vector3 farthest = walking.back()->position.GetPosition();

    // MakeUnit takes offsets from the map centre while the position is absolute, hence the
    // subtraction of centre_.x. At 100 farther out than anyone listed, this unit has nobody to
    // displace.
    Unit* const fartherStill = MakeUnit(0, farthest.x - centre_.x + 100.0f, 300.0f);
    EXPECT_FALSE(hold.AddBoarding(*fartherStill));
    Unit* const nearer = MakeUnit(0, 0.0f, 120.0f);
    EXPECT_TRUE(hold.AddBoarding(*nearer));
    // The newcomer takes over the very slot of the unit it displaced. One reservation is given
    // back and one made, so the total stays at kSlots.
    EXPECT_EQ(hold.boarding[AbilityAcar::kSlots - 1].Handle(), nearer->Handle());
    EXPECT_EQ(hold.reservedCapacity, AbilityAcar::kSlots);

    hold.CancelBoarding(*nearer);
    EXPECT_EQ(hold.reservedCapacity, AbilityAcar::kSlots - 1);
    // Cancelling a unit that is no longer listed must not give its place back twice, or the
    // reserved count would fall below what the list really holds.
    hold.CancelBoarding(*nearer);
    EXPECT_EQ(hold.reservedCapacity, AbilityAcar::kSlots - 1) << "a second drop changes nothing";
}

TEST_F(CargoHoldTest, AUnitToldToGoToAHoldThatStandsStillWalksUpAndBoards) {
    Unit* const wagon = MakeUnit(0, 0.0f, 0.0f, kWagon);
    Unit* const footman = MakeUnit(0, 400.0f, 0.0f);
    ASSERT_TRUE(wagon != nullptr && footman != nullptr);
    // A hold that cannot move is walked up to; one that moves fetches its boarding units itself.
    RemoveAbility(*wagon, dynamic_cast<UnitOwnedAgent*>(UnitMoveAbility(*wagon)));
    ASSERT_EQ(UnitMoveAbility(*wagon), nullptr);
    Run(5);
    OrderTargetArgs aim;
    aim.target = wagon;
    QueueUnitOrder(*footman, CreateTargetOrder(kSmartOrder, 0, aim), true, true);
    // The walk of 400 units takes many frames. The loop ends as soon as the footman is aboard, and
    // the limit of 500 turns an order that never completes into a failure instead of a hang.
    for (int frame = 0; frame < 500 && !IsCarriedBy(*footman, *wagon); ++frame) Run(1);
    ASSERT_TRUE(IsCarriedBy(*footman, *wagon));
    EXPECT_EQ(HoldOf(*wagon).usedCapacity, 1);
    // The extra frames would show a footman who boards and is then put out again, for instance by
    // an order still running.
    Run(20);
    EXPECT_TRUE(IsCarriedBy(*footman, *wagon)) << "it stays aboard";
}

TEST_F(CargoHoldTest, PassengersComeOutWhereTheWagonDiesAndOneDyingInsideFreesItsPlace) {
    Unit* const wagon = MakeUnit(0, 0.0f, 0.0f, kWagon);
    Unit* const golem = MakeUnit(0, 300.0f, 0.0f, "fgol");
    Unit* const footman = MakeUnit(0, -300.0f, 0.0f);
    ASSERT_TRUE(wagon != nullptr && golem != nullptr && footman != nullptr);
    AbilityAcar& hold = HoldOf(*wagon);
    ASSERT_TRUE(hold.LoadUnit(*golem));
    ASSERT_TRUE(hold.LoadUnit(*footman));

    KillUnit(*golem);
    // The golem was loaded first and held slot 0. The slot is left empty rather than filled by
    // moving the footman down.
    EXPECT_EQ(hold.Passenger(0), nullptr);
    // Three places were used and the golem gives back its two, so the footman's one remains. Three
    // are then free, enough for the new golem checked next.
    EXPECT_EQ(hold.usedCapacity, 1) << "the dead golem's places are free";
    EXPECT_EQ(hold.CheckLoad(MakeUnit(0, 0.0f, 300.0f, "fgol")), 0);

    // The position is taken before the kill, so the check on the footman does not depend on what
    // the dead wagon reports.
    const Vector3 at = wagon->position.GetPosition();
    KillUnit(*wagon);
    EXPECT_EQ(footman->unitFlags & (kUnitFlagCarried | Unit::kFlagHidden), 0u) << "back in the world";
    EXPECT_EQ(GetUnitCarrier(*footman), nullptr);
    EXPECT_LT(footman->position.GetDistanceToPoint(at.x, at.y), 100.0f) << "where the wagon stood";
    EXPECT_FALSE(footman->IsDead());
}

TEST_F(CargoHoldTest, QueuedPassengersLeaveOnePerUnloadTickInQueueOrder) {
    Unit* const wagon = MakeUnit(0, 0.0f, 0.0f, kWagon);
    Unit* const footmen[] = {MakeUnit(0, 60.0f, 0.0f), MakeUnit(0, 120.0f, 0.0f), MakeUnit(0, 180.0f, 0.0f)};
    ASSERT_TRUE(wagon && footmen[0] && footmen[1] && footmen[2]);
    AbilityAcar& hold = HoldOf(*wagon);
    for (Unit* const footman : footmen) ASSERT_TRUE(hold.LoadUnit(*footman));
    // The last loaded goes first, the first loaded last.
    const Unit* const order[] = {footmen[2], footmen[0], footmen[1]};
    // Queueing only lists the passengers. They stay aboard until frames run, which is why the
    // queue length of 3 can be read right after this loop.
    for (const Unit* const footman : order) EXPECT_TRUE(hold.QueueUnload(*const_cast<Unit*>(footman), 0));
    EXPECT_FALSE(hold.QueueUnload(*footmen[0], 0)) << "queued already";
    EXPECT_EQ(hold.unloadQueueLength, 3);
    EXPECT_EQ(hold.FirstToUnload(), footmen[2]);

    std::vector<const Unit*> out;
    for (int frame = 0; frame < 400 && out.size() < 3; ++frame) {
        Run(1);
        std::vector<const Unit*> now;
        for (const Unit* const footman : order) {
            if (!IsCarriedBy(*footman, *wagon)) now.push_back(footman);
        }
        // The count of units outside is compared with the frame before, so two passengers leaving
        // within one frame fail here even if the final state is right.
        ASSERT_LE(now.size(), out.size() + 1) << "one per tick";
        if (now.size() > out.size()) out = now;
    }
    ASSERT_EQ(out.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(out[i], order[i]) << "in queue order, place " << i;
    const Vector3 at = wagon->position.GetPosition();
    for (const Unit* const footman : footmen) {
        // The loop above counts a footman as out once any one of the three signs of being carried
        // is gone, so the hidden flag is checked separately here.
        EXPECT_EQ(footman->unitFlags & Unit::kFlagHidden, 0u);
        EXPECT_LT(footman->position.GetDistanceToPoint(at.x, at.y), 150.0f) << "beside the wagon";
    }
    // Once the last passenger is out, the used places, the queue and the unloading flag all have
    // to be back to their resting values.
    EXPECT_EQ(hold.usedCapacity, 0);
    EXPECT_EQ(hold.unloadQueueLength, 0);
    EXPECT_EQ(hold.flags & AbilityAcar::kFlagUnloading, 0u);
}

// A laborer put down in the gathering mode goes back to the mine it worked; put down in the plain
// mode it only takes up its default tasks.
TEST_F(CargoHoldTest, ALaborerUnloadedToGatherGoesBackToItsMine) {
    Unit* const wagon = MakeUnit(0, 0.0f, 0.0f, kWagon);
    Real x = 900.0f;
    Real y = 0.0f;
    Real facing = 0.0f;
    // The mine belongs to player 15 and not to the laborers' owner.
    Unit* const mine = CreateUnit(15, CodeFromString("ngol"), x, y, facing, kCreateCountFinished, 0, 0);
    Unit* const laborers[] = {MakeUnit(0, 60.0f, 0.0f, "kwkr"), MakeUnit(0, 120.0f, 0.0f, "kwkr")};
    ASSERT_TRUE(wagon && mine && laborers[0] && laborers[1]);
    AbilityAcar& hold = HoldOf(*wagon);
    for (Unit* const laborer : laborers) {
        auto* const gathering = dynamic_cast<AbilityAhrr*>(
            FindAbility(*laborer, AbilityAhrr::kTypeCode, true, false, true, false));
        ASSERT_NE(gathering, nullptr);
        // The site is set by hand, so both laborers have a mine to return to without the test
        // playing out a harvest. It is the same for both, which leaves the unload mode as the only
        // difference between them.
        gathering->SetHarvestSite(mine, false);
        ASSERT_TRUE(hold.LoadUnit(*laborer));
    }
    ASSERT_TRUE(hold.QueueUnload(*laborers[0], AbilityAcar::kModeResumeGathering));
    ASSERT_TRUE(hold.QueueUnload(*laborers[1], 0));
    // The orders are read as soon as the hold is empty, before the laborers have had long to go on
    // to other tasks.
    for (int frame = 0; frame < 400 && hold.usedCapacity > 0; ++frame) Run(1);
    ASSERT_EQ(hold.usedCapacity, 0);
    // A unit refers to its current order by handle. With no order the handle resolves to nothing
    // and the id reads as 0, so an idle laborer also counts as not resuming the harvest.
    const auto orderOf = [](const Unit& unit) {
        const auto* const order = dynamic_cast<const Order*>(ResolveHandle(unit.currentOrder.Handle()));
        return order != nullptr ? order->orderId : OrderId{0};
    };
    EXPECT_EQ(orderOf(*laborers[0]), AbilityAhrb::kOrderResumeHarvest);
    EXPECT_NE(orderOf(*laborers[1]), AbilityAhrb::kOrderResumeHarvest);
}

// A footman given a hold with an attack-rate step: his attack is switched off while the hold is
// empty (as the hold's data load leaves it), comes with the first passenger, quickens by the step
// for each place taken, and goes again with the last passenger out.
TEST_F(CargoHoldTest, AHoldWithAnAttackRateStepArmsItsOwnerOnlyWhileItCarriesSomeone) {
    Unit* const carrier = MakeUnit(0, 0.0f, 0.0f, "kfot");
    Unit* const footman = MakeUnit(0, 60.0f, 0.0f, "kfot");
    Unit* const golem = MakeUnit(0, 120.0f, 0.0f, "fgol");
    ASSERT_TRUE(carrier && footman && golem);
    // A footman has no hold of his own, so the ability is created on him by its id. He has an
    // attack, which this test needs in a carrier.
    CreateAbilityById(*carrier, CodeFromString("Acrh"));
    AbilityAcar& hold = HoldOf(*carrier);
    auto* const attack = dynamic_cast<AttackAbility*>(UnitAttackAbility(*carrier));
    ASSERT_NE(attack, nullptr);
    constexpr Real kStep = 0.25f;
    // The step is read from the cooldown field at the hold's current level. It is set after the
    // ability was created, so the switched-off attack that goes with it is put in place by hand on
    // the next line.
    hold.cooldown[hold.level].SetValue(kStep);
    attack->AbilityAddDisable(true, 1);
    // The rate of the empty hold is the base for the comparisons below, and the last check expects
    // exactly this value again.
    const Real empty = attack->attackRate.Value();

    ASSERT_TRUE(hold.LoadUnit(*footman));
    EXPECT_EQ(attack->AbilityDisableCount(), 0) << "armed by the first passenger";
    EXPECT_FLOAT_EQ(attack->attackRate.Value(), empty + kStep);
    ASSERT_TRUE(hold.LoadUnit(*golem));
    EXPECT_EQ(attack->AbilityDisableCount(), 0);
    // The step counts places, not passengers: one for the footman and two for the golem give 3 *
    // 0.25 = 0.75 above the base, where counting heads would give 0.5.
    EXPECT_FLOAT_EQ(attack->attackRate.Value(), empty + 3 * kStep) << "a golem takes two places";

    // A return of 0 means the unloading was accepted, not that it is finished. The passengers
    // leave over the following frames, so the loop waits for the last place to come free.
    ASSERT_EQ(hold.UnloadAll(0, nullptr), 0);
    for (int frame = 0; frame < 400 && hold.usedCapacity > 0; ++frame) Run(1);
    ASSERT_EQ(hold.usedCapacity, 0);
    // The count is back at exactly 1: the single disable that the first passenger lifted, put back
    // once and not once for each passenger.
    EXPECT_EQ(attack->AbilityDisableCount(), 1) << "switched off with the last passenger out";
    EXPECT_FLOAT_EQ(attack->attackRate.Value(), empty);
}

// A wagon that dies on closed ground leaves its passengers no room: they die with it, by the same
// hand, and leave the hold empty (on open ground they come out, as above).
TEST_F(CargoHoldTest, AWagonDyingOnClosedGroundKillsThePassengersItCannotPutDown) {
    Unit* const wagon = MakeUnit(0, 0.0f, 0.0f, kWagon);
    Unit* const golem = MakeUnit(0, 60.0f, 0.0f, "fgol");
    Unit* const footman = MakeUnit(0, 120.0f, 0.0f);
    Unit* const killer = MakeUnit(1, 0.0f, 400.0f);
    ASSERT_TRUE(wagon && golem && footman && killer);
    AbilityAcar& hold = HoldOf(*wagon);
    ASSERT_TRUE(hold.LoadUnit(*golem));
    ASSERT_TRUE(hold.LoadUnit(*footman));
    const Vector3 at = wagon->position.GetPosition();
    constexpr std::uint8_t kUnwalkable = 0x02;
    // The rectangle lists y before x, the lower pair first and then the upper. Reaching 600 to
    // each side of the wagon, it closes off a square 1200 wide.
    SetCellFlagsInRect({at.y - 600, at.x - 600, at.y + 600, at.x + 600}, kUnwalkable, true);
    RefreshPathRegion(nullptr);
    Real x = at.x;
    Real y = at.y;
    // Confirms the ground is really closed before the kill. If a point could be found here, the
    // passengers would come out and the checks below would test something else.
    EXPECT_EQ(hold.FindPutDownPoint(footman, x, y, false), AbilityAcar::kStatusNoPlace);

    // KillUnit is given only the victim, so the killer is recorded on the wagon beforehand. It has
    // to be there before the call, because the passengers die within it and take their credit from
    // the wagon.
    wagon->killer.Set(GetAgentLink(killer), 0);
    KillUnit(*wagon);
    // Dying aboard must still undo the carrying: a dead passenger keeps neither the carried flag
    // nor a link to the wagon.
    for (const Unit* const passenger : {golem, footman}) {
        EXPECT_TRUE(passenger->IsDead());
        EXPECT_EQ(passenger->unitFlags & kUnitFlagCarried, 0u);
        EXPECT_EQ(GetUnitCarrier(*passenger), nullptr);
        EXPECT_EQ(passenger->killer.Handle(), killer->Handle()) << "credited to the wagon's killer";
        EXPECT_EQ(FindAbility(*passenger, BuffBchd::kTypeCode), nullptr) << "the dead are not dazed";
    }
    EXPECT_EQ(hold.PassengerCount(), 0);
    EXPECT_EQ(hold.usedCapacity, 0);
}

// The wagon dies on open ground: its passengers come down dazed ("Bchd", from the wagon's "Achd")
// for 4 seconds; those it cannot put down die undazed (the test above). A daze by hand is refused.
TEST_F(CargoHoldTest, AWrecksPassengersComeDownDazedForTheDazesTime) {
    Unit* const wagon = MakeUnit(0, 0.0f, 0.0f, kWagon);
    Unit* const golem = MakeUnit(0, 60.0f, 0.0f, "fgol");
    Unit* const footman = MakeUnit(0, 120.0f, 0.0f);
    ASSERT_TRUE(wagon && golem && footman);
    AbilityAcar& hold = HoldOf(*wagon);
    auto* const daze = dynamic_cast<AbilityAchd*>(FindAbility(*wagon, AbilityAchd::kTypeCode));
    ASSERT_NE(daze, nullptr);
    // A status of 0 would mean that the order is accepted.
    EXPECT_NE(CheckOrderWithAbilities(*wagon, daze->GetOrderId(), 0), 0) << "never cast by hand";
    for (Unit* const passenger : {golem, footman}) ASSERT_TRUE(hold.LoadUnit(*passenger));

    KillUnit(*wagon);
    // No frame runs between the kill and these checks, so the passengers have to come out and
    // receive the daze as part of the wagon's death.
    for (Unit* const passenger : {golem, footman}) {
        EXPECT_FALSE(passenger->IsDead());
        EXPECT_EQ(passenger->unitFlags & (kUnitFlagCarried | Unit::kFlagHidden), 0u);
        EXPECT_NE(FindAbility(*passenger, BuffBchd::kTypeCode), nullptr) << "dazed";
    }
    EXPECT_EQ(hold.PassengerCount(), 0);
    // 175 frames make 3.5 seconds, so a second is 50 frames. The daze must still hold here, and
    // the 50 frames after it bring the time to 4.5 seconds, past the 4 it lasts.
    Run(175);  // 3.5 s
    EXPECT_NE(FindAbility(*footman, BuffBchd::kTypeCode), nullptr);
    Run(50);
    EXPECT_EQ(FindAbility(*footman, BuffBchd::kTypeCode), nullptr) << "gone after 4 seconds";
}

TEST_F(CargoHoldTest, TheUnloadOrdersAskForRoomForThePassengerThatLeavesFirst) {
    Unit* const wagon = MakeUnit(0, 0.0f, 0.0f, kWagon);
    Unit* const footman = MakeUnit(0, 60.0f, 0.0f);
    Unit* const outside = MakeUnit(0, 0.0f, 300.0f);
    ASSERT_TRUE(wagon && footman && outside);
    AbilityAcar& hold = HoldOf(*wagon);
    ASSERT_TRUE(hold.LoadUnit(*footman));
    auto* const dropAt = dynamic_cast<AbilityAdro*>(FindAbility(*wagon, AbilityAdro::kTypeCode));
    auto* const dropAll = dynamic_cast<AbilityAdri*>(FindAbility(*wagon, AbilityAdri::kTypeCode));
    ASSERT_TRUE(dropAt != nullptr && dropAll != nullptr);
    const Vector3 at = wagon->position.GetPosition();
    constexpr std::uint8_t kUnwalkable = 0x02;
    const Real blockedX = at.x + 600;
    // The closed patch is 128 wide and centred 600 from the wagon, so it runs from 536 to 664
    // along x. The wagon's own place and the open point at 300 both lie outside it.
    SetCellFlagsInRect({at.y - 64, blockedX - 64, at.y + 64, blockedX + 64}, kUnwalkable, true);
    RefreshPathRegion(nullptr);

    struct Case {
        const char* what;
        std::int32_t status;
        std::int32_t expected;
    };
    // The statuses are taken while the table is built, with the footman aboard and not yet queued,
    // so the loop only compares values and changes nothing.
    const Case cases[] = {
        {"unload all where the wagon stands", dropAll->CanDoOrder(AbilityAdri::kOrderId, 0), 0},
        {"unload at an open point", dropAt->CanDoPointOrder(AbilityAdro::kOrderId, 0, at.x + 300, at.y), 0},
        {"unload on closed ground", dropAt->CanDoPointOrder(AbilityAdro::kOrderId, 0, blockedX, at.y),
         AbilityAcar::kStatusNoPlace},
        {"put one passenger down", hold.CanDoTargetOrder(AbilityAcar::kOrderUnloadOne, 0, footman), 0},
        {"a unit outside is no passenger", hold.CanDoTargetOrder(AbilityAcar::kOrderUnloadOne, 0, outside),
         AbilityAcar::kStatusRefused},
    };
    for (const Case& c : cases) EXPECT_EQ(c.status, c.expected) << c.what;
    // The order to put this footman down was accepted in the table above. Once he waits in the
    // queue the same question is refused, so a repeated order cannot list him twice.
    ASSERT_TRUE(hold.QueueUnload(*footman, 0));
    EXPECT_EQ(hold.CanDoTargetOrder(AbilityAcar::kOrderUnloadOne, 0, footman), AbilityAcar::kStatusRefused)
        << "queued already";
}

TEST_F(CargoHoldTest, PassengersGoWithAWagonThatChangesHands) {
    Unit* const wagon = MakeUnit(0, 0.0f, 0.0f, kWagon);
    Unit* const footman = MakeUnit(0, 60.0f, 0.0f);
    ASSERT_TRUE(wagon != nullptr && footman != nullptr);
    ASSERT_TRUE(HoldOf(*wagon).LoadUnit(*footman));
    // Only the wagon is handed over. The passenger must take the new owner from it and keep his
    // link, with no unloading and reloading in between.
    ChangeUnitOwner(*wagon, 1, true);
    EXPECT_EQ(footman->OwnerPlayerIndex(), 1);
    EXPECT_TRUE(IsCarriedBy(*footman, *wagon));
}

class CargoHoldSavedGame : public testing::DemoMapGameTest {
  protected:
    CargoHoldSavedGame() : DemoMapGameTest(true) {}
    static std::uint32_t Digest() { return testing::GameAndObjectsDigest(); }
};

TEST_F(CargoHoldSavedGame, AGameSavedWithPassengersAboardLoadsBackWithThemAboard) {
    Real x = 0;
    Real y = 0;
    Real facing = 0;
    Unit* const wagon = CreateUnit(0, CodeFromString(kWagon), x, y, facing, kCreateCountFinished, 0, 0);
    Real px = 60;
    Unit* const footman = CreateUnit(0, CodeFromString("kfot"), px, y, facing, kCreateCountFinished, 0, 0);
    ASSERT_TRUE(wagon != nullptr && footman != nullptr);
    // Loading builds new objects, so the pointers taken here are of no use afterwards. The handles
    // are part of the saved state and find the same units in the loaded game.
    const ObjectHandle wagonHandle = wagon->Handle();
    const ObjectHandle footmanHandle = footman->Handle();
    const std::uint32_t empty = Digest();
    ASSERT_TRUE(FindCargoHold(*wagon)->LoadUnit(*footman));
    // The two digests have only the boarding between them, with no frame run, so a difference can
    // come from nothing else.
    const std::uint32_t withPassenger = Digest();
    EXPECT_NE(withPassenger, empty) << "the hold is part of the saved and hashed state";

    const testing::SavedGame saved = testing::SaveRunningGame();
    testing::LoadIntoFreshGame(saved, map_);
    // A fatal assertion inside a helper leaves only that helper, so the test has to stop itself
    // before it reads a game that did not load.
    if (HasFatalFailure()) return;
    // Saving again straight after the load, before a frame runs or a unit changes, allows a
    // byte-for-byte comparison. Anything lost or reordered in loading would show up here.
    EXPECT_EQ(testing::SaveRunningGame().objects, saved.objects);
    EXPECT_EQ(Digest(), withPassenger);
    auto* const loadedWagon = AsUnit(ResolveHandle(wagonHandle));
    auto* const loadedFootman = AsUnit(ResolveHandle(footmanHandle));
    ASSERT_TRUE(loadedWagon != nullptr && loadedFootman != nullptr);
    EXPECT_TRUE(IsCarriedBy(*loadedFootman, *loadedWagon));
    const AbilityAcar* const hold = FindCargoHold(*loadedWagon);
    ASSERT_NE(hold, nullptr);
    // The slot has to hold the loaded footman himself, which proves that the reference was
    // resolved to the new object and not merely that a place is counted as taken.
    EXPECT_EQ(hold->Passenger(0), loadedFootman);
    EXPECT_EQ(hold->usedCapacity, 1);
    // The loaded hold still hears its transport leave play.
    KillUnit(*loadedWagon);
    // The footman can only be freed by the hold reacting to the wagon's death, so this fails if
    // the link between the two was not set up again on loading.
    EXPECT_EQ(loadedFootman->unitFlags & (kUnitFlagCarried | Unit::kFlagHidden), 0u);
}

}  // namespace
}  // namespace tessera
