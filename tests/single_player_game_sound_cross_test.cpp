// The sounds of a single-player game on the demo data, played through the program's own services:
// the game's music list, a hit's impact sound and a dying unit's death sound reach the library.
#include <gtest/gtest.h>

#include <algorithm>

#include "entry/game_start.h"
#include "game/simulation_events.h"
#include "recorded_sound.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "single_player_game_fixture.h"
#include "sound/sound_manager.h"
#include "sound/sound_music.h"
#include "ui/game/game_ui.h"
#include "ui/game/game_ui_facade.h"

namespace tessera {
namespace {

class SinglePlayerGameSoundTest : public testing::SinglePlayerGameTest {
  protected:
    void SetUp() override {
        SinglePlayerGameTest::SetUp();
        testing::StartRecordedSound();
    }
    void TearDown() override {
        EndSinglePlayerGame();
        ResetSoundManager();
        SinglePlayerGameTest::TearDown();
    }
    static bool Opened(const char* file) {
        const auto& calls = testing::RecordedSound().calls;
        return std::any_of(calls.begin(), calls.end(), [file](const std::string& call) {
            return call.rfind("open ", 0) == 0 && call.find(file) != std::string::npos;
        });
    }
};

TEST_F(SinglePlayerGameSoundTest, TheGamePlaysItsMusicAndTheSoundsOfAHitAndADeath) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    EXPECT_EQ(IsMusicPlaying(), 1);
    EXPECT_TRUE(Opened("sound\\music\\")) << "the game's play list";
    Real x = 0;
    Real y = 0;
    Real facing = 0;
    Unit* const footman = CreateUnit(0, CodeFromString("kfot"), x, y, facing, 0, 0, 0);
    x = 64;
    y = 0;
    Unit* const enemy = CreateUnit(1, CodeFromString("kfot"), x, y, facing, 0, 0, 0);
    ASSERT_TRUE(footman != nullptr && enemy != nullptr);
    // The sound word of the first weapon row; a hit without one (a spell's) makes no impact sound.
    DamageInfo hit = InitDamageInfo(Real(100000), 0, footman, 0, 0x1);
    ApplyDamageToUnit(*enemy, hit);
    // The impact reaches the sound side through the game's event queue.
    GetGame()->Events().DrainAll();
    EXPECT_TRUE(Opened("sound\\tones\\hit.wav")) << "the impact";
    EXPECT_TRUE(Opened("sound\\tones\\fall.wav")) << "the death";
    Frames(10);
    EndSinglePlayerGame();
    EXPECT_EQ(IsMusicPlaying(), 0) << "the music ends with the game";
}

TEST_F(SinglePlayerGameSoundTest, AUnitPingPlaysTheSoundItNames) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    ASSERT_NE(GetGameUI(), nullptr);
    Real x = 0;
    Real y = 0;
    Real facing = 0;
    Unit* const footman = CreateUnit(0, CodeFromString("kfot"), x, y, facing, 0, 0, 0);
    ASSERT_NE(footman, nullptr);
    PingUnit(*footman, nullptr, nullptr, false);
    EXPECT_FALSE(Opened("sound\\tones\\error.wav"));
    PingUnit(*footman, "InterfaceError", nullptr, false);
    EXPECT_TRUE(Opened("sound\\tones\\error.wav"));
}

}  // namespace
}  // namespace tessera
