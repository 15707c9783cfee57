#pragma once
// A thread runs routines of its context on a stack of its own. A run goes until the routine
// returns, a run-time error, the step budget's end or a native's request to sleep; after the last
// two the next Run goes on where it stopped. A thread that is not running can be saved and, with
// its context, loaded again to go on exactly where it was. A thread is never destroyed while it
// runs (a native of its own run must leave it to its owner).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "base/real.h"
#include "script/script_context.h"

namespace tessera {

namespace platform::objects {
class MemoryStream;
}

// One routine's place on a thread's stack.
struct ScriptThreadFrame {
    std::uint32_t routine = 0;
    std::uint32_t pc = 0;    // where the routine goes on
    std::uint32_t base = 0;  // its first parameter on the stack
};

class ScriptThread {
  public:
    static constexpr std::size_t kMaxCallDepth = 200;
    static constexpr std::size_t kMaxStackWords = 1u << 18;

    ~ScriptThread();
    ScriptThread(const ScriptThread&) = delete;
    ScriptThread& operator=(const ScriptThread&) = delete;

    ScriptContext& Context() const { return *context_; }
    // Nothing started, or the last run finished or failed.
    bool IsIdle() const { return frames_.empty(); }
    bool IsRunning() const { return running_; }

    // Sets the routine (by reference, or by name) up to run; it takes no arguments. False when the
    // thread is not idle or there is no such routine.
    bool Start(std::uint32_t routine);
    bool Start(std::string_view name);
    // Runs, or goes on with, what was started, for at most budget steps (fewer when the run is
    // nested in another whose budget is nearly spent).
    ScriptRunResult Run(std::int64_t budget = ScriptContext::kStepsPerRun);
    // A game thread's run: starts the routine when idle, then runs.
    ScriptRunResult RunRoutine(std::uint32_t routine, std::int64_t budget = ScriptContext::kStepsPerRun);
    ScriptRunResult RunRoutine(std::string_view name, std::int64_t budget = ScriptContext::kStepsPerRun);

    // From a native of this thread's run: the run ends after the native with kSleeping.
    void RequestSleep(Real time);

    bool Save(platform::objects::MemoryStream& stream) const;

  private:
    friend class ScriptContext;

    using Frame = ScriptThreadFrame;

    ScriptThread(std::shared_ptr<ScriptContext> context, bool synchronous);
    bool Load(platform::objects::MemoryStream& stream);
    // The loop of the virtual machine; remaining is kept current across native calls.
    ScriptRunResult Execute(std::int64_t& remaining);
    ScriptRunResult Fail(const char* message, std::uint32_t pc);
    // Room for a frame of the routine at base; false beyond kMaxStackWords.
    bool Reserve(std::uint32_t base, std::uint32_t routine);

    std::shared_ptr<ScriptContext> context_;
    std::vector<std::uint32_t> stack_;
    std::uint32_t stackTop_ = 0;  // current whenever another run or the collector may look
    std::vector<Frame> frames_;
    bool synchronous_ = false;
    bool running_ = false;
    bool sleepRequested_ = false;
    Real sleepTime_ = 0;
};

}  // namespace tessera
