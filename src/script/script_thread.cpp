/*
 * Runs script routines on a word stack that the thread keeps between runs. Start lays down the
 * first frame, Run counts steps and tracks nesting in the context, and Execute interprets
 * instructions until the routine returns, sleeps, fails or runs out of steps. Sleeping and running
 * out of steps keep the frames and the stack, so the next Run goes on from there; finishing and
 * failing drop them. Native functions are called from inside Execute, and runs they start are
 * charged to the outer one. Load checks each saved frame against the program before taking it.
 */
#include "script/script_thread.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/objects/memory_stream.h"
#include "platform/objects/state_transfer.h"
#include "platform/support/debug_log.h"
#include "script/script_native_call.h"
#include "script/script_opcodes.h"
#include "script/script_program.h"

namespace tessera {
namespace {

using platform::support::DebugLog;
using platform::support::LogLevel;

constexpr std::uint32_t kThreadVersion = 1;

inline Real AsReal(const std::uint32_t word) {
    Real value;
    std::memcpy(&value, &word, sizeof(value));
    return value;
}
inline std::uint32_t AsWord(const Real value) {
    std::uint32_t word;
    std::memcpy(&word, &value, sizeof(word));
    return word;
}
// The one quotient beyond 32 bits wraps, as the other integer operations do (and its remainder is
// 0); the divisor is not 0.
inline std::uint32_t Quotient(const std::int32_t a, const std::int32_t b) {
    return static_cast<std::uint32_t>(a == std::numeric_limits<std::int32_t>::min() && b == -1 ? a : a / b);
}
// The result has the dividend's sign: -7 by 2 gives -1, with quotient -3. The lowest integer % -1
// is undefined in C++, hence the separate case.
inline std::uint32_t Remainder(const std::int32_t a, const std::int32_t b) {
    return static_cast<std::uint32_t>(b == -1 ? 0 : a % b);
}

inline std::int32_t AsInt(const std::uint32_t word) {
    return static_cast<std::int32_t>(word);
}

}  // namespace

ScriptThread::ScriptThread(std::shared_ptr<ScriptContext> context, const bool synchronous)
    : context_(std::move(context)), synchronous_(synchronous) {
    // The context keeps a bare pointer, which the destructor must take out again; context_ shares
    // ownership, so the context is still there at that point.
    context_->threads_.push_back(this);
}

ScriptThread::~ScriptThread() {
    std::vector<ScriptThread*>& threads = context_->threads_;
    threads.erase(std::remove(threads.begin(), threads.end(), this), threads.end());
}

// Prepares the first frame without running an instruction. The routine must take no parameters, as
// no caller has pushed arguments.
bool ScriptThread::Start(const std::uint32_t routine) {
    const ScriptProgram& program = context_->Program();
    if (running_ || !frames_.empty()) return false;
    if (routine == ScriptProgram::kInitialiserRoutine && !synchronous_) return false;
    if (routine >= program.routines.size() || !program.routines[routine].parameters.empty()) return false;
    if (!Reserve(0, routine)) return false;
    const ScriptRoutine& info = program.routines[routine];
    // stack_ keeps words from earlier runs, so the locals are cleared here.
    std::fill(stack_.begin(), stack_.begin() + info.localCount, 0u);
    frames_.push_back({routine, info.codeStart, 0});
    stackTop_ = info.localCount;
    return true;
}

bool ScriptThread::Start(const std::string_view name) {
    const std::int32_t routine = context_->Program().FindRoutine(name);
    return routine > 0 && Start(static_cast<std::uint32_t>(routine));
}

// The routine is used only when the thread is idle. A thread that slept or ran out of steps goes
// on with the frames it has, whatever routine is passed.
ScriptRunResult ScriptThread::RunRoutine(const std::uint32_t routine, const std::int64_t budget) {
    if (IsIdle() && !running_ && !Start(routine)) {
        DebugLog(LogLevel::kWarning, "script: routine %u cannot start a thread", routine);
        return {ScriptRunStatus::kFailed};
    }
    return Run(budget);
}

ScriptRunResult ScriptThread::RunRoutine(const std::string_view name, const std::int64_t budget) {
    const std::int32_t routine = context_->Program().FindRoutine(name);
    if (routine <= 0) {
        DebugLog(LogLevel::kWarning, "script: no routine %.*s to run", static_cast<int>(name.size()),
                 name.data());
        return {ScriptRunStatus::kFailed};
    }
    return RunRoutine(static_cast<std::uint32_t>(routine), budget);
}

// Only leaves a note: Execute looks at it once the native function has returned. A second request
// in the same call replaces the time of the first.
void ScriptThread::RequestSleep(const Real time) {
    if (!running_) return;
    sleepRequested_ = true;
    sleepTime_ = time;
}

// Execute pushes words without a bounds test and relies on the room made here. Growing may move
// stack_, so pointers into it must be taken again.
bool ScriptThread::Reserve(const std::uint32_t base, const std::uint32_t routine) {
    const ScriptRoutine& info = context_->Program().routines[routine];
    // A base of 10 with 4 locals and 6 operands needs 21 words.
    const std::size_t needed = std::size_t{base} + info.localCount + info.maxOperands + 1;
    if (needed > kMaxStackWords) return false;
    // Doubling keeps repeated growth cheap: 100 words that must hold 120 become 200. needed wins
    // while the vector is empty.
    if (stack_.size() < needed) stack_.resize(std::max(needed, std::min(stack_.size() * 2, kMaxStackWords)));
    return true;
}

ScriptRunResult ScriptThread::Run(const std::int64_t budget) {
    ScriptContext& context = *context_;
    if (running_) {
        DebugLog(LogLevel::kWarning, "script: a thread was asked to run inside its own run");
        return {ScriptRunStatus::kFailed};
    }
    if (frames_.empty()) return {ScriptRunStatus::kFinished};
    if (context.runs_.size() >= static_cast<std::size_t>(ScriptContext::kMaxNestedRuns)) {
        DebugLog(LogLevel::kWarning, "script: runs nested too deep");
        return {ScriptRunStatus::kFailed};
    }
    std::int64_t allowed = budget;
    // A nested run may spend no more than its outer run has left: a budget of 1000 inside a run
    // with 300 left becomes 300.
    if (!context.runs_.empty()) allowed = std::min(allowed, *context.runs_.back().remaining);
    if (allowed <= 0) return {ScriptRunStatus::kOutOfSteps};

    std::int64_t remaining = allowed;
    ScriptThread* const outerThread = context.running_;
    // The entry points at a local variable, so it must be popped before this method returns.
    context.runs_.push_back({this, &remaining});
    context.running_ = this;
    running_ = true;
    sleepRequested_ = false;
    ScriptRunResult result = Execute(remaining);
    running_ = false;
    context.running_ = outerThread;
    context.runs_.pop_back();
    result.stepsUsed = allowed - remaining;
    // The outer run pays for the nested one: with 300 left and 120 used inside, it goes on with
    // 180. Execute reads the new value after the native call.
    if (!context.runs_.empty()) *context.runs_.back().remaining -= result.stepsUsed;
    return result;
}

// Drops every frame, so a failed thread cannot be resumed, only started afresh. pc selects the
// routine and line that are logged.
ScriptRunResult ScriptThread::Fail(const char* const message, const std::uint32_t pc) {
    const ScriptProgram& program = context_->Program();
    const std::int32_t routine = program.RoutineAt(pc);
    const char* source = "?";
    if (routine >= 0) {
        const auto sourceIndex =
            static_cast<std::size_t>(program.routines[static_cast<std::size_t>(routine)].sourceIndex);
        if (sourceIndex < program.sourceNames.size()) source = program.sourceNames[sourceIndex].c_str();
    }
    DebugLog(LogLevel::kWarning, "script: %s line %d: %s", source, program.LineAt(pc), message);
    frames_.clear();
    stackTop_ = 0;
    return {ScriptRunStatus::kFailed};
}

// The loop dispatches through a table of labels (one indirect jump per instruction); every label
// of the table is an instruction of ScriptOp, in its order.
ScriptRunResult ScriptThread::Execute(std::int64_t& remaining) {
    ScriptContext& context = *context_;
    const ScriptProgram& program = context.Program();
    const std::uint32_t* const code = program.code.data();
    std::uint32_t* const globals = context.globals_.data();
    // stack, base and sp are raw pointers into stack_ and go stale when it grows; Call takes them
    // again after Reserve.
    std::uint32_t* stack = stack_.data();
    std::uint32_t* base = stack + frames_.back().base;
    std::uint32_t* sp = stack + stackTop_;
    std::uint32_t pc = frames_.back().pc;
    // at stays on the opcode of the current instruction while pc moves over its operands; errors
    // and labels shared by two instructions use it.
    std::uint32_t at = pc;
    std::int64_t steps = remaining;

    // Keeps the thread's record current for the collector, nested runs and the next run.
    const auto sync = [&] {
        frames_.back().pc = pc;
        stackTop_ = static_cast<std::uint32_t>(sp - stack);
        remaining = steps;
    };
    const auto fail = [&](const char* message) {
        // The frame is not brought up to date here, because Fail discards it.
        remaining = steps;
        return Fail(message, at);
    };

    static const void* const kLabels[] = {
        &&PushWord,
        &&LoadLocal,
        &&StoreLocal,
        &&LoadGlobal,
        &&StoreGlobal,
        &&LoadElement,
        &&StoreElement,
        &&Pop,
        &&AddInteger,
        &&SubtractInteger,
        &&MultiplyInteger,
        &&DivideInteger,
        &&ModuloInteger,
        &&NegateInteger,
        &&AddReal,
        &&SubtractReal,
        &&MultiplyReal,
        &&DivideReal,
        &&NegateReal,
        &&IntegerToReal,
        &&IntegerToRealBelow,
        &&ConcatText,
        &&EqualWord,
        &&NotEqualWord,
        &&LessInteger,
        &&LessEqualInteger,
        &&GreaterInteger,
        &&GreaterEqualInteger,
        &&EqualReal,
        &&NotEqualReal,
        &&LessReal,
        &&LessEqualReal,
        &&GreaterReal,
        &&GreaterEqualReal,
        &&EqualText,
        &&NotEqualText,
        &&Not,
        &&Jump,
        &&JumpIfFalse,
        &&JumpIfTrue,
        &&JumpIfFalseElsePop,
        &&JumpIfTrueElsePop,
        &&Call,
        &&CallNative,
        &&Return,
        &&ReturnValue,
        &&AddIntegerConstant,
        &&SubtractIntegerConstant,
        &&MultiplyIntegerConstant,
        &&DivideIntegerConstant,
        &&ModuloIntegerConstant,
        &&EqualWordConstant,
        &&NotEqualWordConstant,
        &&LessIntegerConstant,
        &&LessEqualIntegerConstant,
        &&GreaterIntegerConstant,
        &&GreaterEqualIntegerConstant,
        &&AddLocalConstant,
        &&LoadTwoLocals,
        &&JumpIfEqual,
        &&JumpIfNotEqual,
        &&JumpIfLess,
        &&JumpIfLessEqual,
        &&JumpIfGreater,
        &&JumpIfGreaterEqual,
        &&JumpIfEqualConstant,
        &&JumpIfNotEqualConstant,
        &&JumpIfLessConstant,
        &&JumpIfLessEqualConstant,
        &&JumpIfGreaterConstant,
        &&JumpIfGreaterEqualConstant,
    };
    // Checks the number of labels only; their order has to be kept by hand.
    static_assert(sizeof(kLabels) / sizeof(kLabels[0]) == static_cast<std::size_t>(ScriptOp::kCount));

// The step is counted before the fetch, so at OutOfSteps pc still names an instruction that has
// not run. With a budget of 1, steps falls to 0 and one instruction runs; the next count gives -1
// and stops.
#define SCRIPT_NEXT()                     \
    do {                                  \
        if (--steps < 0) goto OutOfSteps; \
        at = pc;                          \
        goto* kLabels[code[pc++]];        \
    } while (false)
#define SCRIPT_BINARY(expression) \
    do {                          \
        sp[-2] = (expression);    \
        --sp;                     \
        SCRIPT_NEXT();            \
    } while (false)
// Offsets count from the word after the operand: an operand at 20 holding 5 leads to 26, or to 21
// when the jump is not taken. Backward jumps use unsigned wrap: 0xFFFFFFF6 at 20 leads to 11.
#define SCRIPT_JUMP_IF(condition)             \
    do {                                      \
        pc += (condition) ? 1 + code[pc] : 1; \
        SCRIPT_NEXT();                        \
    } while (false)
#define SCRIPT_JUMP_IF_PAIR(comparison)                                  \
    do {                                                                 \
        sp -= 2;                                                         \
        pc += (AsInt(sp[0]) comparison AsInt(sp[1])) ? 1 + code[pc] : 1; \
        SCRIPT_NEXT();                                                   \
    } while (false)
// The constant comes first and the offset second, counted from after both: with the constant at 20
// and 5 at 21, a taken jump goes to 27.
#define SCRIPT_JUMP_IF_CONSTANT(comparison)                                     \
    do {                                                                        \
        --sp;                                                                   \
        pc += (AsInt(sp[0]) comparison AsInt(code[pc])) ? 2 + code[pc + 1] : 2; \
        SCRIPT_NEXT();                                                          \
    } while (false)

    SCRIPT_NEXT();

PushWord:
    *sp++ = code[pc++];
    SCRIPT_NEXT();
LoadLocal:
    *sp++ = base[code[pc++]];
    SCRIPT_NEXT();
StoreLocal:
    base[code[pc++]] = *--sp;
    SCRIPT_NEXT();
LoadGlobal:
    *sp++ = globals[code[pc++]];
    SCRIPT_NEXT();
StoreGlobal:
    globals[code[pc++]] = *--sp;
    SCRIPT_NEXT();
LoadElement : {
    std::uint32_t word = 0;
    if (!context.LoadElement(code[pc++], AsInt(sp[-1]), word)) return fail("array index out of range");
    sp[-1] = word;
    SCRIPT_NEXT();
}
StoreElement : {
    const std::uint32_t value = *--sp;
    const std::int32_t index = AsInt(*--sp);
    if (!context.StoreElement(code[pc++], index, value)) {
        // StoreElement reports both causes with the same false, so the index is tested again to
        // choose the message.
        return fail(index < 0 || static_cast<std::uint32_t>(index) >= ScriptProgram::kMaxArrayLength
                        ? "array index out of range"
                        : "array memory exhausted");
    }
    SCRIPT_NEXT();
}
Pop:
    --sp;
    SCRIPT_NEXT();
AddInteger:
    // The words are unsigned, so sums, differences and products wrap: 0x7FFFFFFF + 1 gives
    // 0x80000000, where signed overflow would be undefined.
    SCRIPT_BINARY(sp[-2] + sp[-1]);
SubtractInteger:
    SCRIPT_BINARY(sp[-2] - sp[-1]);
MultiplyInteger:
    SCRIPT_BINARY(sp[-2] * sp[-1]);
// Each division has its own label: sharing one and telling them apart by the instruction took a
// quarter of an arithmetic loop's time.
#define SCRIPT_DIVISION(operation)                         \
    do {                                                   \
        const std::int32_t divisor = AsInt(sp[-1]);        \
        if (divisor == 0) return fail("division by zero"); \
        SCRIPT_BINARY(operation(AsInt(sp[-2]), divisor));  \
    } while (false)
// The compiler fuses no literal 0, but the check costs nothing beside the division.
#define SCRIPT_DIVISION_CONSTANT(operation)                \
    do {                                                   \
        const std::int32_t divisor = AsInt(code[pc++]);    \
        if (divisor == 0) return fail("division by zero"); \
        sp[-1] = operation(AsInt(sp[-1]), divisor);        \
        SCRIPT_NEXT();                                     \
    } while (false)
DivideInteger:
    SCRIPT_DIVISION(Quotient);
ModuloInteger:
    SCRIPT_DIVISION(Remainder);
DivideIntegerConstant:
    SCRIPT_DIVISION_CONSTANT(Quotient);
ModuloIntegerConstant:
    SCRIPT_DIVISION_CONSTANT(Remainder);
NegateInteger:
    sp[-1] = 0u - sp[-1];
    SCRIPT_NEXT();
AddReal:
    SCRIPT_BINARY(AsWord(AsReal(sp[-2]) + AsReal(sp[-1])));
SubtractReal:
    SCRIPT_BINARY(AsWord(AsReal(sp[-2]) - AsReal(sp[-1])));
MultiplyReal:
    SCRIPT_BINARY(AsWord(AsReal(sp[-2]) * AsReal(sp[-1])));
DivideReal:
    SCRIPT_BINARY(AsWord(AsReal(sp[-2]) / AsReal(sp[-1])));
NegateReal:
    sp[-1] ^= 0x80000000u;
    SCRIPT_NEXT();
IntegerToReal:
    sp[-1] = AsWord(static_cast<Real>(AsInt(sp[-1])));
    SCRIPT_NEXT();
IntegerToRealBelow:
    sp[-2] = AsWord(static_cast<Real>(AsInt(sp[-2])));
    SCRIPT_NEXT();
ConcatText : {
    // The operands must lie below a current stackTop_ while the context makes the new text; a
    // collection that scanned up to an old top could miss them.
    sync();
    const std::uint32_t joined = context.Concatenate(sp[-2], sp[-1]);
    if (joined == ScriptTextPool::kInvalid) return Fail("text too long", at);
    SCRIPT_BINARY(joined);
}
EqualWord:
    SCRIPT_BINARY(sp[-2] == sp[-1]);
NotEqualWord:
    SCRIPT_BINARY(sp[-2] != sp[-1]);
LessInteger:
    SCRIPT_BINARY(AsInt(sp[-2]) < AsInt(sp[-1]));
LessEqualInteger:
    SCRIPT_BINARY(AsInt(sp[-2]) <= AsInt(sp[-1]));
GreaterInteger:
    SCRIPT_BINARY(AsInt(sp[-2]) > AsInt(sp[-1]));
GreaterEqualInteger:
    SCRIPT_BINARY(AsInt(sp[-2]) >= AsInt(sp[-1]));
EqualReal:
    // Compared as numbers, not as bits, so 0 and -0 are equal and a NaN differs from itself.
    SCRIPT_BINARY(AsReal(sp[-2]) == AsReal(sp[-1]));
NotEqualReal:
    SCRIPT_BINARY(AsReal(sp[-2]) != AsReal(sp[-1]));
LessReal:
    SCRIPT_BINARY(AsReal(sp[-2]) < AsReal(sp[-1]));
LessEqualReal:
    SCRIPT_BINARY(AsReal(sp[-2]) <= AsReal(sp[-1]));
GreaterReal:
    SCRIPT_BINARY(AsReal(sp[-2]) > AsReal(sp[-1]));
GreaterEqualReal:
    SCRIPT_BINARY(AsReal(sp[-2]) >= AsReal(sp[-1]));
EqualText:
NotEqualText : {
    const ScriptTextPool& texts = context.Texts();
    // Equal ids need no look at the bytes, but different ids prove nothing, because Make does not
    // search for an existing copy.
    const bool equal = sp[-2] == sp[-1] || texts.Get(sp[-2]) == texts.Get(sp[-1]);
    // The two instructions share this code: for equal texts kEqualText gives 1, and the other
    // gives 0.
    SCRIPT_BINARY((static_cast<ScriptOp>(code[at]) == ScriptOp::kEqualText) == equal ? 1u : 0u);
}
Not:
    sp[-1] = sp[-1] == 0;
    SCRIPT_NEXT();
Jump:
    pc += 1 + code[pc];
    SCRIPT_NEXT();
JumpIfFalse:
    SCRIPT_JUMP_IF(*--sp == 0);
JumpIfTrue:
    SCRIPT_JUMP_IF(*--sp != 0);
JumpIfFalseElsePop:
    // The tested value stays as the result when the jump is taken, which suits a short-circuit
    // "and"; otherwise it is dropped and the code that follows supplies the answer.
    if (sp[-1] == 0) {
        pc += 1 + code[pc];
    } else {
        --sp;
        ++pc;
    }
    SCRIPT_NEXT();
JumpIfTrueElsePop:
    if (sp[-1] != 0) {
        pc += 1 + code[pc];
    } else {
        --sp;
        ++pc;
    }
    SCRIPT_NEXT();
// The arguments already on the stack become the callee's first locals: with 12 words in use and 2
// parameters the new base is 10.
Call : {
    const std::uint32_t callee = code[pc++];
    const ScriptRoutine& routine = program.routines[callee];
    const auto newBase =
        static_cast<std::uint32_t>(sp - stack) - static_cast<std::uint32_t>(routine.parameters.size());
    if (frames_.size() >= kMaxCallDepth) return fail("calls nested too deep");
    // The return address is the word after the call, which Load also counts on when it looks for
    // the call two words back.
    frames_.back().pc = pc;
    if (std::size_t{newBase} + routine.localCount + routine.maxOperands + 1 > stack_.size()) {
        if (!Reserve(newBase, callee)) return fail("stack exhausted");
        // Reserve may have moved the words, so base and sp must be worked out from the new
        // pointer.
        stack = stack_.data();
    }
    base = stack + newBase;
    std::fill(base + routine.parameters.size(), base + routine.localCount, 0u);
    sp = base + routine.localCount;
    frames_.push_back({callee, routine.codeStart, newBase});
    pc = routine.codeStart;
    SCRIPT_NEXT();
}
CallNative : {
    const ScriptNativeBinding& native = program.natives[code[pc++]];
    const auto count = static_cast<std::uint32_t>(native.parameters.size());
    // The native function may run other threads or make texts, so the frame, the top and the steps
    // must be current before it is called.
    sync();
    ScriptNativeCall call(*this, sp - count, count, native.bodyData);
    native.body(call);
    // Nested runs have taken their steps out of remaining, so the local count is read again.
    steps = remaining;
    sp -= count;
    if (native.result != kScriptNothing) *sp++ = call.Result();
    // Sleeping comes after the result is pushed: the next run starts behind the call with the
    // stack already complete.
    if (sleepRequested_) {
        sleepRequested_ = false;
        if (synchronous_) return Fail("a routine called for its answer cannot sleep", at);
        sync();
        ScriptRunResult result{ScriptRunStatus::kSleeping};
        result.sleepTime = sleepTime_;
        return result;
    }
    SCRIPT_NEXT();
}
Return:
ReturnValue : {
    const bool withValue = static_cast<ScriptOp>(code[at]) == ScriptOp::kReturnValue;
    const std::uint32_t value = withValue ? sp[-1] : 0;
    if (frames_.size() == 1) {
        frames_.clear();
        stackTop_ = 0;
        remaining = steps;
        ScriptRunResult result{ScriptRunStatus::kFinished};
        result.result = value;
        return result;
    }
    // Drops the callee's locals and arguments together: with a base of 10 the value goes into word
    // 10 and the top becomes 11.
    sp = base;
    if (withValue) *sp++ = value;
    frames_.pop_back();
    base = stack + frames_.back().base;
    pc = frames_.back().pc;
    SCRIPT_NEXT();
}
AddIntegerConstant:
    sp[-1] += code[pc++];
    SCRIPT_NEXT();
SubtractIntegerConstant:
    sp[-1] -= code[pc++];
    SCRIPT_NEXT();
MultiplyIntegerConstant:
    sp[-1] *= code[pc++];
    SCRIPT_NEXT();
EqualWordConstant:
    sp[-1] = sp[-1] == code[pc++];
    SCRIPT_NEXT();
NotEqualWordConstant:
    sp[-1] = sp[-1] != code[pc++];
    SCRIPT_NEXT();
LessIntegerConstant:
    sp[-1] = AsInt(sp[-1]) < AsInt(code[pc++]);
    SCRIPT_NEXT();
LessEqualIntegerConstant:
    sp[-1] = AsInt(sp[-1]) <= AsInt(code[pc++]);
    SCRIPT_NEXT();
GreaterIntegerConstant:
    sp[-1] = AsInt(sp[-1]) > AsInt(code[pc++]);
    SCRIPT_NEXT();
GreaterEqualIntegerConstant:
    sp[-1] = AsInt(sp[-1]) >= AsInt(code[pc++]);
    SCRIPT_NEXT();
AddLocalConstant:
    // Works on the local in place, without the operand stack. A constant of 0xFFFFFFFF wraps and
    // so lowers the local by 1.
    base[code[pc]] += code[pc + 1];
    pc += 2;
    SCRIPT_NEXT();
LoadTwoLocals:
    sp[0] = base[code[pc]];
    sp[1] = base[code[pc + 1]];
    sp += 2;
    pc += 2;
    SCRIPT_NEXT();
JumpIfEqual:
    SCRIPT_JUMP_IF_PAIR(==);
JumpIfNotEqual:
    SCRIPT_JUMP_IF_PAIR(!=);
JumpIfLess:
    SCRIPT_JUMP_IF_PAIR(<);
JumpIfLessEqual:
    SCRIPT_JUMP_IF_PAIR(<=);
JumpIfGreater:
    SCRIPT_JUMP_IF_PAIR(>);
JumpIfGreaterEqual:
    SCRIPT_JUMP_IF_PAIR(>=);
JumpIfEqualConstant:
    SCRIPT_JUMP_IF_CONSTANT(==);
JumpIfNotEqualConstant:
    SCRIPT_JUMP_IF_CONSTANT(!=);
JumpIfLessConstant:
    SCRIPT_JUMP_IF_CONSTANT(<);
JumpIfLessEqualConstant:
    SCRIPT_JUMP_IF_CONSTANT(<=);
JumpIfGreaterConstant:
    SCRIPT_JUMP_IF_CONSTANT(>);
JumpIfGreaterEqualConstant:
    SCRIPT_JUMP_IF_CONSTANT(>=);

OutOfSteps:
    // steps is -1 here; setting it to 0 makes Run report exactly the allowed steps as used.
    steps = 0;
    sync();
    return {ScriptRunStatus::kOutOfSteps};

#undef SCRIPT_NEXT
#undef SCRIPT_BINARY
#undef SCRIPT_JUMP_IF
#undef SCRIPT_JUMP_IF_PAIR
#undef SCRIPT_JUMP_IF_CONSTANT
#undef SCRIPT_DIVISION
#undef SCRIPT_DIVISION_CONSTANT
}

// --- saving ---------------------------------------------------------------------------------------

namespace {

// The saved form of a thread: its frames, innermost last, and the words of its stack.
struct SavedThread {
    std::vector<ScriptThreadFrame> frames;
    std::vector<std::uint32_t> stack;
};

// One template serves both directions, so reading and writing cannot drift apart in order. Only a
// loading Io resizes the vectors, after the count is known.
template <class Io, class Saved>
void TransferThread(Io& io, Saved& saved) {
    std::uint32_t version = kThreadVersion;
    io.U32(version);
    io.Require(version == kThreadVersion);
    auto frameCount = static_cast<std::uint32_t>(saved.frames.size());
    io.Count(frameCount, ScriptThread::kMaxCallDepth, 12);
    if constexpr (Io::kLoading) saved.frames.assign(frameCount, {});
    for (auto& frame : saved.frames) {
        io.U32(frame.routine);
        io.U32(frame.pc);
        io.U32(frame.base);
    }
    auto top = static_cast<std::uint32_t>(saved.stack.size());
    io.Count(top, ScriptThread::kMaxStackWords, 4);
    if constexpr (Io::kLoading) saved.stack.assign(top, 0);
    for (auto& word : saved.stack) io.U32(word);
}

}  // namespace

bool ScriptThread::Save(platform::objects::MemoryStream& stream) const {
    // While Execute runs, pc and sp live in its local variables, so the record may be behind.
    if (running_ || synchronous_) return false;
    const SavedThread saved{frames_, std::vector<std::uint32_t>(stack_.begin(), stack_.begin() + stackTop_)};
    platform::objects::BasicStateWriter writer(stream);
    TransferThread(writer, saved);
    return true;
}

// Works on a separate copy; frames_ and stackTop_ change only after every check has passed.
bool ScriptThread::Load(platform::objects::MemoryStream& stream) {
    const ScriptProgram& program = context_->Program();
    SavedThread saved;
    platform::objects::BasicStateReader reader(stream);
    TransferThread(reader, saved);
    if (reader.Failed()) return false;
    const std::vector<Frame>& frames = saved.frames;
    const auto top = static_cast<std::uint32_t>(saved.stack.size());
    if (frames.empty() && top != 0) return false;
    // Every frame must stand where the code would have put it: at an instruction of its routine,
    // the callers just after their call of the next frame's routine, each base where that call's
    // arguments began, and the top where the innermost routine's operands end.
    for (std::size_t index = 0; index < frames.size(); ++index) {
        const Frame& frame = frames[index];
        // Start admits the initialiser on synchronous threads only, and Save refuses those, so no
        // saved thread begins with it.
        if (frame.routine == ScriptProgram::kInitialiserRoutine || frame.routine >= program.routines.size()) {
            return false;
        }
        const ScriptRoutine& routine = program.routines[frame.routine];
        if (frame.pc < routine.codeStart || frame.pc >= routine.codeEnd ||
            program.operandDepth[frame.pc] == ScriptProgram::kNotAnInstruction) {
            return false;
        }
        if (index == 0 && frame.base != 0) return false;
        if (index + 1 < frames.size()) {
            const Frame& callee = frames[index + 1];
            // A call takes two words, opcode and routine. For a tiny pc the subtraction wraps, but
            // the first test below returns before callAt is used.
            const std::uint32_t callAt = frame.pc - 2;
            if (frame.pc < routine.codeStart + 2 ||
                program.operandDepth[callAt] == ScriptProgram::kNotAnInstruction ||
                static_cast<ScriptOp>(program.code[callAt]) != ScriptOp::kCall ||
                program.code[callAt + 1] != callee.routine || callee.routine >= program.routines.size()) {
                return false;
            }
            // With base 10, 3 locals, 4 operands at the call and 2 parameters the callee must
            // start at 15.
            const std::uint64_t expectedBase = std::uint64_t{frame.base} + routine.localCount +
                                               program.operandDepth[callAt] -
                                               program.routines[callee.routine].parameters.size();
            if (callee.base != expectedBase) return false;
        } else if (std::uint64_t{frame.base} + routine.localCount + program.operandDepth[frame.pc] != top) {
            // The innermost frame fixes the top: base 15, 2 locals and 1 operand require 18 saved
            // words.
            return false;
        }
    }
    if (!frames.empty() && !Reserve(frames.back().base, frames.back().routine)) return false;
    std::copy(saved.stack.begin(), saved.stack.end(), stack_.begin());
    frames_ = std::move(saved.frames);
    stackTop_ = top;
    return true;
}

// --- the call's view of the context -----------------------------------------------------------------

std::string_view ScriptNativeCall::Text(const std::uint32_t index) const {
    // The view lies in the pool, so a native function must not use it after making another text.
    return thread_.Context().Texts().Get(Word(index));
}

void ScriptNativeCall::ReturnText(const std::string_view text) {
    // Longer text is cut to 65535 bytes. If the pool has no room the script gets the empty text
    // and goes on, where ConcatText would fail.
    const std::uint32_t id = thread_.Context().MakeText(text.substr(0, ScriptTextPool::kMaxTextLength));
    result_ = id == ScriptTextPool::kInvalid ? ScriptTextPool::kEmpty : id;
}

ScriptContext& ScriptNativeCall::Context() const {
    return thread_.Context();
}

}  // namespace tessera
