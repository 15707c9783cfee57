// A dying unit loses its buffs in a game started as the program starts one: the death's removal
// from play asks the ability framework the game installs (no stand-ins) to take them off, and a
// second process fed the same steps ends in the same game state.

#include <gtest/gtest.h>

#include "second_process.h"
#include "single_player_game_fixture.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "entry/game_start.h"
#include "game/game.h"
#include "object/object_creation.h"
#include "sim/abilities/base/buff_base.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"

namespace tessera {
namespace {

// Where the second process writes its state hash.
constexpr const char* kOutputVariable = "TESSERA_DEATH_BUFFS_OUTPUT";

bool HoldsBuff(const Unit& unit) {
    bool held = false;
    ForEachAbility(unit, [&](UnitOwnedAgent& member, AbilityOperations&) {
        held = held || IsA(member.GetTypeCode(), Buff::kTypeCode);
        return !held;
    });
    return held;
}

struct DeathRun {
    bool buffBeforeDeath = false;
    bool died = false;
    bool buffAfterDeath = true;
    std::uint32_t stateHash = 0;
};

class DemoUnitDeathBuffsCrossTest : public testing::SinglePlayerGameTest {
  protected:
    // A footman with an untimed buff (it would stay for good) has its life fall to nothing.
    DeathRun Run() {
        DeathRun run;
        EXPECT_TRUE(StartSinglePlayerGame(map_.c_str()));
        Real x = 0;
        Real y = 0;
        Real facing = 0;
        Unit* const unit = CreateUnit(0, CodeFromString("kfot"), x, y, facing, 0, 0, 0);
        EXPECT_NE(unit, nullptr);
        if (unit == nullptr) return run;
        auto* const buff = dynamic_cast<Buff*>(CreateAgent(Buff::kTypeCode));
        EXPECT_NE(buff, nullptr);
        if (buff == nullptr) return run;
        buff->BuffAttachUntimed(*unit, false);
        AddAbility(*unit, *buff);
        Frames(10);
        run.buffBeforeDeath = HoldsBuff(*unit);
        unit->SetLife(0);
        Frames(10);
        run.died = unit->IsDead();
        run.buffAfterDeath = HoldsBuff(*unit);
        run.stateHash = GetGame()->StateHash();
        EndSinglePlayerGame();
        return run;
    }
};

// The second process: plays the death and writes the game's state hash, when asked to.
TEST_F(DemoUnitDeathBuffsCrossTest, SecondProcess) {
    const char* const output = std::getenv(kOutputVariable);
    if (output == nullptr) GTEST_SKIP() << "run by the death test";
    std::ofstream(output) << Run().stateHash;
}

TEST_F(DemoUnitDeathBuffsCrossTest, ADyingUnitLosesItsBuffsAndTwoProcessesEndAlike) {
    testing::SecondProcess second("DemoUnitDeathBuffsCrossTest.SecondProcess", kOutputVariable,
                                  ::testing::TempDir() + "death_buffs_" + std::to_string(getpid()));
    ASSERT_TRUE(second.Started());
    const DeathRun run = Run();
    ASSERT_TRUE(second.Passed()) << "the second process failed";
    EXPECT_TRUE(run.buffBeforeDeath) << "a living unit keeps an untimed buff";
    EXPECT_TRUE(run.died);
    EXPECT_FALSE(run.buffAfterDeath);
    EXPECT_EQ(second.Output(), std::to_string(run.stateHash));
}

}  // namespace
}  // namespace tessera
