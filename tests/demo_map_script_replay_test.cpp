// A replay of a scripted game: a single-player game on the demo map runs its script (the welcome,
// then the den's quest after a wait, with the reinforcements' timer running) and ends, which saves
// its replay; watched through the program, the replayed game runs the same script to the same
// states at the same game times.

#include <gtest/gtest.h>

#include "replay_watch_fixture.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "base/crc32.h"
#include "entry/game_start.h"
#include "game/game.h"
#include "mapscript/map_script_saved_part.h"
#include "net/net_session.h"
#include "platform/objects/memory_stream.h"

namespace tessera {
namespace {

// Past the quest the script gives after five seconds.
constexpr std::uint32_t kPlayedMs = 6000;
constexpr std::uint32_t kSampleEveryMs = 250;

struct Sample {
    std::uint32_t stateHash = 0;
    std::uint32_t objects = 0;
    std::uint32_t script = 0;
    std::size_t quests = 0;
    bool operator==(const Sample&) const = default;
};

class DemoMapScriptReplayTest : public testing::ReplayWatchTest {
  protected:
    static Sample Take() {
        Game* const game = GetGame();
        platform::objects::MemoryStream script;
        EXPECT_TRUE(WriteMapScriptPart(*game, script));
        Sample sample;
        TableCrc32(script.Data(), script.Length(), sample.script);
        sample.stateHash = game->StateHash();
        sample.objects = NetComputeStateDigest();
        sample.quests = game->Quests().Book().quests.size();
        return sample;
    }
    // The game until the time, sampled by game time as the session's frames run it.
    std::map<std::uint32_t, Sample> PlayUntil(const std::uint32_t ms) {
        std::map<std::uint32_t, Sample> samples;
        for (int frame = 0; frame < 5000 && GetGame() != nullptr && NetGetGameTime() < ms; ++frame) {
            Frames(1);
            const std::uint32_t now = NetGetGameTime();
            if (GetGame() != nullptr && now % kSampleEveryMs == 0 && !samples.contains(now))
                samples[now] = Take();
        }
        return samples;
    }
};

TEST_F(DemoMapScriptReplayTest, AReplayedScriptedGameReachesTheSameStatesAtTheSameTimes) {
    EndSinglePlayerGame();
    std::filesystem::current_path(testing::SourcePath("data"));
    ASSERT_TRUE(StartSinglePlayerGame("maps\\demo.tmap"));
    ASSERT_TRUE(GetGame()->Scripts().HasScript());
    const std::map<std::uint32_t, Sample> played = PlayUntil(kPlayedMs);
    ASSERT_GE(NetGetGameTime(), kPlayedMs);
    ASSERT_EQ(GetGame()->Quests().Book().quests.size(), 1u) << "the script gave its quest";
    EndSinglePlayerGame();
    ASSERT_TRUE(NetHasSavedReplay());
    const std::string replay = session_->SavedReplayPath();

    ASSERT_TRUE(StartReplayGame(replay.c_str()));
    ASSERT_NE(GetGame(), nullptr);
    ASSERT_TRUE(GetGame()->Scripts().HasScript()) << "the replayed game runs the map's script";
    const std::map<std::uint32_t, Sample> replayed = PlayUntil(kPlayedMs);
    std::size_t compared = 0;
    for (const auto& [time, sample] : played) {
        const auto other = replayed.find(time);
        if (other == replayed.end()) continue;
        ++compared;
        ASSERT_EQ(other->second, sample) << "at " << time << " ms";
    }
    EXPECT_GE(compared, played.size() - 1) << "the replay was sampled at the recorded game's times";
    EXPECT_TRUE(replayed.rbegin()->second.quests == 1u) << "the replayed script gave the quest too";
}

}  // namespace
}  // namespace tessera
