// A game started as the program starts one keeps its time of day on game time (the start hour of
// the game constants, then dawn and dusk telling day from night), takes the time-of-day command,
// and lists its owner's heroes from their making to their removal.

#include <gtest/gtest.h>

#include "single_player_game_fixture.h"

#include <cstdint>
#include <vector>

#include "base/game_constants.h"
#include "entry/game_start.h"
#include "game/game.h"
#include "net/net_session.h"
#include "object/object_creation.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "ui/game/command/game_flag_commands.h"

namespace tessera {
namespace {

Real Constant(const char* key) {
    return GetGameConstReal("Time", key);
}

class DemoGameClockCrossTest : public testing::SinglePlayerGameTest {
  protected:
    void SetUp() override {
        SinglePlayerGameTest::SetUp();
        ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
        game_ = GetGame();
        ASSERT_NE(game_, nullptr);
    }

    Unit* Make(const char* type) {
        Real x = 0;
        Real y = 0;
        Real facing = 0;
        return CreateUnit(0, CodeFromString(type), x, y, facing, 0, 0, 0);
    }

    Game* game_ = nullptr;
};

TEST_F(DemoGameClockCrossTest, TheClockRunsOnGameTimeFromTheStartHour) {
    const Real dayLength = Constant("DayLength");
    ASSERT_GT(dayLength, 0.0f);
    const Real start = Constant("StartHour");
    ASSERT_GE(start, Constant("DawnHour")) << "the demo data starts by day";
    const std::uint32_t startMs = NetGetGameTime();
    EXPECT_NEAR(game_->TimeOfDay(), start, 0.01f);
    EXPECT_NE(game_->DayState(), 0u);
    Frames(200);
    const double seconds = (NetGetGameTime() - startMs) / 1000.0;
    ASSERT_GT(seconds, 1.0) << "the game ran";
    EXPECT_NEAR(game_->TimeOfDay(), start + seconds * 24.0 / dayLength, 0.01);
}

TEST_F(DemoGameClockCrossTest, TheTimeOfDayCommandSetsTheHourAndHoldsTheClock) {
    const Real dusk = Constant("DuskHour");
    ASSERT_TRUE(SendTimeOfDayCommand(dusk));
    Frames(10);
    EXPECT_GE(game_->TimeOfDay(), dusk);
    EXPECT_LT(game_->TimeOfDay(), dusk + 0.5f);
    EXPECT_EQ(game_->DayState(), 0u) << "night from the dusk hour on";

    // Without an hour the command holds the clock, and a second one lets it run again.
    ASSERT_TRUE(SendTimeOfDayCommand(-1.0f));
    Frames(10);
    ASSERT_TRUE(IsGameSettingSet(kSettingHoldTimeOfDay));
    const Real held = game_->TimeOfDay();
    Frames(100);
    EXPECT_EQ(game_->TimeOfDay(), held);
    ASSERT_TRUE(SendTimeOfDayCommand(-1.0f));
    Frames(100);
    EXPECT_FALSE(IsGameSettingSet(kSettingHoldTimeOfDay));
    EXPECT_GT(game_->TimeOfDay(), held);
}

TEST_F(DemoGameClockCrossTest, AHeroIsListedFromItsMakingUntilItsRemoval) {
    const Player& owner = *game_->GetPlayer(0);
    // The map's own heroes come first.
    const std::vector<Player::HeroEntry> placed = owner.Heroes();
    Unit* const footman = Make("kfot");
    Unit* const hero = Make("Kcmd");
    ASSERT_NE(footman, nullptr);
    ASSERT_NE(hero, nullptr);
    const auto entry = HeroListEntry(*hero);
    ASSERT_EQ(owner.Heroes().size(), placed.size() + 1) << "a footman is no hero";
    EXPECT_EQ(owner.Heroes().back(), entry);
    EXPECT_EQ(owner.StateOfHero(entry), HeroState::kAlive);
    const std::uint32_t listed = game_->StateHash();

    RemoveAgent(hero);
    EXPECT_EQ(owner.Heroes(), placed);
    EXPECT_NE(game_->StateHash(), listed);
}

}  // namespace
}  // namespace tessera
