// The map script's part of the game: a game saved while a registered thread sleeps goes on from
// the loaded part exactly as the running one does, and a part that does not fit the program or is
// cut short is refused with the state left as it was.
#include "game/game_scripts.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/objects/memory_stream.h"
#include "script/script_test_support.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

// Asks for a sleep of the seconds given as the first argument; this is what makes the test routine
// stop halfway with kSleeping.
void Nap(ScriptNativeCall& call) {
    call.Thread().RequestSleep(call.RealValue(0));
}

class GameScriptsTest : public ::testing::Test {
  protected:
    // Nap has to be declared before Compile is called, as the script text uses it.
    void SetUp() override {
        DeclareCoreNatives(engine_);
        engine_.DeclareNative(Nap, "Nap", "(real) -> nothing");
    }
    // Uses EXPECT because ASSERT cannot leave a function that returns a value; on an error the
    // caller gets null.
    std::shared_ptr<const ScriptProgram> Compile(const char* text) {
        const auto compiled = script_test::CompileText(engine_, text);
        EXPECT_NE(compiled.program, nullptr) << script_test::ErrorList(compiled.errors);
        return compiled.program;
    }
    // A game's scripts with one thread that counted to 2 and sleeps, a trigger and an event.
    void Fill(GameScripts& scripts, const std::shared_ptr<const ScriptProgram>& program) {
        scripts.SetScript(program, ScriptContext::Make(program));
        ScriptThreadRecord* const record = scripts.RegisterThread(scripts.Context()->MakeThread());
        ASSERT_NE(record, nullptr);
        record->event.kind = ScriptEventKind::kUnitDies;
        record->event.unit = {4, 2};
        // Runs up to the Nap, so counted is 2 and the multiplication is still to come.
        EXPECT_EQ(record->thread->RunRoutine("Count").status, ScriptRunStatus::kSleeping);
        // Set by hand, as no host step runs here. It differs from the 0 that RegisterThread gave,
        // so a lost wake time would show after loading.
        record->wakeTime = 1.5f;
        const std::uint32_t trigger = scripts.MakeTrigger();
        scripts.FindTrigger(trigger)->actions.push_back(1);
        ScriptEventRegistration registration;
        registration.trigger = trigger;
        registration.kind = ScriptEventKind::kChatText;
        registration.text = "-go";
        scripts.AddRegistration(registration);
        // Puts one entry in the handle table, which the loaded table's count is compared with.
        scripts.Handles().ObjectToScriptHandle(ScriptObject::Numbered(ScriptObjectKind::kTrigger, trigger));
        scripts.AdvanceClock(0.5f);
        ScriptEventRecord pending;
        pending.kind = ScriptEventKind::kPlayerLeaves;
        pending.player = 1;
        scripts.PostEvent(pending);
    }
    // Runs the sleeping thread on directly, without regard to its wake time. Global 0 is counted,
    // the script's one global: 2 * 10 gives 20. A routine started afresh would stop at Nap again
    // and not finish.
    static std::int32_t CountAfterWaking(GameScripts& scripts) {
        ScriptThreadRecord* const record = scripts.FindThread(scripts.ThreadIds().at(0));
        EXPECT_EQ(record->thread->Run().status, ScriptRunStatus::kFinished);
        return static_cast<std::int32_t>(scripts.Context()->Global(0));
    }

    ScriptEngine engine_;
    const char* const kText =
        "integer counted = 0\n"
        "routine Count()\n"
        "    set counted = counted + 1\n"
        "    set counted = counted + 1\n"
        "    do Nap(1.0)\n"
        "    set counted = counted * 10\n"
        "end routine\n";
};

TEST_F(GameScriptsTest, ASavedThreadGoesOnAsTheRunningOne) {
    const auto program = Compile(kText);
    ASSERT_NE(program, nullptr);
    GameScripts running;
    Fill(running, program);
    MemoryStream saved;
    ASSERT_TRUE(running.Save(saved));

    GameScripts loaded;
    // Compiled a second time, so the saved context has to fit an equal program and not just the
    // same object.
    loaded.SetProgramForLoad(Compile(kText));
    ASSERT_TRUE(loaded.Load(saved));
    // Load must use up exactly the bytes that Save wrote, or whatever followed in the stream would
    // be read from the wrong place.
    EXPECT_TRUE(saved.AtEnd());
    EXPECT_FLOAT_EQ(loaded.Clock(), 0.5f);
    ASSERT_EQ(loaded.ThreadCount(), 1u);
    const ScriptThreadRecord* const record = loaded.FindThread(loaded.ThreadIds()[0]);
    EXPECT_FLOAT_EQ(record->wakeTime, 1.5f);
    EXPECT_EQ(record->event.unit, (ObjectHandle{4, 2}));
    ASSERT_EQ(loaded.Registrations().size(), 1u);
    EXPECT_EQ(loaded.Registrations()[0].text, "-go");
    EXPECT_TRUE(loaded.HasPendingEvents());
    EXPECT_EQ(loaded.TakeEvent().player, 1);
    EXPECT_EQ(loaded.Handles().Count(), 1u);
    EXPECT_EQ(CountAfterWaking(loaded), 20);
    // The second check also shows that the two games share no globals: in a shared context this
    // run would turn 20 into 200.
    EXPECT_EQ(CountAfterWaking(running), 20);
    // The ids go on where the saved game stopped.
    EXPECT_EQ(loaded.MakeTrigger(), 2u);
}

TEST_F(GameScriptsTest, APartOfAnotherProgramOrCutShortIsRefusedAndTheStateStays) {
    const auto program = Compile(kText);
    GameScripts running;
    Fill(running, program);
    MemoryStream saved;
    ASSERT_TRUE(running.Save(saved));

    GameScripts other;
    // Has the same global and routine name but another body, so matching names are not enough for
    // the load to pass.
    const auto otherProgram = Compile("integer counted = 0\nroutine Count()\nend routine\n");
    other.SetProgramForLoad(otherProgram);
    // Each load reads from its own copy, because reading moves through a stream and a refusal
    // marks it failed.
    MemoryStream copy(saved.Data(), saved.Length());
    EXPECT_FALSE(other.Load(copy));
    EXPECT_FALSE(other.HasScript());
    EXPECT_EQ(other.Program(), otherProgram) << "the state is left as it was";

    // Every cut of the part fails to read.
    for (std::uint32_t length = 0; length < saved.Length(); ++length) {
        GameScripts cut;
        cut.SetProgramForLoad(program);
        MemoryStream part(saved.Data(), length);
        ASSERT_FALSE(cut.Load(part)) << length;
        EXPECT_EQ(cut.ThreadCount(), 0u);
    }
    GameScripts withoutProgram;
    MemoryStream again(saved.Data(), saved.Length());
    EXPECT_FALSE(withoutProgram.Load(again)) << "a saved script needs its program";
}

TEST_F(GameScriptsTest, AGameWithoutAScriptSavesAndLoadsNone) {
    GameScripts none;
    MemoryStream saved;
    ASSERT_TRUE(none.Save(saved));
    GameScripts loaded;
    // A program is given on purpose: the load must succeed and still drop it, since the saved game
    // had no script.
    loaded.SetProgramForLoad(Compile(kText));
    ASSERT_TRUE(loaded.Load(saved));
    EXPECT_FALSE(loaded.HasScript());
    EXPECT_EQ(loaded.Program(), nullptr);
}

TEST_F(GameScriptsTest, TimerWindowsFollowThePlayersTheyAreShownTo) {
    GameScripts scripts;
    const ObjectHandle timer{3, 1};
    EXPECT_TRUE(scripts.ShowTimerWindow(timer, "Wave", 0, true));
    EXPECT_TRUE(scripts.ShowTimerWindow(timer, "Next wave", 2, true));
    ASSERT_EQ(scripts.TimerWindows().size(), 1u);
    // Players 0 and 2 give bits 1 and 4, one window with mask 5 rather than two windows.
    EXPECT_EQ(scripts.TimerWindows()[0].shownTo, 0b101);
    EXPECT_EQ(scripts.TimerWindows()[0].title, "Next wave");
    // Leaves the bit of player 2, so the window stays; the next call clears it and the window
    // goes.
    EXPECT_TRUE(scripts.ShowTimerWindow(timer, "", 0, false));
    EXPECT_TRUE(scripts.ShowTimerWindow(timer, "", 2, false));
    EXPECT_TRUE(scripts.TimerWindows().empty()) << "shown to nobody, the window goes";
    EXPECT_FALSE(scripts.ShowTimerWindow(kNoHandle, "x", 0, true));
    // 16 is the first number past the mask's last player, 15.
    EXPECT_FALSE(scripts.ShowTimerWindow(timer, "x", 16, true));
}

}  // namespace
}  // namespace tessera
