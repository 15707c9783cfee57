// A saved game on the program's road: a single-player game on the demo map is saved mid-game
// through the in-game menus' services, goes on, and is then loaded through the same services,
// which end it and host the saved game on the loopback provider. Given the same commands after
// the save, the loaded game must play bit for bit as the game that went on: at every sampled
// game time the state digest and the game's state hash agree.

#include <gtest/gtest.h>

#include "saved_game_fixture.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "entry/game_start.h"
#include "game/game.h"
#include "game/player.h"
#include "net/net_session.h"
#include "object/command_message.h"
#include "sim/units/orders/order_commands.h"
#include "ui/frontend/frontend_names.h"
#include "ui/frontend/saves/saved_game_file.h"
#include "ui/frontend/saves/saved_game_road.h"
#include "ui/frontend/setup/game_description.h"
#include "ui/frontend/start/provider_game_start.h"
#include "ui/game/menu/game_menu_services.h"
#include "ui/game/menu/save_name.h"
#include "world/map/map_caches.h"

namespace tessera {
namespace {

constexpr OrderId kMoveOrder = 0xD0012;
// 25 s of game time: a thousand slices of 25 ms, in frames of 20 ms.
constexpr int kLongRunFrames = 1250;
constexpr int kOrderRunFrames = 150;
constexpr std::uint32_t kSecondOrderMs = 1000;
constexpr int kUnits = 6;

struct Sample {
    std::uint32_t time;
    std::uint32_t digest;
    std::uint32_t stateHash;
    bool operator==(const Sample&) const = default;
};

class SavedGameRoadCrossTest : public testing::SavedGameTest {
  protected:
    void SelectAndMove(const std::vector<ObjectHandle>& units, const float dx, const float dy) {
        MessageBuffer selection;
        selection.WriteUInt8(action::kSelectionFirst);
        selection.WriteUInt8(selection_mode::kReplace);
        selection.WriteUInt8(static_cast<std::uint8_t>(units.size()));
        for (const ObjectHandle& unit : units) {
            selection.WriteInt32(unit.index);
            selection.WriteInt32(unit.serial);
        }
        NetQueueCommand(selection, kGameRecord);
        ASSERT_TRUE(SendPointOrder(kMoveOrder, centre_.x + dx, centre_.y + dy,
                                   command_flags::kGroupMove | command_flags::kWholeSelection));
    }

    // The game from here on, sampled on every frame by its game time; with orders, a turn-round
    // order at once and another one a second later.
    std::map<std::uint32_t, Sample> PlayOn(const std::vector<ObjectHandle>& units, const int frames,
                                           const bool orders) {
        std::map<std::uint32_t, Sample> samples;
        const std::uint32_t start = NetGetGameTime();
        if (orders) SelectAndMove(units, -400.0f, 300.0f);
        bool secondSent = !orders;
        for (int frame = 0; frame < frames; ++frame) {
            if (!secondSent && NetGetGameTime() - start >= kSecondOrderMs) {
                SelectAndMove(units, 300.0f, 300.0f);
                secondSent = true;
            }
            HostFrames(1);
            const std::uint32_t now = NetGetGameTime() - start;
            samples[now] = {now, NetComputeStateDigest(), GetGame()->StateHash()};
        }
        return samples;
    }

    // Loads the file through the menus' service; the next frame starts it on the road.
    void LoadThroughServices(const std::string& path, const std::uint32_t savedAt) {
        ASSERT_EQ(GetGameMenuServices().LoadSavedGame(path.c_str()), SavedGameLoad::kStarted);
        EXPECT_EQ(frontend::PendingSavedGameLoad(), path) << "the load waits for the next frame";
        HostFrames(1);
        EXPECT_TRUE(frontend::PendingSavedGameLoad().empty());
        ASSERT_TRUE(frontend::IsProviderGameRunning()) << "the saved game runs on the road";
        ASSERT_NE(GetGameUI(), nullptr);
        EXPECT_EQ(NetGetGameTime(), savedAt) << "the clock goes on from the saved time";
    }

    // Every game time both maps sampled holds the same state; most times are shared.
    static void ExpectSamePlay(const std::map<std::uint32_t, Sample>& a,
                               const std::map<std::uint32_t, Sample>& b) {
        std::size_t compared = 0;
        for (const auto& [time, sample] : a) {
            const auto other = b.find(time);
            if (other == b.end()) continue;
            ++compared;
            ASSERT_EQ(other->second, sample) << "at " << time << " ms after the save";
        }
        EXPECT_GE(compared, a.size() / 2) << "both games were sampled at most of the same game times";
    }
};

TEST_F(SavedGameRoadCrossTest, AGameLoadedFromTheMenusSavePlaysOnAsTheGameThatWentOn) {
    centre_ = {0.5f * (box_.minX + box_.maxX), 0.5f * (box_.minY + box_.maxY), 0.0f};
    std::vector<ObjectHandle> units;
    for (int i = 0; i < kUnits; ++i) {
        Unit* const unit = MakeUnit(0, 40.0f * static_cast<float>(i % 3), 40.0f * static_cast<float>(i / 3));
        ASSERT_NE(unit, nullptr);
        units.push_back(unit->Handle());
    }
    SelectAndMove(units, 500.0f, -200.0f);
    HostFrames(60);

    const GameMenuServices& services = GetGameMenuServices();
    ASSERT_TRUE(services.OffersSaves()) << "a running game offers the saves";
    const std::string path = SavedGamePathOf("Mid game");
    ASSERT_FALSE(path.empty());
    ASSERT_TRUE(services.SaveGame(path.c_str(), "Mid game"));
    ASSERT_TRUE(std::filesystem::is_regular_file(path));
    const std::uint32_t savedAt = NetGetGameTime();
    // A thousand slices of the session's clock, the orders given before the save still at work.
    const std::map<std::uint32_t, Sample> wentOn = PlayOn(units, kLongRunFrames, false);
    LoadThroughServices(path, savedAt);
    ExpectSamePlay(wentOn, PlayOn(units, kLongRunFrames, false));

    // Loaded twice more, it takes the same orders the same way each time.
    LoadThroughServices(path, savedAt);
    const std::map<std::uint32_t, Sample> first = PlayOn(units, kOrderRunFrames, true);
    LoadThroughServices(path, savedAt);
    ExpectSamePlay(first, PlayOn(units, kOrderRunFrames, true));
}

TEST_F(SavedGameRoadCrossTest, AGameWithThePlayersFixedByTheMapLoadsWithTheSameNamesAndHash) {
    // Hosted as a map's fixed seats are: the players take the names of the map's player records,
    // not the names their seats joined with.
    std::vector<MapPlayer> mapPlayers;
    ASSERT_NE(GetCachedMapInfo("maps\\demo.tmap", nullptr, &mapPlayers, nullptr, nullptr), 0);
    ASSERT_FALSE(mapPlayers.empty());
    ASSERT_EQ(mapPlayers[0].number, 0);
    const std::string mapName(mapPlayers[0].name);
    ASSERT_TRUE(StartHostedGame("maps\\demo.tmap", 1, frontend::kSettingPlayersFixed));
    ASSERT_NE(GetGame(), nullptr);
    const char* const seatName = NetGetPlayerName(NetGetLocalPlayer(kGameRecord), kGameRecord);
    ASSERT_NE(seatName, nullptr);
    ASSERT_NE(mapName, seatName) << "the seat joined under a name of its own";
    EXPECT_EQ(GetGame()->GetPlayer(0)->Name(), mapName);
    HostFrames(30);

    const std::string path = SavedGamePathOf("Fixed seats");
    ASSERT_TRUE(GetGameMenuServices().SaveGame(path.c_str(), "Fixed seats"));
    const Sample saved{NetGetGameTime(), NetComputeStateDigest(), GetGame()->StateHash()};
    const std::map<std::uint32_t, Sample> wentOn = PlayOn({}, kOrderRunFrames, false);

    LoadThroughServices(path, saved.time);
    EXPECT_EQ(GetGame()->GetPlayer(0)->Name(), mapName) << "the saved game's own name comes back";
    EXPECT_EQ((Sample{NetGetGameTime(), NetComputeStateDigest(), GetGame()->StateHash()}), saved);
    ExpectSamePlay(wentOn, PlayOn({}, kOrderRunFrames, false));
}

TEST_F(SavedGameRoadCrossTest, TheHostedDescriptionCarriesTheMapsCheckValueAndTheSavedGamesPath) {
    const auto description = [] {
        GameDescription entry;
        frontend::GameDescription read;
        EXPECT_TRUE(NetGetGameDescription(entry, NetGetActiveRecord()));
        EXPECT_TRUE(frontend::ReadGameEntry(entry, read));
        return read;
    };
    const std::uint32_t check = frontend::ComputeMapCheckValue("maps\\demo.tmap");
    ASSERT_NE(check, 0u);
    const frontend::GameDescription hosted = description();
    EXPECT_EQ(hosted.mapChecksum, check);
    // The map's playable size, as its information tells it.
    MapInfo info;
    ASSERT_NE(GetCachedMapInfo("maps\\demo.tmap", &info, nullptr, nullptr, nullptr), 0);
    ASSERT_GT(info.playableWidth, 0);
    EXPECT_EQ(hosted.mapPlayableWidth, info.playableWidth);
    EXPECT_EQ(hosted.mapPlayableHeight, info.playableHeight);

    const std::string path = SavedGamePathOf("Kept");
    ASSERT_TRUE(GetGameMenuServices().SaveGame(path.c_str(), "Kept"));
    ASSERT_EQ(GetGameMenuServices().LoadSavedGame(path.c_str()), SavedGameLoad::kStarted);
    HostFrames(1);
    ASSERT_TRUE(frontend::IsProviderGameRunning());
    const frontend::GameDescription loaded = description();
    EXPECT_STREQ(loaded.mapPath.data(), "saves\\Kept.tsav") << "the saves folder's short path";
    EXPECT_NE(loaded.gameFlags & frontend::kGameFlagSavedGame, 0u);
    EXPECT_EQ(loaded.mapChecksum, check);
    EXPECT_EQ(loaded.mapPlayableWidth, 0) << "a saved game's description has no map facts";
    EXPECT_EQ(loaded.mapPlayableHeight, 0);
}

}  // namespace
}  // namespace tessera
