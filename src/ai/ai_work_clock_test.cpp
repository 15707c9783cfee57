#include "ai/ai_work_clock.h"

#include <gtest/gtest.h>

#include "ai/ai_names.h"
#include "ai/ai_player.h"
#include "ai/ai_test_fixture.h"

namespace tessera {
namespace {

struct CountingClock final : AIWorkClock {
    void Began() override { ++began; }
    void Ended() override { ++ended; }
    int began = 0;
    int ended = 0;
};

// Work handed on within a span is not told again, and nothing is told once the clock is taken
// away.
TEST(AIWorkClockTest, OnlyTheOutermostSpanIsTold) {
    CountingClock clock;
    ASSERT_EQ(SetAIWorkClock(&clock), nullptr);
    {
        const AIWorkSpan outer;
        const AIWorkSpan inner;
        EXPECT_EQ(clock.began, 1);
    }
    EXPECT_EQ(clock.ended, 1);
    EXPECT_EQ(SetAIWorkClock(nullptr), &clock);
    { const AIWorkSpan untold; }
    EXPECT_EQ(clock.began, 1);
}

// The computer's timers and threads are told as the game's clock runs, each span ended.
using WorkClockGameTest = testing::ComputerPlayerTest;

TEST_F(WorkClockGameTest, AComputersTimersAndThreadsAreToldToTheWorkClock) {
    OpenScripts({});
    AIPlayer* const player = CreateAIPlayer(1);
    ASSERT_NE(player, nullptr);
    player->StartScript(ai_names::kDefaultComputerScript);
    CountingClock clock;
    SetAIWorkClock(&clock);
    AdvanceFirstClock(5.0f);
    SetAIWorkClock(nullptr);
    EXPECT_GT(clock.began, 0);
    EXPECT_EQ(clock.ended, clock.began);
}

}  // namespace
}  // namespace tessera
