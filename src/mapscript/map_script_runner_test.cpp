// The map script's triggers in the simulation step: events reach the triggers that wait for them
// in the order they happened, conditions decide, actions run one after the other on a thread that
// sleeps and wakes on the script's clock, and no script can hold a step beyond its allowance.
#include "mapscript/map_script_test_fixture.h"

#include <string>

#include "game/player.h"
#include "mapscript/map_script_names.h"
#include "script/script_thread.h"

namespace tessera {
namespace {

using testing::MapScriptTest;

// A log the actions write to, and a trigger made per event kind by the test's text.
const char* const kLogRoutines =
    "text log = \"\"\n"
    "routine Note(text what)\n"
    "    set log = log + what + \";\"\n"
    "end routine\n";

// Checks the script's clock in whole steps of 25 ms: a time that falls between two steps is served
// in the first step after it. The repeating timer counts its next time from when it was due, not
// from the step that served it: 210, 420 and 630 ms come up at 225, 425 and 650 ms. Counted from
// the serving step, the second would be due at 435 ms and come one step later.
TEST_F(MapScriptTest, TimesAndTimersFireTheirTriggersAndActionsWaitOnTheScriptsClock) {
    // The log shows the clock in milliseconds; the 0.5 added before WholeOf keeps a clock a hair
    // under 0.1 from being written as 99.
    ASSERT_TRUE(Run(std::string(kLogRoutines) +
                    "timer wave = none\n"
                    "routine Soon()\n"
                    "    do Note(\"soon \" + IntegerText(WholeOf(GameTime() * 1000.0 + 0.5)))\n"
                    "    do WaitSeconds(0.51)\n"
                    "    do Note(\"woke \" + IntegerText(WholeOf(GameTime() * 1000.0 + 0.5)))\n"
                    "end routine\n"
                    "routine Second()\n"
                    "    do Note(\"second\")\n"
                    "end routine\n"
                    "routine Wave()\n"
                    "    do Note(\"wave\")\n"
                    "end routine\n"
                    "routine Main()\n"
                    "    trigger soon = MakeTrigger()\n"
                    "    trigger waves = MakeTrigger()\n"
                    "    do TriggerOnTimeElapsed(soon, 0.09)\n"
                    "    do TriggerAddAction(soon, @Soon)\n"
                    "    do TriggerAddAction(soon, @Second)\n"
                    "    set wave = MakeTimer()\n"
                    "    do StartTimer(wave, 0.21, true)\n"
                    "    do TriggerOnTimerExpires(waves, wave)\n"
                    "    do TriggerAddAction(waves, @Wave)\n"
                    "end routine\n"));
    // Steps of 25 ms: the time passes in the 4th, the timer runs out in the 9th, 17th and 26th, and
    // the sleeper wakes in the 25th, where its trigger's second action follows.
    Step(3);
    EXPECT_EQ(Text("log"), "");
    Step(1);
    // Second has not run although Soon is asleep: both actions share one thread and go one after
    // the other, so a sleeping action holds back those behind it.
    EXPECT_EQ(Text("log"), "soon 100;");
    Step(5);
    EXPECT_EQ(Text("log"), "soon 100;wave;");
    Step(16);
    // The sleep began at 100 ms, so it ends at 610 and the step at 625 wakes it; Second follows in
    // that same step.
    EXPECT_EQ(Text("log"), "soon 100;wave;wave;woke 625;second;");
    Step(1);
    EXPECT_EQ(Text("log"), "soon 100;wave;wave;woke 625;second;wave;");
    EXPECT_EQ(game_->Scripts().ThreadCount(), 0u) << "a thread with nothing left goes";
}

// Checks the order of events, the two ways to match chat, and that a leave is told for a player
// who had been playing. The chat goes in through PostEvent, while the leaves come from the step
// itself, which finds them in the players' states.
TEST_F(MapScriptTest, EventsReachTheirTriggersInTheOrderTheyHappenedWithWhatTheyTell) {
    ASSERT_TRUE(Run(std::string(kLogRoutines) +
                    "routine Said()\n"
                    "    do Note(IntegerText(PlayerNumber(EventPlayer())) + \" said \" + EventChatText())\n"
                    "end routine\n"
                    "routine Left()\n"
                    "    do Note(IntegerText(PlayerNumber(EventPlayer())) + \" left\")\n"
                    "end routine\n"
                    "routine OnlyBlue() gives boolean\n"
                    "    answer PlayerNumber(EventPlayer()) == 1\n"
                    "end routine\n"
                    "routine Main()\n"
                    "    trigger chat = MakeTrigger()\n"
                    "    trigger gone = MakeTrigger()\n"
                    "    do TriggerOnChatText(chat, PlayerOf(0), \"-go\", true)\n"
                    "    do TriggerOnChatText(chat, PlayerOf(1), \"hello\", false)\n"
                    "    do TriggerAddAction(chat, @Said)\n"
                    "    do TriggerOnPlayerLeaves(gone, PlayerOf(1))\n"
                    "    do TriggerOnPlayerLeaves(gone, PlayerOf(2))\n"
                    "    do TriggerOnPlayerLeaves(gone, PlayerOf(3))\n"
                    "    do TriggerAddCondition(gone, ConditionOf(@OnlyBlue))\n"
                    "    do TriggerAddAction(gone, @Left)\n"
                    "end routine\n"));
    for (const int p : {1, 2}) game_->GetPlayer(p)->SetPlayingState(PlayingState::kPlaying);
    // One step passes with both players playing, so the change to kLeft below starts from a state
    // the runner has met.
    Step(1);
    const auto chat = [&](const int player, const char* text) {
        ScriptEventRecord event;
        event.kind = ScriptEventKind::kChatText;
        event.player = player;
        event.text = text;
        game_->Scripts().PostEvent(event);
    };
    // Player 1's chat is registered with false, so the text needs only to hold "hello" somewhere;
    // true, as for player 0, asks for the whole line.
    chat(1, "well hello there");
    chat(0, "-go now");  // not the whole line
    chat(0, "-go");
    chat(2, "hello");  // nobody waits for player 2's chat
    // Players 1 and 2 leave; 3 never played (a seat nobody took is no player that left).
    for (const int p : {1, 2, 3}) game_->GetPlayer(p)->SetPlayingState(PlayingState::kLeft);
    // Player 2's leave has a registration too, but OnlyBlue answers true for number 1 alone, so a
    // single "left" is written.
    Step(1);
    // The chat told first; the leaves at the next step's start come after; blue only by the condition.
    EXPECT_EQ(Text("log"), "1 said well hello there;0 said -go;1 left;");
    Step(2);
    EXPECT_EQ(Text("log"), "1 said well hello there;0 said -go;1 left;") << "a leave is told once";
}

// Sets apart RunTrigger, which skips the conditions, from an event, which has to pass them. Never
// answers false, so TriggerConditionsHold is false and Main switches the trigger off before its
// time comes.
TEST_F(MapScriptTest, OffTriggersWaitAndRunTriggerRunsOneAtOnce) {
    ASSERT_TRUE(Run(std::string(kLogRoutines) +
                    "trigger later = none\n"
                    "routine Later()\n"
                    "    do Note(\"later\")\n"
                    "end routine\n"
                    "routine Never() gives boolean\n"
                    "    answer false\n"
                    "end routine\n"
                    "routine Main()\n"
                    "    set later = MakeTrigger()\n"
                    "    do TriggerOnTimeElapsed(later, 0.05)\n"
                    "    do TriggerAddAction(later, @Later)\n"
                    "    do TriggerAddCondition(later, ConditionOf(@Never))\n"
                    "    do RunTrigger(later)\n"
                    "    do Note(\"main \" + IntegerText(WholeOf(RealOf(1) * 10.0)))\n"
                    "    when not TriggerConditionsHold(later) then\n"
                    "        do DisableTrigger(later)\n"
                    "    end when\n"
                    "end routine\n"));
    // "later" stands before "main 10" because RunTrigger has run the action by the time Main
    // reaches its next line.
    EXPECT_EQ(Text("log"), "later;main 10;") << "RunTrigger runs the actions whatever the conditions";
    Step(4);
    EXPECT_EQ(Text("log"), "later;main 10;") << "off, its time passed without it";
}

// Checks that endless actions are spread over the steps and not lost. Main registers one time of
// 0.0 before its loop and 30 in it, so 31 events are due in the first step, and each starts a
// thread of its own that adds 1 to started before it spins.
TEST_F(MapScriptTest, AnEndlessActionGoesOnAfterASecondAndTheStepAllowanceHoldsTheRest) {
    ASSERT_TRUE(Run(std::string(kLogRoutines) + "integer started = 0\n"
                                                "routine Spin()\n"
                                                "    set started = started + 1\n"
                                                "    repeat\n"
                                                "    end repeat\n"
                                                "end routine\n"
                                                "routine Main()\n"
                                                "    trigger spin = MakeTrigger()\n"
                                                "    integer n = 0\n"
                                                "    do TriggerOnTimeElapsed(spin, 0.0)\n"
                                                "    do TriggerAddAction(spin, @Spin)\n"
                                                "    repeat\n"
                                                "        leave when n == 30\n"
                                                "        do TriggerOnTimeElapsed(spin, 0.0)\n"
                                                "        set n = n + 1\n"
                                                "    end repeat\n"
                                                "end routine\n"));
    const auto perRun = ScriptContext::kStepsPerRun;
    // Whole runs that fit in a step's allowance. The counts below need a value from 8 to 15: two
    // steps must not ask for more than the 31 events (2 * 15 = 30), and four steps must get
    // through them (4 * 8 = 32). Keep to that when either constant changes.
    const auto perStep = static_cast<std::uint32_t>(map_script_names::kStepAllowance / perRun);
    Step(1);
    // Each run spends its whole budget; the step starts no more once its allowance is spent.
    EXPECT_EQ(Global("started"), perStep);
    Step(1);
    EXPECT_EQ(Global("started"), 2 * perStep) << "the events that waited are told in the next step";
    Step(2);
    EXPECT_EQ(Global("started"), 31u);
    const std::size_t threads = game_->Scripts().ThreadCount();
    EXPECT_EQ(threads, 31u) << "each goes on after a second";
    // These bring the count to 40 steps, a clock of 1000 ms. The value of started must stay at 31:
    // a thread that goes on does so inside its loop, below the line that counts, and a time once
    // told is not told again.
    Step(36);
    EXPECT_EQ(Global("started"), 31u);
    EXPECT_EQ(game_->Scripts().ThreadCount(), threads);
}

// Checks that natives given an empty or unfit handle let the script carry on, so that Main gets
// past each such call.
TEST_F(MapScriptTest, HandlesNameOneObjectOnceAndAWrongKindReadsAsNone) {
    ASSERT_TRUE(
        Run(std::string(kLogRoutines) +
            "boolean samePlayer = false\n"
            "boolean refusedAction = false\n"
            "boolean refusedCondition = false\n"
            "routine Gives() gives boolean\n"
            "    answer true\n"
            "end routine\n"
            "routine Plain()\n"
            "end routine\n"
            "routine Main()\n"
            "    trigger t = MakeTrigger()\n"
            "    set samePlayer = PlayerOf(3) == PlayerOf(3) and PlayerOf(3) != PlayerOf(4)\n"
            "    set refusedCondition = ConditionOf(@Plain) == none\n"
            "    do TriggerAddAction(t, @Gives)\n"
            "    do RunTrigger(t)\n"
            "    set refusedAction = true\n"
            "    do Note(IntegerText(PlayerNumber(none)) + \" \" + IntegerText(PlayerGold(PlayerOf(16))))\n"
            "    do KillUnit(none)\n"
            "    do StartTimer(none, 1.0, false)\n"
            "    do TriggerOnUnitDies(t, none)\n"
            "end routine\n"));
    // Needs both halves: two calls for player 3 give equal handles, and players 3 and 4 give
    // different ones.
    EXPECT_EQ(Global("samePlayer"), 1u);
    EXPECT_EQ(Global("refusedCondition"), 1u) << "a routine that gives nothing is no condition";
    EXPECT_EQ(Global("refusedAction"), 1u) << "a routine that gives a value is no action: nothing ran";
    // PlayerNumber answers -1 for none, and PlayerGold answers 0 for PlayerOf(16).
    EXPECT_EQ(Text("log"), "-1 0;");
    // The one registration tried in Main names no unit, and it leaves nothing behind.
    EXPECT_TRUE(game_->Scripts().Registrations().empty());
}

}  // namespace
}  // namespace tessera
