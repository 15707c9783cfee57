// A hero dying in a single-player game on the demo data, started as the program starts one: his
// death passes push the hero tasks, so his player's hero list has him fallen once his corpse has
// lain, and gone once his body has dissolved out of the world. The list is part of the saved game
// state and of its hash, and two games played alike go through the same states.

#include <gtest/gtest.h>

#include "single_player_game_fixture.h"

#include <cstdint>
#include <vector>

#include "game/game.h"
#include "game/player.h"
#include "platform/objects/memory_stream.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"

namespace tessera {
namespace {

constexpr int kFramesAfterDeath = 900;

// What the owner's list says of the hero after each frame from his death on, the game's hash
// once he has fallen, and the saved game state of that moment.
struct DeathRun {
    HeroState before = HeroState::kNotListed;
    std::vector<HeroState> states;
    std::uint32_t fallenHash = 0;
    std::vector<std::uint8_t> fallenState;
};

class DemoHeroDeathCrossTest : public testing::SinglePlayerGameTest {
  protected:
    // The demo Warden of player 0 has his life fall to nothing; noHero sets the unit flag that
    // takes hero status away from him first.
    DeathRun Run(const bool noHero = false) {
        DeathRun run;
        EXPECT_TRUE(StartSinglePlayerGame(map_.c_str()));
        Real x = 200;
        Real y = 200;
        Real facing = 0;
        Unit* const hero = CreateUnit(0, CodeFromString("Kpal"), x, y, facing, 0, 0, 0);
        EXPECT_NE(hero, nullptr);
        if (hero == nullptr) return run;
        const Player::HeroEntry entry = HeroListEntry(*hero);
        Player& owner = *GetGame()->GetPlayer(0);
        if (noHero) hero->unitFlags |= kUnitFlagSecondRecord;
        Frames(5);
        run.before = owner.StateOfHero(entry);
        hero->SetLife(0);
        for (int frame = 0; frame < kFramesAfterDeath; ++frame) {
            Frames(1);
            run.states.push_back(owner.StateOfHero(entry));
            if (run.fallenHash == 0 && run.states.back() == HeroState::kFallen) {
                run.fallenHash = GetGame()->StateHash();
                platform::objects::MemoryStream saved;
                GetGame()->Save(saved);
                run.fallenState.assign(saved.Data(), saved.Data() + saved.Length());
            }
        }
        EndSinglePlayerGame();
        return run;
    }
};

// The frame of the first state, -1 when the list never says it.
int FirstFrameOf(const std::vector<HeroState>& states, const HeroState state) {
    for (std::size_t n = 0; n < states.size(); ++n) {
        if (states[n] == state) return static_cast<int>(n);
    }
    return -1;
}

TEST_F(DemoHeroDeathCrossTest, AKilledHeroFallsThenGoesAndTheStateIsSavedAndHashed) {
    const DeathRun run = Run();
    EXPECT_EQ(run.before, HeroState::kAlive);
    const int fallen = FirstFrameOf(run.states, HeroState::kFallen);
    const int gone = FirstFrameOf(run.states, HeroState::kGone);
    ASSERT_GE(fallen, 0) << "the dead hero's first report never reached his player";
    ASSERT_GE(gone, 0) << "the dissolved hero's second report never reached his player";
    // He falls once his corpse has lain (3 s of 50 frames a second) and goes once his body has
    // dissolved (2 s more).
    EXPECT_GT(fallen, 100);
    EXPECT_GT(gone - fallen, 80);
    EXPECT_LT(gone - fallen, 120);
    for (int frame = fallen; frame < gone; ++frame)
        EXPECT_EQ(run.states[static_cast<std::size_t>(frame)], HeroState::kFallen) << frame;

    // The fallen state is the saved game's: a fresh game state loads it, and its hash says it.
    Game loaded;
    platform::objects::MemoryStream in(run.fallenState.data(),
                                       static_cast<std::uint32_t>(run.fallenState.size()));
    ASSERT_TRUE(loaded.Load(in));
    ASSERT_FALSE(loaded.GetPlayer(0)->Heroes().empty());
    EXPECT_EQ(loaded.GetPlayer(0)->StateOfHero(loaded.GetPlayer(0)->Heroes().back()), HeroState::kFallen);

    const DeathRun again = Run();
    EXPECT_EQ(again.states, run.states) << "a second game went through other states";
    EXPECT_EQ(again.fallenHash, run.fallenHash);
}

TEST_F(DemoHeroDeathCrossTest, AUnitWithoutHeroStatusIsNotReported) {
    const DeathRun run = Run(true);
    EXPECT_EQ(FirstFrameOf(run.states, HeroState::kFallen), -1);
    EXPECT_EQ(FirstFrameOf(run.states, HeroState::kGone), -1);
}

}  // namespace
}  // namespace tessera
