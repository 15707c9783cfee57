// A hero's inventory orders given as a player gives them (the selection and the order commands) in
// a single-player game: an item moves to another slot and another falls at the point it is
// dropped at, and a second process fed the same commands ends in the same game state.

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
#include "sim/abilities/base/item_support.h"
#include "sim/abilities/classes/items/ability_ainv.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_creation.h"
#include "sim/units/core/unit_inventory.h"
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
    std::uint32_t stateHash = 0;
};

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
    EXPECT_EQ(second.Output(), std::to_string(run.stateHash));
}

}  // namespace
}  // namespace tessera
