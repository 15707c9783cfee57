// A hero's inventory orders given as a player gives them (the selection and the order commands) in
// a single-player game: an item moves to another slot and another falls at the point it is
// dropped at; the hero walks to an item further off and picks it up, walks to a far drop point,
// and to another hero he gives an item to; an item whose life runs out leaves its carrier. A
// second process fed the same commands ends in the same game state.

#include <gtest/gtest.h>

#include "second_process.h"
#include "single_player_game_fixture.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "object/handle_table.h"
#include "sim/abilities/base/item_support.h"
#include "sim/abilities/classes/items/ability_ainv_inventory.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/unit_inventory.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/widgets/widget.h"

namespace tessera {
namespace {

// Where the second process writes its state hash.
constexpr const char* kOutputVariable = "TESSERA_INVENTORY_ORDERS_OUTPUT";

struct InventoryRun {
    bool movedToSlot = false;
    bool dropped = false;
    Real droppedX = 0;
    Real droppedY = 0;
    bool pickedUpAfterWalking = false;
    bool fullInventoryRefused = false;
    bool droppedFarAfterWalking = false;
    bool givenAfterWalking = false;
    bool deadItemGone = false;
    std::uint32_t stateHash = 0;
};

OrderCheckStatus CanDoPickUp(const Unit& hero, Item& item) {
    return CheckTargetOrder(hero, AbilityAInv::kPickUpOrder, 0, &item);
}

class HeroInventoryOrdersCrossTest : public testing::SinglePlayerGameTest {
  protected:
    InventoryRun Run() {
        InventoryRun run;
        EXPECT_TRUE(StartSinglePlayerGame(map_.c_str()));
        Real x = 300;
        Real y = 300;
        Real facing = 0;
        Unit* const hero = CreateUnit(0, CodeFromString("Kpal"), x, y, facing, 0, 0, 0);
        Item* const blade = CreateItemAtPoint(CodeFromString("iswd"), 200, 200);
        Item* const cloak = CreateItemAtPoint(CodeFromString("iclk"), 200, 200);
        EXPECT_TRUE(hero != nullptr && blade != nullptr && cloak != nullptr);
        if (hero == nullptr || blade == nullptr || cloak == nullptr) return run;
        EXPECT_TRUE(GiveItemToUnit(*hero, *blade));
        EXPECT_TRUE(GiveItemToUnit(*hero, *cloak));
        std::vector<Unit*> selection{hero};
        EXPECT_TRUE(SendSelectionChange(selection, selection_mode::kReplace));
        Frames(2);

        EXPECT_TRUE(
            SendTargetOrder(AbilityAInv::kMoveToFirstSlot + 5, cloak, command_flags::kWholeSelection));
        Frames(20);
        run.movedToSlot = GetUnitItemInSlot(*hero, 5) == cloak && GetUnitItemInSlot(*hero, 1) == nullptr;

        EXPECT_TRUE(SendTwoTargetOrder(AbilityAInv::kDropOrder, 330, 280, nullptr, blade,
                                       command_flags::kWholeSelection));
        Frames(20);
        run.dropped = !UnitHoldsItem(*hero, *blade) && blade->holder.IsEmpty();
        run.droppedX = blade->position.GetPosition().x;
        run.droppedY = blade->position.GetPosition().y;
        Frames(20);

        // Further off than the pick-up range: the hero walks there first.
        Item* const amulet = CreateItemAtPoint(CodeFromString("iamu"), 900, 300);
        EXPECT_NE(amulet, nullptr);
        if (amulet == nullptr) return run;
        EXPECT_TRUE(SendTargetOrder(AbilityAInv::kPickUpOrder, amulet, command_flags::kWholeSelection));
        Frames(5);
        EXPECT_FALSE(UnitHoldsItem(*hero, *amulet)) << "still on the way";
        Frames(200);
        run.pickedUpAfterWalking = UnitHoldsItem(*hero, *amulet) && !amulet->holder.IsEmpty();
        EXPECT_EQ(CanDoPickUp(*hero, *blade), order_status::kAccepted) << "the blade lies on the ground";
        EXPECT_NE(CanDoPickUp(*hero, *amulet), order_status::kAccepted)
            << "a carried item is no one's to take";
        for (int n = 0; n < 4; ++n) {
            Item* const filler = CreateItemAtPoint(CodeFromString("iswd"), 0, 0);
            if (filler != nullptr) GiveItemToUnit(*hero, *filler);
        }
        run.fullInventoryRefused = CanDoPickUp(*hero, *blade) == AbilityAInv::kStatusInventoryFull;

        // A drop point out of range: the hero walks, then lets it fall there.
        EXPECT_TRUE(SendTwoTargetOrder(AbilityAInv::kDropOrder, 300, 900, nullptr, amulet,
                                       command_flags::kWholeSelection));
        Frames(5);
        EXPECT_TRUE(UnitHoldsItem(*hero, *amulet)) << "not dropped from afar";
        Frames(250);
        run.droppedFarAfterWalking = !UnitHoldsItem(*hero, *amulet) &&
                                     amulet->position.GetPosition().x == 300 &&
                                     amulet->position.GetPosition().y == 900;

        // Given to another hero: walked to, then into his inventory.
        x = 300;
        y = 1400;
        Unit* const friendHero = CreateUnit(0, CodeFromString("Kpal"), x, y, facing, 0, 0, 0);
        EXPECT_NE(friendHero, nullptr);
        if (friendHero == nullptr) return run;
        EXPECT_TRUE(SendTwoTargetOrder(AbilityAInv::kDropOrder, 0, 0, friendHero, cloak,
                                       command_flags::kWholeSelection));
        Frames(300);
        run.givenAfterWalking = UnitHoldsItem(*friendHero, *cloak) && !UnitHoldsItem(*hero, *cloak);

        // A carried item whose life runs out goes, and its abilities with it.
        const ObjectHandle cloakHandle = cloak->Handle();
        cloak->SetLifeMaximum(50);
        cloak->SetLife(50);
        cloak->SetLife(0);
        run.deadItemGone =
            ResolveHandle(cloakHandle) == nullptr && GetUnitItemInSlot(*friendHero, 0) == nullptr;
        Frames(20);
        run.stateHash = GetGame()->StateHash();
        EndSinglePlayerGame();
        return run;
    }
};

// The second process: plays the orders and writes the game's state hash, when asked to.
TEST_F(HeroInventoryOrdersCrossTest, SecondProcess) {
    const char* const output = std::getenv(kOutputVariable);
    if (output == nullptr) GTEST_SKIP() << "run by the inventory orders test";
    std::ofstream(output) << Run().stateHash;
}

TEST_F(HeroInventoryOrdersCrossTest, AnItemMovesToASlotAndAnotherFallsWhereItIsDroppedAlikeInTwoProcesses) {
    testing::SecondProcess second("HeroInventoryOrdersCrossTest.SecondProcess", kOutputVariable,
                                  ::testing::TempDir() + "inventory_orders_" + std::to_string(getpid()));
    ASSERT_TRUE(second.Started());
    const InventoryRun run = Run();
    ASSERT_TRUE(second.Passed()) << "the second process failed";
    EXPECT_TRUE(run.movedToSlot);
    EXPECT_TRUE(run.dropped);
    EXPECT_EQ(run.droppedX, Real(330));
    EXPECT_EQ(run.droppedY, Real(280));
    EXPECT_TRUE(run.pickedUpAfterWalking);
    EXPECT_TRUE(run.fullInventoryRefused);
    EXPECT_TRUE(run.droppedFarAfterWalking);
    EXPECT_TRUE(run.givenAfterWalking);
    EXPECT_TRUE(run.deadItemGone);
    EXPECT_EQ(second.Output(), std::to_string(run.stateHash));
}

}  // namespace
}  // namespace tessera
