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
#include "object/object_save.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/classes/abilities/move_partners.h"
#include "sim/abilities/classes/cargo/ability_acar_cargo_hold.h"
#include "sim/abilities/classes/cargo/cargo_holds.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/ability_list.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit_carrier_link.h"
#include "sim/units/core/unit_creation.h"
#include "sim/units/core/unit_detection.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/frame_runtime.h"
#include "ui/game/input/selection_checks.h"
#include "ui/game/selection/cargo_panel.h"
#include "ui/game/selection/queue_panel.h"
#include "ui/game/selection/selection_names.h"

namespace tessera {
namespace {

constexpr const char* kWagon = "kwgn";
constexpr std::uint32_t kSmartOrder = 0xD0003;

bool IsCarriedBy(const Unit& unit, const Unit& carrier) {
    return (unit.unitFlags & kUnitFlagCarried) != 0 && (unit.unitFlags & Unit::kFlagHidden) != 0 &&
           GetUnitCarrier(unit) == &carrier;
}

class CargoHoldTest : public testing::GameInterfaceTest {
  protected:
    void BeforeGameStarts() override { ASSERT_EQ(LoadFrameDefinitionFiles(nullptr), 1); }
    void TearDown() override {
        testing::GameInterfaceTest::TearDown();
        ClearDefinitionRegistry();
    }
    AbilityAcar& HoldOf(const Unit& wagon) {
        AbilityAcar* const hold = FindCargoHold(wagon);
        EXPECT_NE(hold, nullptr);
        return *hold;
    }
    QueuePanel* Area() const {
        return dynamic_cast<QueuePanel*>(GetFrameByName(selection_names::kSelectionPanel, 0));
    }
    void SelectAndLook(Unit& unit) {
        root_->selectionController().ClickSelect(unit, false, true);
        for (int frame = 0; frame < 100 && !LocalSelection()->Contains(unit.Handle()); ++frame) Run(1);
        ASSERT_TRUE(LocalSelection()->Contains(unit.Handle()));
        Run(15);
    }
};

TEST_F(CargoHoldTest, TheWagonTakesUnitsInOutOfTheWorldAndItsCardLaysThemOut) {
    Unit* const wagon = MakeUnit(0, 0.0f, 0.0f, kWagon);
    Unit* const golem = MakeUnit(0, 60.0f, 0.0f, "fgol");
    Unit* const footman = MakeUnit(0, 120.0f, 0.0f);
    ASSERT_TRUE(wagon != nullptr && golem != nullptr && footman != nullptr);
    AbilityAcar& hold = HoldOf(*wagon);
    ASSERT_EQ(hold.Capacity(), 4);
    EXPECT_EQ(hold.LevelValue(AbilityAcar::kBoardingRangeSlot), 200.0f);
    EXPECT_NE(wagon->Flags() & kAgentFlagCarrying, 0u) << "the owner is marked as a unit with a hold";

    ASSERT_TRUE(hold.LoadUnit(*golem));
    ASSERT_TRUE(hold.LoadUnit(*footman));
    EXPECT_EQ(hold.usedCapacity, 3);
    EXPECT_EQ(hold.PassengerCount(), 2);
    EXPECT_TRUE(IsCarriedBy(*golem, *wagon));
    EXPECT_TRUE(IsCarriedBy(*footman, *wagon));
    EXPECT_EQ(GetUnitShareMask(*wagon) & GetUnitShareMask(*golem), GetUnitShareMask(*golem))
        << "the wagon shares what its passengers share";

    SelectAndLook(*wagon);
    QueuePanel* const area = Area();
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->GetPanelIndex(), QueuePanel::kCargo);
    CargoInfoCard* const card = area->cargoCard();
    ASSERT_TRUE(card->IsVisible());
    EXPECT_EQ(card->nameText()->GetText(false), "Supply Wagon");
    CargoPanel& slots = *card->slots();
    EXPECT_EQ(slots.layout(), (CargoGrid{2, 2})) << "four places in two rows";
    ASSERT_EQ(slots.ShownSlots(), 3);
    EXPECT_EQ(slots.slot(0)->unit(), golem->Handle());
    EXPECT_TRUE(slots.slot(1)->filler()) << "the golem takes two places";
    EXPECT_EQ(slots.slot(2)->unit(), footman->Handle());
}

TEST_F(CargoHoldTest, TheHoldRefusesUnitsThatDoNotFitOrMayNotBoard) {
    Unit* const wagon = MakeUnit(0, 0.0f, 0.0f, kWagon);
    Unit* const other = MakeUnit(0, 0.0f, 200.0f, kWagon);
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
    const Case before[] = {
        {"itself", wagon, AbilityAcar::kStatusRefused},
        {"a building takes no place", barracks, AbilityAcar::kStatusRefused},
        {"a wagon takes no place", other, AbilityAcar::kStatusRefused},
        {"a golem fits", golems[0], 0},
        {"a footman fits", footman, 0},
    };
    for (const Case& c : before) EXPECT_EQ(hold.CheckLoad(c.unit), c.status) << c.what;
    EXPECT_EQ(partners.CargoEntryTest(hold, *footman), 0);
    EXPECT_FALSE(hold.LoadUnit(*barracks));

    ASSERT_TRUE(hold.LoadUnit(*golems[0]));
    ASSERT_TRUE(hold.LoadUnit(*golems[1]));
    EXPECT_EQ(hold.usedCapacity, 4);
    EXPECT_EQ(hold.CheckLoad(footman), AbilityAcar::kStatusNoRoom) << "a full hold";
    EXPECT_FALSE(partners.CargoHasRoom(hold, *footman));
    EXPECT_FALSE(hold.LoadUnit(*footman));
    EXPECT_FALSE((footman->unitFlags & kUnitFlagCarried) != 0);
    EXPECT_EQ(hold.CheckLoad(golems[0]), AbilityAcar::kStatusRefused) << "a passenger boards no second time";

    // Odd numbers from data or a saved game give no room rather than overflow.
    AbilityAcar& empty = HoldOf(*other);
    for (const Real capacity : {1e20f, -4.0f}) {
        empty.dataA[0].SetValue(capacity);
        EXPECT_EQ(empty.Capacity(), 0) << capacity;
        EXPECT_EQ(empty.CheckLoad(footman), AbilityAcar::kStatusNoRoom) << capacity;
    }
    empty.dataA[0].SetValue(4.0f);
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
    for (int i = 0; i < AbilityAcar::kSlots; ++i) {
        walking.push_back(MakeUnit(0, 100.0f + 50.0f * static_cast<float>(i), 300.0f));
        ASSERT_TRUE(hold.AddBoarding(*walking.back()));
    }
    EXPECT_TRUE(hold.AddBoarding(*walking[0])) << "listed already";
    EXPECT_EQ(hold.reservedCapacity, AbilityAcar::kSlots);
    const Vector3 farthest = walking.back()->position.GetPosition();

    Unit* const fartherStill = MakeUnit(0, farthest.x - centre_.x + 100.0f, 300.0f);
    EXPECT_FALSE(hold.AddBoarding(*fartherStill));
    Unit* const nearer = MakeUnit(0, 0.0f, 120.0f);
    EXPECT_TRUE(hold.AddBoarding(*nearer));
    EXPECT_EQ(hold.boarding[AbilityAcar::kSlots - 1].Handle(), nearer->Handle());
    EXPECT_EQ(hold.reservedCapacity, AbilityAcar::kSlots);

    hold.CancelBoarding(*nearer);
    EXPECT_EQ(hold.reservedCapacity, AbilityAcar::kSlots - 1);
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
    for (int frame = 0; frame < 500 && !IsCarriedBy(*footman, *wagon); ++frame) Run(1);
    ASSERT_TRUE(IsCarriedBy(*footman, *wagon));
    EXPECT_EQ(HoldOf(*wagon).usedCapacity, 1);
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
    EXPECT_EQ(hold.Passenger(0), nullptr);
    EXPECT_EQ(hold.usedCapacity, 1) << "the dead golem's places are free";
    EXPECT_EQ(hold.CheckLoad(MakeUnit(0, 0.0f, 300.0f, "fgol")), 0);

    const Vector3 at = wagon->position.GetPosition();
    KillUnit(*wagon);
    EXPECT_EQ(footman->unitFlags & (kUnitFlagCarried | Unit::kFlagHidden), 0u) << "back in the world";
    EXPECT_EQ(GetUnitCarrier(*footman), nullptr);
    EXPECT_LT(footman->position.GetDistanceToPoint(at.x, at.y), 100.0f) << "where the wagon stood";
    EXPECT_FALSE(footman->IsDead());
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
    const ObjectHandle wagonHandle = wagon->Handle();
    const ObjectHandle footmanHandle = footman->Handle();
    const std::uint32_t empty = Digest();
    ASSERT_TRUE(FindCargoHold(*wagon)->LoadUnit(*footman));
    const std::uint32_t withPassenger = Digest();
    EXPECT_NE(withPassenger, empty) << "the hold is part of the saved and hashed state";

    const testing::SavedGame saved = testing::SaveRunningGame();
    testing::LoadIntoFreshGame(saved, map_);
    if (HasFatalFailure()) return;
    EXPECT_EQ(testing::SaveRunningGame().objects, saved.objects);
    EXPECT_EQ(Digest(), withPassenger);
    auto* const loadedWagon = AsUnit(ResolveHandle(wagonHandle));
    auto* const loadedFootman = AsUnit(ResolveHandle(footmanHandle));
    ASSERT_TRUE(loadedWagon != nullptr && loadedFootman != nullptr);
    EXPECT_TRUE(IsCarriedBy(*loadedFootman, *loadedWagon));
    const AbilityAcar* const hold = FindCargoHold(*loadedWagon);
    ASSERT_NE(hold, nullptr);
    EXPECT_EQ(hold->Passenger(0), loadedFootman);
    EXPECT_EQ(hold->usedCapacity, 1);
    // The loaded hold still hears its transport leave play.
    KillUnit(*loadedWagon);
    EXPECT_EQ(loadedFootman->unitFlags & (kUnitFlagCarried | Unit::kFlagHidden), 0u);
}

}  // namespace
}  // namespace tessera
