#pragma once
// A context is one running copy of a program: its globals, arrays and texts. Threads are made from
// it and share them; each thread has its own stack (script_thread.h). A context lives while its
// owner or any of its threads holds it.
//
// Runs on one context may nest: a native that calls back into the script runs a second thread
// (or a temporary one for a synchronous call) while the first waits inside the native. A nested
// run spends its steps from the budget of the run around it, so a run and everything it calls
// never takes more than the outer run's budget, and nesting is limited to kMaxNestedRuns.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "script/script_text_pool.h"

namespace tessera {

namespace platform::objects {
class MemoryStream;
}

class ScriptProgram;
class ScriptThread;

enum class ScriptRunStatus : std::int32_t {
    kFinished = 0,    // the routine returned; the thread has nothing left to run
    kFailed = 1,      // a run-time error ended it (logged with its source line)
    kOutOfSteps = 2,  // the budget ran out; the next run goes on from where it stopped
    kSleeping = 3,    // a native asked it to sleep; the next run goes on after the call
};

struct ScriptRunResult {
    ScriptRunStatus status = ScriptRunStatus::kFinished;
    std::uint32_t result = 0;  // the routine's answer when finished, else 0
    float sleepTime = 0;       // what the native asked for, when sleeping
    std::int64_t stepsUsed = 0;
};

class ScriptContext : public std::enable_shared_from_this<ScriptContext> {
  public:
    static constexpr std::int64_t kStepsPerRun = 300000;
    static constexpr std::int32_t kMaxNestedRuns = 32;
    static constexpr std::size_t kMaxArrayWords = 4u << 20;

    // Sets the globals' first values (running the program's initialiser with a run's budget);
    // null when that fails.
    static std::shared_ptr<ScriptContext> Make(std::shared_ptr<const ScriptProgram> program);
    ~ScriptContext();
    ScriptContext(const ScriptContext&) = delete;
    ScriptContext& operator=(const ScriptContext&) = delete;

    const ScriptProgram& Program() const { return *program_; }
    std::unique_ptr<ScriptThread> MakeThread();

    // Runs the routine (by reference) to its end on a temporary thread, within the budget: the
    // answer, or 0 when it did not finish (a budget that runs out is logged). A routine cannot
    // sleep in such a call.
    ScriptRunResult CallRoutine(std::uint32_t routine, std::int64_t budget = kStepsPerRun);

    // The thread whose run is innermost now; null outside runs.
    ScriptThread* RunningThread() const { return running_; }
    // Data the host hangs on the context (the game's player object), for its natives.
    void SetHostData(void* data) { hostData_ = data; }
    void* HostData() const { return hostData_; }

    // --- values ---
    std::uint32_t Global(std::uint32_t index) const;
    void SetGlobal(std::uint32_t index, std::uint32_t word);
    ScriptTextPool& Texts() { return texts_; }
    const ScriptTextPool& Texts() const { return texts_; }
    // Makes a text, first collecting unreachable ones when enough were made.
    std::uint32_t MakeText(std::string_view text);
    std::uint32_t Concatenate(std::uint32_t left, std::uint32_t right);

    // Array elements: false for an index outside 0 to kMaxArrayLength - 1, or when storing past
    // the context's array memory.
    bool LoadElement(std::uint32_t global, std::int32_t index, std::uint32_t& word) const;
    bool StoreElement(std::uint32_t global, std::int32_t index, std::uint32_t word);

    // --- saving ---
    // Globals, arrays and texts; false while a run is under way. Threads save on their own.
    bool Save(platform::objects::MemoryStream& stream);
    // A context of the program as saved; null when the stream is damaged or was saved from
    // another program.
    static std::shared_ptr<ScriptContext> Load(std::shared_ptr<const ScriptProgram> program,
                                               platform::objects::MemoryStream& stream);
    std::unique_ptr<ScriptThread> LoadThread(platform::objects::MemoryStream& stream);

    // Collects the texts no global, array or thread holds.
    void CollectTexts();

  private:
    friend class ScriptThread;

    explicit ScriptContext(std::shared_ptr<const ScriptProgram> program);

    // Nested-run bookkeeping for ScriptThread::Run.
    struct RunFrame {
        ScriptThread* thread;
        std::int64_t* remaining;  // the run's steps left, kept current across native calls
    };

    std::shared_ptr<const ScriptProgram> program_;
    std::vector<std::uint32_t> globals_;
    std::vector<std::vector<std::uint32_t>> arrays_;  // by global index; empty for single values
    std::size_t arrayWords_ = 0;
    ScriptTextPool texts_;
    std::vector<ScriptThread*> threads_;
    std::vector<RunFrame> runs_;
    ScriptThread* running_ = nullptr;
    void* hostData_ = nullptr;
};

}  // namespace tessera
