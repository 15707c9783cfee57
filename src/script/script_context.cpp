/*
 * Holds the changing state of one running program: a word for each global, the elements of array
 * globals and the store of texts, shared by the threads made from it. A context comes either from
 * Make, which runs the initialiser routine to set the globals, or from Load, which takes their
 * values from a stream instead. Texts are collected by marking from globals, arrays and thread
 * stacks, so a text id held elsewhere does not keep its text alive. Save writes values first and
 * texts second, and Load reads them in that order.
 */
#include "script/script_context.h"

#include "platform/objects/memory_stream.h"
#include "platform/objects/state_transfer.h"
#include "platform/support/debug_log.h"
#include "script/script_program.h"
#include "script/script_thread.h"

namespace tessera {
namespace {

using platform::support::DebugLog;
using platform::support::LogLevel;

// Raise this whenever TransferValues changes what it writes or in what order; a stream with
// another number is refused.
constexpr std::uint32_t kContextVersion = 1;

}  // namespace

// The later initialisers read program_ because the parameter has already been moved from.
ScriptContext::ScriptContext(std::shared_ptr<const ScriptProgram> program)
    : program_(std::move(program)),
      globals_(program_->globals.size(), 0),
      arrays_(program_->globals.size()),
      texts_(program_->texts) {}

ScriptContext::~ScriptContext() = default;

std::shared_ptr<ScriptContext> ScriptContext::Make(std::shared_ptr<const ScriptProgram> program) {
    if (!program) return nullptr;
    std::shared_ptr<ScriptContext> context(new ScriptContext(std::move(program)));
    ScriptThread initialiser(context, true);
    if (!initialiser.Start(ScriptProgram::kInitialiserRoutine)) return nullptr;
    // An initialiser that fails or uses up its steps yields no context at all, so callers never
    // see half-set globals.
    const ScriptRunResult result = initialiser.Run(kStepsPerRun);
    if (result.status != ScriptRunStatus::kFinished) {
        DebugLog(LogLevel::kWarning, "script: the globals' first values could not be set (status %d)",
                 static_cast<int>(result.status));
        return nullptr;
    }
    return context;
}

std::unique_ptr<ScriptThread> ScriptContext::MakeThread() {
    return std::unique_ptr<ScriptThread>(new ScriptThread(shared_from_this(), false));
}

// The initialiser is refused here, since running it again would overwrite the globals' current
// values. An unfinished run keeps its status but has its result forced to 0.
ScriptRunResult ScriptContext::CallRoutine(const std::uint32_t routine, const std::int64_t budget) {
    ScriptThread thread(shared_from_this(), true);
    if (routine == ScriptProgram::kInitialiserRoutine || !thread.Start(routine)) {
        DebugLog(LogLevel::kWarning, "script: routine reference %u cannot be called", routine);
        return {ScriptRunStatus::kFailed};
    }
    ScriptRunResult result = thread.Run(budget);
    if (result.status == ScriptRunStatus::kOutOfSteps) {
        DebugLog(LogLevel::kWarning, "script: %s ran out of steps; its answer is 0",
                 program_->routines[routine].name.c_str());
    }
    if (result.status != ScriptRunStatus::kFinished) result.result = 0;
    return result;
}

std::uint32_t ScriptContext::Global(const std::uint32_t index) const {
    return index < globals_.size() ? globals_[index] : 0;
}

void ScriptContext::SetGlobal(const std::uint32_t index, const std::uint32_t word) {
    if (index < globals_.size()) globals_[index] = word;
}

std::uint32_t ScriptContext::MakeText(const std::string_view text) {
    // Collecting must come before making: the new id is not yet in a global or on a stack, so a
    // sweep afterwards would drop its text.
    if (texts_.WantsCollection()) CollectTexts();
    return texts_.Make(text);
}

std::uint32_t ScriptContext::Concatenate(const std::uint32_t left, const std::uint32_t right) {
    // Both operands should still be on a thread's stack or in a text global here, because this
    // collection can run before they are read.
    if (texts_.WantsCollection()) CollectTexts();
    return texts_.Concatenate(left, right);
}

bool ScriptContext::LoadElement(const std::uint32_t global, const std::int32_t index,
                                std::uint32_t& word) const {
    if (index < 0 || static_cast<std::uint32_t>(index) >= ScriptProgram::kMaxArrayLength) return false;
    const std::vector<std::uint32_t>& array = arrays_[global];
    // An element within the length limit that was never written reads as 0; only an index outside
    // the limit fails, leaving word untouched.
    word = static_cast<std::size_t>(index) < array.size() ? array[static_cast<std::size_t>(index)] : 0;
    return true;
}

bool ScriptContext::StoreElement(const std::uint32_t global, const std::int32_t index,
                                 const std::uint32_t word) {
    if (index < 0 || static_cast<std::uint32_t>(index) >= ScriptProgram::kMaxArrayLength) return false;
    std::vector<std::uint32_t>& array = arrays_[global];
    const auto at = static_cast<std::size_t>(index);
    if (at >= array.size()) {
        // Arrays grow to their highest element written, within the context's array memory.
        const std::size_t grown =
            std::min<std::size_t>(std::max(at + 1, array.size() * 2), ScriptProgram::kMaxArrayLength);
        // Checked before anything changes, so a refused store leaves the array and the running
        // total as they were.
        if (arrayWords_ + (grown - array.size()) > kMaxArrayWords) return false;
        arrayWords_ += grown - array.size();
        array.resize(grown, 0);
    }
    array[at] = word;
    return true;
}

// Relies on threads_ listing every thread whose stack holds texts.
void ScriptContext::CollectTexts() {
    texts_.BeginMarking();
    const ScriptProgram& program = *program_;
    for (std::size_t index = 0; index < program.globals.size(); ++index) {
        if (program.globals[index].type != kScriptText) continue;
        texts_.Mark(globals_[index]);
        for (const std::uint32_t word : arrays_[index]) texts_.Mark(word);
    }
    // Stack words carry no types: any word that is a live id keeps its text.
    for (const ScriptThread* thread : threads_) {
        // Words at or above stackTop_ are left over from earlier use and must not keep texts
        // alive.
        for (std::uint32_t index = 0; index < thread->stackTop_; ++index) texts_.Mark(thread->stack_[index]);
    }
    texts_.Sweep();
}

namespace {

// The saved form of a context's values: the program's fingerprint, every global's word and each
// array's elements; its texts follow in their own form.
struct SavedValues {
    std::uint32_t fingerprint = 0;
    std::vector<std::uint32_t> globals;
    std::vector<std::vector<std::uint32_t>> arrays;
};

// One template serves both directions, so the written and read layouts cannot drift apart. When
// loading, each local such as version or count is overwritten from the stream and then checked.
template <class Io, class Saved>
void TransferValues(Io& io, Saved& saved, const ScriptProgram& program) {
    std::uint32_t version = kContextVersion;
    io.U32(version);
    io.Require(version == kContextVersion);
    io.U32(saved.fingerprint);
    // The loop below takes types and array flags from the program, so values saved under a
    // different one would be misread.
    io.Require(saved.fingerprint == program.fingerprint);
    auto count = static_cast<std::uint32_t>(saved.globals.size());
    io.Count(count, static_cast<std::uint32_t>(program.globals.size()), 4);
    io.Require(count == program.globals.size());
    // The vectors are sized only after count has been checked, and before the loop indexes them.
    if constexpr (Io::kLoading) {
        saved.globals.assign(count, 0);
        saved.arrays.assign(count, {});
    }
    for (std::uint32_t index = 0; index < count && !io.Failed(); ++index) {
        io.U32(saved.globals[index]);
        if (!program.globals[index].isArray) continue;
        auto length = static_cast<std::uint32_t>(saved.arrays[index].size());
        io.Count(length, ScriptProgram::kMaxArrayLength, 4);
        if constexpr (Io::kLoading) saved.arrays[index].assign(length, 0);
        for (auto& word : saved.arrays[index]) io.U32(word);
    }
}

}  // namespace

bool ScriptContext::Save(platform::objects::MemoryStream& stream) {
    // Refused while runs_ has entries. Otherwise collection comes first, so that unreachable texts
    // are not written.
    if (!runs_.empty()) return false;
    CollectTexts();
    const SavedValues saved{program_->fingerprint, globals_, arrays_};
    platform::objects::BasicStateWriter writer(stream);
    TransferValues(writer, saved, *program_);
    texts_.Save(stream);
    return true;
}

std::shared_ptr<ScriptContext> ScriptContext::Load(std::shared_ptr<const ScriptProgram> program,
                                                   platform::objects::MemoryStream& stream) {
    if (!program) return nullptr;
    SavedValues saved;
    platform::objects::BasicStateReader reader(stream);
    TransferValues(reader, saved, *program);
    if (reader.Failed()) return nullptr;
    // Each array has passed its own length limit, but together they can still exceed the context's
    // limit. The total also becomes arrayWords_, which StoreElement counts on when arrays grow.
    std::size_t arrayWords = 0;
    for (const std::vector<std::uint32_t>& array : saved.arrays) arrayWords += array.size();
    if (arrayWords > kMaxArrayWords) return nullptr;
    std::shared_ptr<ScriptContext> context(new ScriptContext(std::move(program)));
    context->globals_ = std::move(saved.globals);
    context->arrays_ = std::move(saved.arrays);
    context->arrayWords_ = arrayWords;
    if (!context->texts_.Load(stream)) return nullptr;
    return context;
}

// A thread that fails to load is destroyed here and never handed out.
std::unique_ptr<ScriptThread> ScriptContext::LoadThread(platform::objects::MemoryStream& stream) {
    std::unique_ptr<ScriptThread> thread(new ScriptThread(shared_from_this(), false));
    if (!thread->Load(stream)) return nullptr;
    return thread;
}

}  // namespace tessera
