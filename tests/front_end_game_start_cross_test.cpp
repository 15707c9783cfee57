// The program's single-player start runs the front end's game start over the loopback: the
// created game applies its description (the demo map), the map-ready word builds the setup slots
// and seats the player, the launch turns the slots into the game's players and seeds the game,
// and the left word ends the game.

#include <gtest/gtest.h>

#include "single_player_game_fixture.h"

#include <array>
#include <vector>

#include "game/game.h"
#include "game/game_random.h"
#include "game/player.h"
#include "ui/frontend/frontend_names.h"
#include "ui/frontend/game_start_objects.h"
#include "ui/frontend/provider_game_start.h"
#include "ui/frontend/setup_slot_list.h"

namespace tessera {
namespace {

using testing::EventCounter;

class FrontEndGameStartTest : public testing::SinglePlayerGameTest {
  protected:
    void TearDown() override {
        for (const std::uint32_t code : kRoad) NetUnregisterHandler(code, &events_, kGameRecord);
        testing::SinglePlayerGameTest::TearDown();
        frontend::ResetProviderGameStart();
    }
    void ListenToTheRoad() {
        for (const std::uint32_t code : kRoad) NetRegisterHandler(code, 0, &events_, kGameRecord);
    }

    frontend::SetupSlotList StoredSetup() const {
        std::uint16_t length = 0;
        std::array<std::uint8_t, 128> blob{};
        frontend::SetupSlotList list;
        EXPECT_TRUE(NetGetSetupBlob(length, blob, kGameRecord));
        EXPECT_TRUE(frontend::ReadSetupSlotList(std::span(blob).first(length), list));
        return list;
    }

    static constexpr std::uint32_t kRoad[] = {0x40090073, 0x4009008c, 0x4009007d,
                                              0x4009007e, 0x4009007f, session_event::kRecordsIdle};
    EventCounter events_;
};

TEST_F(FrontEndGameStartTest, TheSinglePlayerStartRunsTheWholeRoadAndTheLeaveEndsTheGame) {
    ListenToTheRoad();
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    const std::vector<std::uint32_t> launched = {0x40090073, 0x4009008c, 0x4009007d, 0x4009007e, 0x4009007f};
    EXPECT_EQ(events_.codes, launched);
    EXPECT_TRUE(frontend::IsProviderGameRunning());
    EXPECT_EQ(frontend::GetSetupModel(), nullptr) << "the launch lets the setup model go";

    // The demo map's two user seats: the local player took the first, the second stays open.
    const frontend::SetupSlotList setup = StoredSetup();
    ASSERT_EQ(setup.records.size(), 2u);
    EXPECT_EQ(setup.records[0].state, frontend::kSlotOccupied);
    EXPECT_EQ(setup.records[0].playerId, NetGetSlotOfPlayer(NetGetLocalPlayer(kGameRecord), kGameRecord));
    EXPECT_EQ(setup.records[0].mapStatus, frontend::kMapStatusDone);
    EXPECT_EQ(setup.records[1].state, frontend::kSlotOpen);

    Game* const game = GetGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->LocalPlayerIndex(), 0);
    EXPECT_TRUE(game->GetPlayer(0)->IsPlaying());
    EXPECT_EQ(game->GetPlayer(0)->SlotId(), setup.records[0].playerId);
    EXPECT_FALSE(game->GetPlayer(1)->IsPlaying());
    // The command line's start asks for the fixed seed.
    GameRandom fixed;
    fixed.SeedAll(frontend::kFixedGameSeed);
    EXPECT_EQ(game->Random().HashRandomState(), fixed.HashRandomState());

    const std::uint32_t before = NetGetGameTime();
    Frames(10);
    EXPECT_GT(NetGetGameTime(), before) << "the session clock steps the started game";

    EndSinglePlayerGame();
    EXPECT_EQ(events_.Count(session_event::kRecordsIdle), 1u);
    EXPECT_EQ(GetGame(), nullptr);
    EXPECT_FALSE(frontend::IsProviderGameRunning());

    // A second start takes the same road.
    events_.codes.clear();
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    EXPECT_EQ(events_.codes, launched);
}

TEST_F(FrontEndGameStartTest, TheSetupSlotsBecomeThePlayersAndATeamIsAllied) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    Game& game = *GetGame();
    frontend::SetupSlotList list = StoredSetup();
    // A computer takes the second seat on the first player's team.
    list.records[1] = {0, 255, frontend::kSlotOccupied, frontend::kControllerComputer, 0, 1, 2};
    list.records[0].team = 0;
    ASSERT_TRUE(frontend::ApplySetupSlotsToGame(game, list, frontend::kModeCustom, kGameRecord));
    EXPECT_EQ(game.GetPlayer(1)->GetController(), Controller::kComputer);
    EXPECT_TRUE(game.GetPlayer(1)->IsPlaying());
    for (const Alliance kind : {Alliance::kFriendly, Alliance::kSharedVision}) {
        EXPECT_TRUE(game.GetPlayer(0)->Grants(kind, 1));
        EXPECT_TRUE(game.GetPlayer(1)->Grants(kind, 0));
    }

    // A list made for another map does not fit this one.
    frontend::SetupSlotList other = list;
    other.mapPlayerCount = 3;
    EXPECT_FALSE(frontend::ApplySetupSlotsToGame(game, other, frontend::kModeCustom, kGameRecord));
}

TEST_F(FrontEndGameStartTest, AnEntryThatDoesNotReadLeavesTheGame) {
    frontend::GameEntry entry;  // no map, no host
    NetConnectData data;
    data.player = PlayerInfo::Make("solo");
    ASSERT_TRUE(NetConnect(net_names::kProviderLoop, data));
    session_->ProcessPending(false);
    ListenToTheRoad();
    EXPECT_FALSE(frontend::StartGameByProvider(entry, 0, 0, kGameRecord, frontend::kModeCustom, false, true));
    while (!session_->Queue().Empty()) session_->ProcessPending(true);
    EXPECT_EQ(events_.Count(session_event::kRecordsIdle), 1u) << "left with the failure";
    EXPECT_EQ(GetGame(), nullptr);
    EXPECT_EQ(frontend::GetSetupModel(), nullptr);
}

}  // namespace
}  // namespace tessera
