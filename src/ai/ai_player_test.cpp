/*
 * Drives computer players through creation, their command list, script threads, saving and
 * loading, and the choice of script. Most tests open script sources, create a player and start its
 * script, then move a clock by hand and read the script's own globals to learn what has run. The
 * opening has to come before the start, because a script is looked up by name. Timers only advance
 * when a test advances the clock, which makes sleeps and deferred runs exact enough to check.
 */
#include "ai/ai_player.h"

#include <gtest/gtest.h>

#include <string>

#include "ai/ai_computer_players.h"
#include "ai/ai_test_fixture.h"
#include "ai/ai_thread.h"
#include "game/player.h"
#include "object/object_creation.h"
#include "platform/objects/memory_stream.h"
#include "script/script_context.h"
#include "script/script_program.h"

namespace tessera {
namespace {

using testing::ComputerPlayerTest;

// Each routine counts its runs in a global of its own and then sleeps or ends.
constexpr const char* kThreadScript = R"(
integer Woke = 0
integer Started = 0
integer Ended = 0

routine Sleeper()
    set Started = Started + 1
    do AISleepFor(100.0)
end routine

routine Quick()
    set Ended = Ended + 1
end routine

routine Busy()
    integer n = 0
    repeat
        set n = n + 1
        leave when n > 200000
    end repeat
    set Ended = Ended + 1
end routine

routine ComputerMain()
    do AISleepFor(4.5)
    set Woke = Woke + 1
    do AISleepFor(1000.0)
end routine
)";

struct AIPlayerTest : ComputerPlayerTest {
    // Null means only that the player could not be created. A script that fails to compile still
    // gives a player back, so callers check script.context before they use threads or globals.
    AIPlayer* StartedPlayer(const std::int32_t index) {
        OpenScripts({{"threads.tsl", kThreadScript}});
        AIPlayer* const player = CreateAIPlayer(index);
        if (player == nullptr) return nullptr;
        player->StartScript("threads.tsl");
        return player;
    }
    // Needs a script that has started, as the context is used without a check. The result is what
    // StartThread takes and what a thread keeps as its startFunction.
    static std::uint32_t Routine(const AIPlayer& player, const char* const name) {
        return static_cast<std::uint32_t>(player.script.context->Program().FindRoutine(name));
    }
    static std::int32_t LiveThreads(const AIPlayer& player) {
        std::int32_t live = 0;
        for (std::int32_t slot = 0; slot < AIPlayer::kThreadSlots; ++slot) {
            const AIThread* const thread = player.ThreadInSlot(slot);
            // A slot can hold a thread that has already ended, so a filled slot alone does not
            // count as a live one.
            live += thread != nullptr && !thread->HasEnded() ? 1 : 0;
        }
        return live;
    }
};

TEST_F(AIPlayerTest, ANewComputerPlayerStartsWithItsPlayersFlagsAndEmptySlots) {
    struct Case {
        std::int32_t index;
        std::uint32_t flags;
    };
    // Seats 3 and 0 must begin with the same flags and 12 with none. Index 5 is left out on
    // purpose, so that the last check finds no computer player there.
    for (const Case c : {Case{3, 0x181u}, Case{0, 0x181u}, Case{12, 0u}}) {
        SCOPED_TRACE(c.index);
        AIPlayer* const player = CreateAIPlayer(c.index);
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->aiFlags, c.flags);
        EXPECT_EQ(player->guardRefillLimit, 3);
        EXPECT_EQ(player->nextTreeSlot, 7);
        EXPECT_EQ(player->currentTownCache, -1);
        for (std::int32_t slot = 0; slot < AIPlayer::kTownSlots; ++slot)
            EXPECT_EQ(player->townIndex[slot], -1);
        EXPECT_TRUE(player->updateTimer.IsScheduled());
        EXPECT_FLOAT_EQ(player->slowTimer.GetPeriod(), 10.0f);
        EXPECT_EQ(ComputerPlayerOf(c.index), player);
    }
    EXPECT_EQ(ComputerPlayerOf(5), nullptr);
}

TEST_F(AIPlayerTest, TheThirteenthCommandIsLostAndTheNewestIsReadFirst) {
    AIPlayer* const player = CreateAIPlayer(2);
    ASSERT_NE(player, nullptr);
    // The push returns the number of commands held before it: the first gives 0 and the twelfth
    // gives 11, which is also the index where its command lands.
    for (std::int32_t n = 0; n < 12; ++n) EXPECT_EQ(AIPlayerPushCommand(2, 100 + n, n), n);
    // With the list full the result is 12 and nothing is stored. The checks below find the twelfth
    // command, 100 + 11 = 111, still on top with its data 11.
    EXPECT_EQ(AIPlayerPushCommand(2, 999, 999), 12);
    EXPECT_EQ(player->commandCount, 12);
    EXPECT_EQ(player->commands[11], 111);
    EXPECT_EQ(player->commandData[11], 11);
    // A player without a computer player takes nothing.
    EXPECT_EQ(AIPlayerPushCommand(4, 1, 1), 0);
}

TEST_F(AIPlayerTest, ASleepResumesAfterItsTimeAndAPauseDefersTheRun) {
    AIPlayer* const player = StartedPlayer(1);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->script.context, nullptr) << "the test script compiles";
    AIThread* const main = player->ThreadInSlot(0);
    ASSERT_NE(main, nullptr);
    // Starting the script has already run the main routine up to its first sleep, so the timer is
    // set before the clock moves at all.
    EXPECT_FLOAT_EQ(main->sleepTime.Value(), 4.5f);
    EXPECT_FLOAT_EQ(main->runTimer.GetRemaining(), 4.5f);
    AdvanceFirstClock(4.4f);
    EXPECT_EQ(Global(*player, "Woke"), 0u);
    // 4.4 and 0.1 make up the 4.5 of the sleep. The routine then counts once and goes straight
    // into its next sleep of 1000.
    AdvanceFirstClock(0.1f);
    EXPECT_EQ(Global(*player, "Woke"), 1u);
    EXPECT_FLOAT_EQ(main->runTimer.GetRemaining(), 1000.0f);

    // Paused, a due thread waits one time unit at a time without running.
    SetAIPaused(1, true);
    AdvanceFirstClock(1000.0f);
    EXPECT_EQ(Global(*player, "Woke"), 1u);
    EXPECT_NEAR(main->runTimer.GetRemaining(), 1.0f, 0.01f);
    SetAIPaused(1, false);
    // Lifting the pause does not run the thread by itself; it still has to wait out the unit it
    // was put off by. The second sleep was the routine's last statement, so this run ends it.
    AdvanceFirstClock(1.0f);
    EXPECT_TRUE(main->HasEnded()) << "the main routine ran on to its end";
}

TEST_F(AIPlayerTest, ARunOutOfStepsGoesOnOneTimeUnitLaterAndAnEndedRunStops) {
    AIPlayer* const player = StartedPlayer(1);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->script.context, nullptr);
    // The main thread holds slot 0, so this one goes to slot 1. It runs inside the call until its
    // steps are used up, which is why it already has a timer of one unit below.
    player->StartThread(Routine(*player, "Busy"));
    AIThread* const busy = player->ThreadInSlot(1);
    ASSERT_NE(busy, nullptr);
    EXPECT_FALSE(busy->HasEnded());
    EXPECT_FLOAT_EQ(busy->runTimer.GetRemaining(), 1.0f);
    AdvanceFirstClock(1.0f);
    // The loop leaves at n = 200001, more than one run gets through. The run at the start and one
    // for each advance are enough, which also shows that n is kept between runs: counting afresh
    // each time would never get there.
    AdvanceFirstClock(1.0f);
    EXPECT_TRUE(busy->HasEnded());
    // An ended thread must not leave its timer running, or it would be woken again with nothing to
    // go on with.
    EXPECT_FALSE(busy->runTimer.IsScheduled());
    EXPECT_EQ(Global(*player, "Ended"), 1u);
}

TEST_F(AIPlayerTest, ASeventhThreadIsDroppedUntilOneEndsAndThenTakesItsSlot) {
    AIPlayer* const player = StartedPlayer(1);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->script.context, nullptr);
    // Five sleepers and the main thread make six, which fills the slots. StartThread runs a
    // routine at once, so Started counts the threads that really began.
    for (int n = 0; n < 5; ++n) player->StartThread(Routine(*player, "Sleeper"));
    EXPECT_EQ(LiveThreads(*player), 6);
    player->StartThread(Routine(*player, "Sleeper"));
    EXPECT_EQ(Global(*player, "Started"), 5u) << "the seventh never ran";

    // The thread of slot 3 ends; the next start takes slot 3.
    AIThread* const third = player->ThreadInSlot(3);
    ASSERT_NE(third, nullptr);
    // The handle is kept for the comparison below because an address could be used again for the
    // new thread, while the handle tells the two objects apart.
    const ObjectHandle ended = third->Handle();
    third->finished = 1;
    // The thread is ended by hand, so its pending sleep has to be cancelled too; the routine
    // itself never returned.
    third->runTimer.Cancel();
    player->StartThread(Routine(*player, "Quick"));
    EXPECT_EQ(Global(*player, "Ended"), 1u);
    const AIThread* const taken = player->ThreadInSlot(3);
    ASSERT_NE(taken, nullptr);
    EXPECT_NE(taken->Handle(), ended);
    EXPECT_EQ(taken->slot, 3);
    EXPECT_EQ(taken->startFunction, Routine(*player, "Quick"));
}

TEST_F(AIPlayerTest, AScriptThatDoesNotCompileStartsNoThreadAndASecondStartCompilesNothing) {
    // The first source breaks off inside its parameter list and cannot compile. The third name
    // asked for below, missing.tsl, is not opened at all and must likewise start no thread.
    OpenScripts({{"broken.tsl", "routine ComputerMain(\n"}, {"threads.tsl", kThreadScript}});
    AIPlayer* const player = CreateAIPlayer(1);
    ASSERT_NE(player, nullptr);
    player->StartScript("broken.tsl");
    EXPECT_EQ(player->script.program, nullptr);
    EXPECT_EQ(player->ThreadInSlot(0), nullptr);
    player->StartScript("missing.tsl");
    EXPECT_EQ(player->ThreadInSlot(0), nullptr);

    AIPlayer* const other = CreateAIPlayer(2);
    other->StartScript("threads.tsl");
    // Kept to compare identity. The second start names a script that cannot compile, so an attempt
    // to compile it would show up as a changed program.
    const auto program = other->script.program;
    ASSERT_NE(program, nullptr);
    other->StartScript("broken.tsl");
    EXPECT_EQ(other->script.program, program);
    EXPECT_EQ(LiveThreads(*other), 1);
}

// The script the game gives every computer seat compiles with the bundled declarations, and its
// main thread starts its five helpers and keeps running.
TEST_F(AIPlayerTest, TheBundledComputerScriptCompilesAndRunsItsThreads) {
    OpenScripts({});
    AIPlayer* const player = CreateAIPlayer(1);
    ASSERT_NE(player, nullptr);
    player->StartScript(ai_names::kDefaultComputerScript);
    ASSERT_NE(player->script.program, nullptr) << "the bundled script does not compile (see the log)";
    AdvanceFirstClock(1.0f);
    // The main thread and its five helpers take up all the slots, so the bundled script has no
    // room for a further thread while these live.
    EXPECT_EQ(LiveThreads(*player), AIPlayer::kThreadSlots);
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

// A computer player saved while its main thread sleeps goes on from the same place once loaded:
// its script's globals, the thread's stack and its timer travel with the records.
TEST_F(AIPlayerTest, ALoadedComputerPlayerGoesOnWhereItsScriptWasSaved) {
    AIPlayer* const saved = StartedPlayer(1);
    ASSERT_NE(saved, nullptr);
    ASSERT_NE(saved->script.context, nullptr);
    // 2.0 of the 4.5 units have passed, which leaves the 2.5 that is looked for after loading.
    AdvanceFirstClock(2.0f);
    AIThread* const savedThread = saved->ThreadInSlot(0);
    ASSERT_NE(savedThread, nullptr);

    platform::objects::MemoryStream stream;
    // The player is written before its thread, and for both the fields come before the state. The
    // stream is read back in exactly this order below; any other order would read one object's
    // bytes as another's.
    for (Agent* const agent : {static_cast<Agent*>(saved), static_cast<Agent*>(savedThread)}) {
        agent->SaveFields(stream);
        agent->SaveState(stream);
    }
    // Only the loaded copies play on.
    savedThread->runTimer.Cancel();
    saved->ReleaseState();
    platform::objects::MemoryStream in(stream.Data(), stream.Length());
    auto* const player = static_cast<AIPlayer*>(CreateAgent(AIPlayer::kTypeCode));
    player->LoadFields(in);
    player->LoadState(in);
    auto* const thread = static_cast<AIThread*>(CreateAgent(AIThread::kTypeCode));
    thread->LoadFields(in);
    thread->LoadState(in);
    ASSERT_FALSE(in.Failed());
    // Reaching the end shows that loading took in as much as saving wrote. A field added on one
    // side only would make this or the check above fail.
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(ComputerPlayerOf(1), player);
    ASSERT_NE(player->script.context, nullptr) << "the script compiles again and its copy is read";
    // The object model gives the loaded objects their saved handles; here they are new ones.
    SetToLiveAgent(thread->owner, player);
    SetToLiveAgent(player->threads[0], thread);
    EXPECT_NEAR(thread->runTimer.GetRemaining(), 2.5f, 0.01f);
    // The timer is started again so that it calls the newly made thread, with the remaining time
    // read before the restart replaces it.
    thread->runTimer.Start(thread->runTimer.GetRemaining(), ai_names::kEventThreadRun, thread, false, false);

    AdvanceFirstClock(2.4f);
    EXPECT_EQ(Global(*player, "Woke"), 0u);
    // 2.4 and 0.2 fall on either side of the 2.5 that was left, a tenth away from it each time, so
    // rounding cannot tip the result.
    AdvanceFirstClock(0.2f);
    EXPECT_EQ(Global(*player, "Woke"), 1u) << "the thread went on after its sleep";
}

// The map's script starts as the game is set up, before the computer players are made at its
// launch: the script it asked for a computer seat is the one that seat's computer player runs; the
// other seats run the game's, and once a script runs a second request changes nothing.
TEST_F(AIPlayerTest, AScriptTheMapAskedForBeforeTheLaunchIsTheOneItsSeatRuns) {
    // Both names carry the same text, so only scriptName can tell which of them a seat was given.
    OpenScripts({{"threads.tsl", kThreadScript}, {"asked.tsl", kThreadScript}});
    Game& game = *GetGame();
    for (const int index : {1, 2}) {
        // Both settings are made before StartComputerPlayers is called, and the two seats must
        // then be among the players it makes.
        game.GetPlayer(index)->SetController(Controller::kComputer);
        game.GetPlayer(index)->SetPlayingState(PlayingState::kPlaying);
    }
    // The nearest index on either side of the valid range. These requests must leave the start
    // below as it would be without them.
    for (const std::int32_t outOfRange : {-1, kPlayerCount}) RequestComputerScript(outOfRange, "asked.tsl");
    RequestComputerScript(2, "asked.tsl");
    ASSERT_EQ(StartComputerPlayers(game, "threads.tsl"), 3) << "the two seats and the neutral-hostile player";
    EXPECT_EQ(ComputerPlayerOf(1)->script.scriptName, "threads.tsl");
    EXPECT_EQ(ComputerPlayerOf(2)->script.scriptName, "asked.tsl");
    EXPECT_EQ(LiveThreads(*ComputerPlayerOf(2)), 1);
    // This seat already runs a script, so both its name and its single live thread must stay as
    // they were; a restart would show in one or the other.
    RequestComputerScript(1, "asked.tsl");
    EXPECT_EQ(ComputerPlayerOf(1)->script.scriptName, "threads.tsl");
    EXPECT_EQ(LiveThreads(*ComputerPlayerOf(1)), 1);
}

}  // namespace
}  // namespace tessera
