// A single-player game on the demo map, started as the program starts it: the session's clock
// steps the simulation, the interface's commands reach the units through the command stream,
// and the game's end takes its handlers and clock hooks back, so a second game starts afresh.

#include <gtest/gtest.h>

#include "single_player_game_fixture.h"

#include <string>
#include <vector>

#include "game/game.h"
#include "game/player.h"
#include "net/net_names.h"
#include "object/timer.h"
#include "platform/support/test_temp_dir.h"
#include "sim/units/order_commands.h"
#include "sim/units/unit.h"
#include "sim/units/unit_creation.h"

namespace tessera {
namespace {

constexpr OrderId kMoveOrder = 0xD0012;

class SinglePlayerGameCrossTest : public testing::SinglePlayerGameTest {
  protected:
    // Nothing in the units code marks a new unit selectable yet (agent flag 0x2), so the
    // interface's selection would name a unit the handler refuses: the flag is set here.
    static Unit* Footman(Real x, Real y) {
        Real facing = 0;
        Unit* const unit = CreateUnit(0, CodeFromString("kfot"), x, y, facing, 0, 0, 0);
        if (unit != nullptr) unit->SetFlags(unit->Flags() | 0x2);
        return unit;
    }
    static Real SimulationTime() { return GetTypeRegistry()->FirstQueue()->CurrentTime(); }
};

TEST_F(SinglePlayerGameCrossTest, TheSessionClockStepsTheGameAndCommandsReachItsUnits) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    Game* const game = GetGame();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(NetIsGameRunning(kGameRecord));
    EXPECT_EQ(game->LocalPlayerIndex(), 0);
    EXPECT_EQ(game->GetPlayer(0)->GetPlayingState(), PlayingState::kPlaying);

    Unit* const footman = Footman(0, 0);
    ASSERT_NE(footman, nullptr);
    std::vector<Unit*> selection{footman};
    ASSERT_TRUE(SendSelectionChange(selection, selection_mode::kReplace));
    ASSERT_TRUE(SendPointOrder(kMoveOrder, 400, 0, command_flags::kWholeSelection));
    const Real timeBefore = SimulationTime();
    const std::uint32_t gameBefore = NetGetGameTime();
    Frames(250);

    const std::uint32_t gameMs = NetGetGameTime() - gameBefore;
    ASSERT_GT(gameMs, 4000u) << "five seconds of frames play about five seconds of game";
    EXPECT_NEAR(SimulationTime() - timeBefore, Real(gameMs) / 1000, 0.001f) << "each slice steps the simulation";
    EXPECT_EQ(game->GetPlayer(0)->GetSelection().Count(), 1u) << "the selection command was handled";
    EXPECT_GT(footman->position.GetPosition().x, 100) << "the move order was handled and walked";
}

TEST_F(SinglePlayerGameCrossTest, TheEndTakesTheHandlersAndClockHooksBackAndASecondGameStarts) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    EndSinglePlayerGame();
    EXPECT_EQ(GetGame(), nullptr);
    EXPECT_FALSE(IsSinglePlayerGameRunning());
    EXPECT_EQ(NetGetProvider(), net_names::kProviderNone);

    // A bare loopback game without the game's services: nothing handles a selection and no
    // slice steps the simulation.
    testing::StartLoopbackGame(*session_);
    ASSERT_FALSE(HasFatalFailure());
    Unit* const footman = Footman(0, 0);
    ASSERT_NE(footman, nullptr);
    std::vector<Unit*> selection{footman};
    ASSERT_TRUE(SendSelectionChange(selection, selection_mode::kReplace));
    const Real timeBefore = SimulationTime();
    Frames(50);
    EXPECT_GT(NetGetGameTime(), 0u);
    EXPECT_EQ(GetGame()->GetPlayer(0)->GetSelection().Count(), 0u) << "the selection handlers are gone";
    EXPECT_EQ(SimulationTime(), timeBefore) << "the clock hooks are gone";
    NetResetProvider();
    session_->ProcessPending(false);
    session_->ResetRecord(kGameRecord);
    EndGame();

    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str())) << "the record is free for the next game";
    Frames(10);
    EXPECT_GT(SimulationTime(), timeBefore);
}

TEST_F(SinglePlayerGameCrossTest, AMapThatCannotBeOpenedStartsNoGame) {
    platform::support::TestTempDir folder;
    const std::string damaged = folder.Write("damaged.tmap", "not a map at all");
    for (const std::string& path : {folder / "missing.tmap", damaged}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(StartSinglePlayerGame(path.c_str()));
        EXPECT_EQ(GetGame(), nullptr);
        EXPECT_FALSE(IsSinglePlayerGameRunning());
        EXPECT_EQ(NetGetProvider(), net_names::kProviderNone);
    }
    EXPECT_TRUE(StartSinglePlayerGame(map_.c_str())) << "a failed start leaves the session ready";
}

}  // namespace
}  // namespace tessera
