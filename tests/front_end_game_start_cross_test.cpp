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
#include "object/command_message.h"
#include "platform/objects/memory_stream.h"
#include "ui/frames/definitions/definition_files.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frontend/frontend_names.h"
#include "ui/frontend/setup/setup_slot_list.h"
#include "ui/frontend/start/game_start_objects.h"
#include "ui/frontend/start/game_start_rules.h"
#include "ui/frontend/start/provider_game_start.h"
#include "ui/game/player_colours.h"
#include "world/map/map_info.h"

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
    // The command line's start asks for the fixed seed: the map's script draws from it as the game
    // starts, so a second start stands where this one does.
    const std::uint32_t startState = game->Random().HashRandomState();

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
    ASSERT_NE(GetGame(), nullptr);
    EXPECT_EQ(GetGame()->Random().HashRandomState(), startState);
}

TEST_F(FrontEndGameStartTest, TheSetupSlotsBecomeThePlayersAndATeamIsAllied) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    Game& game = *GetGame();
    frontend::SetupSlotList list = StoredSetup();
    // A computer takes the second seat on the first player's team.
    list.records[1] = {0, 255, frontend::kSlotOccupied, frontend::kControllerComputer, 0, 1, 2};
    list.records[0].team = 0;
    ASSERT_TRUE(NetSetSetupBlob(frontend::WriteSetupSlotList(list), kGameRecord));
    ASSERT_TRUE(frontend::PrepareGameFromSetup(frontend::kModeCustom));
    EXPECT_EQ(game.GetPlayer(1)->GetController(), Controller::kComputer);
    EXPECT_TRUE(game.GetPlayer(1)->IsPlaying());
    // The demo map leaves its alliances free: one team is allied and shares its vision.
    for (const Alliance kind : {Alliance::kFriendly, Alliance::kSharedVision}) {
        EXPECT_TRUE(game.GetPlayer(0)->Grants(kind, 1));
        EXPECT_TRUE(game.GetPlayer(1)->Grants(kind, 0));
    }
    EXPECT_FALSE(game.GetPlayer(0)->Grants(Alliance::kSharedControl, 1));
    // On a map that fixes its alliances the team's force says which kinds: here shared control.
    for (const Alliance kind : {Alliance::kFriendly, Alliance::kSharedVision}) {
        game.GetPlayer(0)->SetAlliance(kind, 1, false);
        game.GetPlayer(1)->SetAlliance(kind, 0, false);
    }
    MapForce force;
    force.flags = frontend::kForceSharedControl;
    frontend::ApplyTeamAlliances(game, {force}, true);
    EXPECT_TRUE(game.GetPlayer(0)->Grants(Alliance::kSharedControl, 1));
    EXPECT_TRUE(game.GetPlayer(1)->Grants(Alliance::kSharedControl, 0));
    EXPECT_FALSE(game.GetPlayer(0)->Grants(Alliance::kFriendly, 1));

    // A list made for another map does not fit this one.
    frontend::SetupSlotList other = list;
    other.mapPlayerCount = 3;
    EXPECT_FALSE(frontend::ApplySetupSlotsToGame(game, other, frontend::kModeCustom, kGameRecord));
}

// The launch reads the session's setup: a computer opponent of colour 3 and race 2 on a team of
// its own, and the local player kept aside on team 12 to watch. The players take them, the
// interface shows them, and a saved game keeps them.
TEST_F(FrontEndGameStartTest, TheSetupGivesThePlayersTheirColourRaceNameAndObservers) {
    ASSERT_TRUE(
        LoadDefinitionFile("ui\\frames\\frontend_strings.frames", &RegistryStrings(), nullptr, nullptr));
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    frontend::SetupSlotList list = StoredSetup();
    list.records[0].team = frontend::kNoTeam;
    list.records[1] = {0, 255, frontend::kSlotOccupied, frontend::kControllerComputer, 1, 3, 2};
    ASSERT_TRUE(NetSetSetupBlob(frontend::WriteSetupSlotList(list), kGameRecord));
    ASSERT_TRUE(frontend::PrepareGameFromSetup(frontend::kModeCustom));

    Game& game = *GetGame();
    const Player& computer = *game.GetPlayer(1);
    EXPECT_EQ(computer.GetController(), Controller::kComputer);
    EXPECT_EQ(computer.Colour(), 3);
    EXPECT_EQ(computer.Race(), 2);
    EXPECT_EQ(computer.Team(), 1);
    EXPECT_EQ(computer.Name(), "Computer") << "the definition strings' computer name";
    EXPECT_FALSE(computer.IsObserver());
    const Player& watcher = *game.GetPlayer(0);
    EXPECT_TRUE(watcher.IsObserver()) << "team 12 watches";
    EXPECT_EQ(watcher.Team(), kNoPlayerTeam);
    EXPECT_EQ(watcher.Name(), NetGetPlayerName(NetGetLocalPlayer(kGameRecord), kGameRecord));
    EXPECT_FALSE(watcher.Name().empty());
    EXPECT_FALSE(watcher.Grants(Alliance::kFriendly, 1)) << "an observer is on nobody's team";
    EXPECT_EQ(GetPlayerColorIndex(1), 3);
    EXPECT_EQ(GetPlayerName(1), "Computer");
    EXPECT_TRUE(IsObserverNumber(0));
    EXPECT_FALSE(IsObserverNumber(1));

    platform::objects::MemoryStream stream;
    game.Save(stream);
    Game loaded;
    platform::objects::MemoryStream in(stream.Data(), stream.Length());
    ASSERT_TRUE(loaded.Load(in));
    EXPECT_EQ(loaded.GetPlayer(1)->Colour(), 3);
    EXPECT_EQ(loaded.GetPlayer(1)->Race(), 2);
    EXPECT_EQ(loaded.GetPlayer(1)->Name(), "Computer");
    EXPECT_TRUE(loaded.GetPlayer(0)->IsObserver());
    // The game's own part goes round whole (the map script's part is saved and hashed apart).
    platform::objects::MemoryStream again;
    loaded.Save(again);
    EXPECT_EQ(std::vector<std::uint8_t>(again.Data(), again.Data() + again.Length()),
              std::vector<std::uint8_t>(stream.Data(), stream.Data() + stream.Length()));
    LoadDefinitionText("", "empty", &RegistryStrings(), nullptr, nullptr);
}

// The game's setup settings take the description's settings word, visibility, switches, name and
// speed and the list's flags; a list whose map fixes the players' settings names the players as
// the map does. The program's own start asked for the fixed seed, and its host's session entry
// names the seat it takes.
TEST_F(FrontEndGameStartTest, TheDescriptionAndTheListFlagsReachTheGamesSettings) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    Game& game = *GetGame();
    EXPECT_EQ(game.SetupSettings().flags, frontend::kSettingFixedSeed);
    PlayerInfo host;
    ASSERT_TRUE(NetGetPlayerInfo(NetGetLocalPlayer(kGameRecord), host, kGameRecord));
    EXPECT_EQ(host.textLength, 1) << "the creator record names the host's seat";
    EXPECT_EQ(host.text[0], 0);

    struct Case {
        const char* what;
        std::uint32_t settings;
        std::uint8_t switches;
        std::uint8_t speed;
        std::uint8_t listFlags;
        std::uint32_t flags;
        std::uint8_t visibility;
        const char* firstName;  // null: the player's own
    };
    const Case cases[] = {
        {"the default word", frontend::kDefaultGameSettings, 0, 1, 0, frontend::kDefaultGameSettings, 1,
         nullptr},
        {"list flags 3", 0x648, 2, 2, 3, 0x648 | 0x300000, 1, "North Host"},
        {"teams fixed, hidden", 0x1000000, 1, 0, 1, 0x1100000, 0, nullptr},
        {"visibility 2", 0x4000000, 3, 2, 0, 0x4000000, 2, nullptr},
        {"visibility 3", 0x8000000, 0, 1, 0, 0x8000000, 3, nullptr},
        {"two visibilities", 0x9000000, 0, 1, 0, 0x9000000, 1, nullptr},
    };
    const std::string ownName = game.GetPlayer(0)->Name();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frontend::GameDescription description;
        ASSERT_TRUE(frontend::GetCurrentGameDescription(description));
        description.settings = c.settings;
        description.extraBits = c.switches;
        description.speedIndex = c.speed;
        frontend::GameEntry entry;
        frontend::WriteGameDescription(entry, description);
        ASSERT_TRUE(NetSetGameDescription(entry, kGameRecord));
        frontend::SetupSlotList list = StoredSetup();
        list.flags = c.listFlags;
        ASSERT_TRUE(NetSetSetupBlob(frontend::WriteSetupSlotList(list), kGameRecord));
        game.SetupSettings() = GameSetupSettings{};
        ASSERT_TRUE(frontend::PrepareGameFromSetup(frontend::kModeCustom));
        const GameSetupSettings& settings = game.SetupSettings();
        EXPECT_EQ(settings.flags, c.flags);
        EXPECT_EQ(settings.visibility, c.visibility);
        EXPECT_EQ(settings.switches, c.switches);
        EXPECT_EQ(settings.speed, c.speed);
        EXPECT_EQ(settings.name, description.name.data());
        EXPECT_EQ(settings.playerCount, description.playerCount);
        EXPECT_EQ(game.GetPlayer(0)->Name(), c.firstName != nullptr ? c.firstName : ownName.c_str());
    }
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

// Without a device (these runs draw nothing) the program's start leaves the game running.
TEST_F(FrontEndGameStartTest, WithoutADeviceTheGameStartsRunning) {
    EventCounter pauses;
    RegisterCommandListener(action::kPause, 0, &pauses, kGameRecord);
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    Frames(10);
    UnregisterCommandListener(action::kPause, &pauses, kGameRecord);
    EXPECT_TRUE(pauses.codes.empty());
}

}  // namespace
}  // namespace tessera
