/*
 * Runs a computer player's script in slices limited by a step budget. Begin takes over a script
 * thread and runs it at once; Run then either starts runTimer for the next slice or marks the
 * thread finished, and the timer's event comes back through DeliverEvent. A loaded thread stays a
 * block of saved bytes until ReadyThread can rebuild it in the player's script context.
 * CallFunction runs a single routine to its end in that context, beside the thread's own slices.
 */
#include "ai/ai_thread.h"

#include "ai/ai_handles.h"
#include "ai/ai_player.h"
#include "ai/ai_saved_blob.h"
#include "ai/ai_work_clock.h"
#include "object/classes/class_binding.h"
#include "platform/objects/memory_stream.h"
#include "platform/objects/ref_object.h"
#include "script/script_context.h"
#include "script/script_names.h"
#include "script/script_thread.h"
#include "sim/units/core/unit.h"

namespace tessera {

TESSERA_BIND_CLASS(AIThread, "AItr")

namespace {

// Returned by reference so that the scope below can write the word as well as read it.
AIThread*& CurrentThreadWord() {
    static AIThread* current = nullptr;
    return current;
}

// The current-thread word for the length of a run; runs nest.
class CurrentThreadScope {
  public:
    // Keeping the previous value lets a CallFunction made during a Run hand the word back to the
    // outer thread.
    explicit CurrentThreadScope(AIThread* const thread) : saved_(CurrentThreadWord()) {
        CurrentThreadWord() = thread;
    }
    ~CurrentThreadScope() { CurrentThreadWord() = saved_; }
    CurrentThreadScope(const CurrentThreadScope&) = delete;
    CurrentThreadScope& operator=(const CurrentThreadScope&) = delete;

  private:
    AIThread* saved_;
};

}  // namespace

AIThread* CurrentAIThread() {
    return CurrentThreadWord();
}

AIScriptThreadSlot::AIScriptThreadSlot() = default;
AIScriptThreadSlot::~AIScriptThreadSlot() = default;

void AIScriptThreadSlot::Save(platform::objects::MemoryStream& stream) const {
    // A slot that was loaded but has not run since writes its bytes back unchanged, so saving
    // again loses nothing.
    if (thread == nullptr) {
        WriteSavedBlob(stream, savedForm);
        return;
    }
    platform::objects::MemoryStream saved;
    std::vector<std::uint8_t> bytes;
    if (thread->Save(saved)) bytes.assign(saved.Data(), saved.Data() + saved.Length());
    WriteSavedBlob(stream, bytes);
}

void AIScriptThreadSlot::Load(platform::objects::MemoryStream& stream) {
    std::vector<std::uint8_t> bytes;
    if (!ReadSavedBlob(stream, bytes)) return;
    thread.reset();
    // The thread cannot be rebuilt here, as that takes the player's script context; the bytes wait
    // for ReadyThread.
    savedForm.swap(bytes);
}

AIPlayer* AIThread::Owner() const {
    return ResolveAs<AIPlayer>(owner);
}

void AIThread::Begin(const std::int32_t threadSlot, AIPlayer& player, std::unique_ptr<ScriptThread> thread,
                     const std::uint32_t function) {
    slot = threadSlot;
    SetToLiveAgent(owner, &player);
    script.thread = std::move(thread);
    // Bytes left from an earlier load must not outlive the new thread, or they could be revived in
    // its place later.
    script.savedForm.clear();
    startFunction = function;
    sleepTime.SetValue(kRealZero);
    finished = 0;
    Run();
}

// The bytes are dropped after one attempt, whether or not a thread came of it; if none did, Run
// marks this one finished.
ScriptThread* AIThread::ReadyThread(AIPlayer& player) {
    if (script.thread == nullptr && !script.savedForm.empty() && player.script.context != nullptr) {
        platform::objects::MemoryStream in(script.savedForm.data(),
                                           static_cast<std::uint32_t>(script.savedForm.size()));
        script.thread = player.script.context->LoadThread(in);
        script.savedForm.clear();
    }
    return script.thread.get();
}

void AIThread::Run() {
    AIPlayer* const player = Owner();
    ScriptThread* const thread = player != nullptr && finished == 0 ? ReadyThread(*player) : nullptr;
    if (thread == nullptr) {
        finished = 1;
        return;
    }
    // The script may release this thread or its player while it runs, and both are still used
    // after the run, so references are held until the end.
    const platform::objects::RefPtr<Agent> hold(this);
    const platform::objects::RefPtr<Agent> holdPlayer(player);
    const CurrentThreadScope scope(this);
    const std::int32_t savedSlot = player->runningSlot;
    player->runningSlot = slot;
    ++runDepth_;
    // A startFunction of 0 stands for the script's main entry. Later slices pass through this same
    // call.
    const ScriptRunResult result = startFunction != 0 ? thread->RunRoutine(startFunction, kStepBudget)
                                                      : thread->RunRoutine(kScriptComputerEntry, kStepBudget);
    --runDepth_;
    switch (result.status) {
        case ScriptRunStatus::kOutOfSteps:
            // A script that used up its budget goes on after one second; a sleeping one waits for
            // its own sleepTime.
            runTimer.Start(1.0f, ai_names::kEventThreadRun, this, false, false);
            break;
        case ScriptRunStatus::kSleeping:
            runTimer.Start(sleepTime.Value(), ai_names::kEventThreadRun, this, false, false);
            break;
        default:
            finished = 1;
            break;
    }
    player->runningSlot = savedSlot;
}

std::int32_t AIThread::CallFunction(const std::uint32_t function, Unit* const unit) {
    AIPlayer* const player = Owner();
    if (player == nullptr || player->script.context == nullptr) return 0;
    const CurrentThreadScope scope(this);
    if (unit != nullptr) {
        SetToLiveAgent(player->callbackUnit, unit);
    } else {
        player->callbackUnit.Clear();
    }
    const ScriptRunResult result = player->script.context->CallRoutine(function, kStepBudget);
    player->callbackUnit.Clear();
    // A routine that sleeps or runs out of steps counts as answering 0; it is not resumed.
    return result.status == ScriptRunStatus::kFinished ? static_cast<std::int32_t>(result.result) : 0;
}

void AIThread::DeliverEvent(platform::objects::Event& event) {
    const AIWorkSpan work;
    if (event.code != ai_names::kEventThreadRun) return;
    const AIPlayer* const player = Owner();
    if (player != nullptr && player->pauseCount != 0) {
        // While the player is paused the event is put off second by second, and the script does
        // not advance.
        runTimer.Start(1.0f, ai_names::kEventThreadRun, this, false, false);
        return;
    }
    Run();
}

}  // namespace tessera
