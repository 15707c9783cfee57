// Threads: the statuses a run ends with and when a game runs the thread again (as a computer
// player's threads are scheduled: status 2 after 1, status 3 after the sleep, others never), nested
// runs through natives, and contexts with sleeping threads saved and loaded to go on identically.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/objects/memory_stream.h"
#include "script/script_test_support.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using script_test::ErrorList;
using script_test::ReportedError;

// What the natives of these tests write, in order, for one context.
struct Trace {
    std::vector<std::string> lines;
};

void NoteNative(ScriptNativeCall& call) {
    static_cast<Trace*>(call.Context().HostData())->lines.emplace_back(call.Text(0));
}
void SleepNative(ScriptNativeCall& call) {
    call.Thread().RequestSleep(call.RealValue(0));
}
// Calls the routine for its answer, as a native that lets a script judge something does.
void AskNative(ScriptNativeCall& call) {
    call.ReturnWord(call.Context().CallRoutine(call.Word(0)).result);
}
// Starts a thread of the context that runs at once, inside this native.
void StartThreadNative(ScriptNativeCall& call) {
    auto* threads = static_cast<std::vector<std::unique_ptr<ScriptThread>>*>(call.BodyData());
    threads->push_back(call.Context().MakeThread());
    threads->back()->RunRoutine(call.Word(0));
}

class ScriptThreads : public ::testing::Test {
  protected:
    void SetUp() override {
        DeclareCoreNatives(engine_);
        engine_.DeclareNative(NoteNative, "Note", "(text) -> nothing");
        engine_.DeclareNative(SleepNative, "Sleep", "(real) -> nothing");
        engine_.DeclareNative(AskNative, "Ask", "(callback) -> integer");
        engine_.DeclareNative(StartThreadNative, "StartThread", "(callback) -> nothing", &started_);
    }

    std::shared_ptr<const ScriptProgram> Compile(const std::string& text) {
        std::vector<ReportedError> errors;
        auto program = engine_.Compile({{"threads.tsl", text.c_str()}}, script_test::CollectError, &errors);
        EXPECT_NE(program, nullptr) << ErrorList(errors);
        return program;
    }

    ScriptEngine engine_;
    std::vector<std::unique_ptr<ScriptThread>> started_;
};

// A game's scheduling of threads on its timer: each entry runs at its time.
struct Schedule {
    std::multimap<double, ScriptThread*> due;
    std::vector<std::pair<double, ScriptRunStatus>> runs;

    void RunUntil(const double end) {
        while (!due.empty() && due.begin()->first <= end) {
            const double now = due.begin()->first;
            ScriptThread* thread = due.begin()->second;
            due.erase(due.begin());
            const ScriptRunResult result = thread->Run();
            runs.emplace_back(now, result.status);
            if (result.status == ScriptRunStatus::kOutOfSteps) due.emplace(now + 1.0, thread);
            if (result.status == ScriptRunStatus::kSleeping) due.emplace(now + result.sleepTime, thread);
        }
    }
};

TEST_F(ScriptThreads, SleepResumesAfterItsTimeBudgetAfterOneAndTheEndNever) {
    const auto program = Compile(
        "integer counted = 0\n"
        "routine Main()\n"
        "    do Note(\"before\")\n"
        "    do Sleep(4.5)\n"
        "    do Note(\"after\")\n"
        "    repeat\n"
        "        leave when counted == 50000\n"
        "        set counted = counted + 1\n"
        "    end repeat\n"
        "    do Note(\"counted \" + IntegerText(counted))\n"
        "end routine\n");
    ASSERT_NE(program, nullptr);
    const auto context = ScriptContext::Make(program);
    Trace trace;
    context->SetHostData(&trace);
    const auto thread = context->MakeThread();
    ASSERT_TRUE(thread->Start("Main"));
    Schedule schedule;
    schedule.due.emplace(0.0, thread.get());
    schedule.RunUntil(100.0);

    // Sleeping at 0 (status 3), resumed 4.5 later; 50,000 passes of nine steps need one more run
    // (status 2, one time unit later), which goes on with the count where it stopped; the end
    // (status 0) is never run again.
    ASSERT_EQ(schedule.runs.size(), 3u);
    EXPECT_EQ(schedule.runs[0], std::make_pair(0.0, ScriptRunStatus::kSleeping));
    EXPECT_EQ(schedule.runs[1], std::make_pair(4.5, ScriptRunStatus::kOutOfSteps));
    EXPECT_EQ(schedule.runs[2], std::make_pair(5.5, ScriptRunStatus::kFinished));
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"before", "after", "counted 50000"}));
    EXPECT_TRUE(thread->IsIdle());
}

TEST_F(ScriptThreads, ANestedCallAnswersAndSpendsTheOuterBudget) {
    const auto program = Compile(
        "routine Seven() gives integer\n"
        "    answer 7\n"
        "end routine\n"
        "routine Forever() gives integer\n"
        "    repeat\n"
        "    end repeat\n"
        "    answer 0\n"
        "end routine\n"
        "routine Sleepy() gives integer\n"
        "    do Sleep(1.0)\n"
        "    answer 9\n"
        "end routine\n"
        "routine Main() gives integer\n"
        "    answer Ask(@Seven) * 100 + Ask(@Sleepy)\n"
        "end routine\n"
        "routine Greedy() gives integer\n"
        "    answer Ask(@Forever)\n"
        "end routine\n");
    ASSERT_NE(program, nullptr);
    const auto context = ScriptContext::Make(program);
    // A routine asked for its answer cannot sleep: it fails and answers 0.
    const auto main = context->MakeThread();
    const ScriptRunResult answered = main->RunRoutine("Main");
    EXPECT_EQ(answered.status, ScriptRunStatus::kFinished);
    EXPECT_EQ(answered.result, 700u);

    // An endless callee takes the outer run's whole budget and no more.
    const auto greedy = context->MakeThread();
    const ScriptRunResult result = greedy->RunRoutine("Greedy", 5000);
    EXPECT_EQ(result.status, ScriptRunStatus::kOutOfSteps);
    EXPECT_EQ(result.stepsUsed, 5000);
}

TEST_F(ScriptThreads, AThreadStartedInsideANativeRunsAndSleepsOnItsOwn) {
    const auto program = Compile(
        "routine Worker()\n"
        "    do Note(\"worker starts\")\n"
        "    do Sleep(2.0)\n"
        "    do Note(\"worker wakes\")\n"
        "end routine\n"
        "routine Main()\n"
        "    do StartThread(@Worker)\n"
        "    do Note(\"main goes on\")\n"
        "end routine\n");
    ASSERT_NE(program, nullptr);
    const auto context = ScriptContext::Make(program);
    Trace trace;
    context->SetHostData(&trace);
    const auto main = context->MakeThread();
    EXPECT_EQ(main->RunRoutine("Main").status, ScriptRunStatus::kFinished);
    ASSERT_EQ(started_.size(), 1u);
    EXPECT_FALSE(started_[0]->IsIdle());
    EXPECT_EQ(started_[0]->Run().status, ScriptRunStatus::kFinished);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"worker starts", "main goes on", "worker wakes"}));
}

TEST_F(ScriptThreads, CallbacksThatCallBackStopAtTheNestingLimit) {
    const auto program = Compile(
        "integer depth = 0\n"
        "routine Deeper() gives integer\n"
        "    set depth = depth + 1\n"
        "    answer Ask(@Deeper) + 1\n"
        "end routine\n");
    ASSERT_NE(program, nullptr);
    const auto context = ScriptContext::Make(program);
    const auto thread = context->MakeThread();
    const ScriptRunResult result = thread->RunRoutine("Deeper");
    EXPECT_EQ(result.status, ScriptRunStatus::kFinished);
    EXPECT_EQ(context->Global(0), static_cast<std::uint32_t>(ScriptContext::kMaxNestedRuns));
}

const char* const kSavedProgram =
    "text array names\n"
    "integer total = 0\n"
    "routine Add(integer amount, text why) gives integer\n"
    "    set total = total + amount\n"
    "    do Sleep(RealOf(amount))\n"
    "    do Note(why + \" \" + IntegerText(total))\n"
    "    answer total\n"
    "end routine\n"
    "routine First()\n"
    "    integer i = 0\n"
    "    repeat\n"
    "        leave when i == 4\n"
    "        set names[i] = \"first\" + IntegerText(i)\n"
    "        set i = i + Add(1, names[i]) - total + 1\n"
    "    end repeat\n"
    "end routine\n"
    "routine Second()\n"
    "    text local = \"second\"\n"
    "    do Sleep(1.5)\n"
    "    do Note(local + \" \" + IntegerText(Add(3, local + \"!\")))\n"
    "end routine\n";

// Runs two threads by a schedule, saving everything at `saveAt` and going on with the loaded copy.
std::vector<std::string> PlayWithSave(ScriptThreads& test,
                                      const std::shared_ptr<const ScriptProgram>& program,
                                      const double saveAt, bool& loaded) {
    (void)test;
    Trace trace;
    auto context = ScriptContext::Make(program);
    context->SetHostData(&trace);
    auto first = context->MakeThread();
    auto second = context->MakeThread();
    first->Start("First");
    second->Start("Second");
    Schedule schedule;
    schedule.due.emplace(0.0, first.get());
    schedule.due.emplace(0.0, second.get());
    schedule.RunUntil(saveAt);
    loaded = false;
    if (saveAt < 100.0) {
        MemoryStream stream;
        EXPECT_TRUE(context->Save(stream));
        EXPECT_TRUE(first->Save(stream));
        EXPECT_TRUE(second->Save(stream));
        std::vector<std::pair<double, int>> due;
        for (const auto& [time, thread] : schedule.due) due.emplace_back(time, thread == first.get() ? 0 : 1);
        MemoryStream reader(stream.Data(), stream.Length());
        auto loadedContext = ScriptContext::Load(program, reader);
        EXPECT_NE(loadedContext, nullptr);
        if (!loadedContext) return {};
        auto loadedFirst = loadedContext->LoadThread(reader);
        auto loadedSecond = loadedContext->LoadThread(reader);
        EXPECT_NE(loadedFirst, nullptr);
        EXPECT_NE(loadedSecond, nullptr);
        if (!loadedFirst || !loadedSecond) return {};
        EXPECT_TRUE(reader.AtEnd());
        first.reset();
        second.reset();
        context = loadedContext;
        context->SetHostData(&trace);
        first = std::move(loadedFirst);
        second = std::move(loadedSecond);
        schedule.due.clear();
        for (const auto& [time, which] : due)
            schedule.due.emplace(time, which == 0 ? first.get() : second.get());
        loaded = true;
    }
    schedule.RunUntil(100.0);
    return trace.lines;
}

TEST_F(ScriptThreads, SleepingThreadsSavedAndLoadedGoOnIdentically) {
    const auto program = Compile(kSavedProgram);
    ASSERT_NE(program, nullptr);
    bool loaded = false;
    const std::vector<std::string> straight = PlayWithSave(*this, program, 1000.0, loaded);
    ASSERT_EQ(straight.size(), 6u);
    for (const double saveAt : {0.0, 1.0, 1.5, 2.0, 3.0, 4.5}) {
        SCOPED_TRACE(saveAt);
        // The program is compiled again, as a loaded game compiles its script again.
        const auto again = Compile(kSavedProgram);
        EXPECT_EQ(PlayWithSave(*this, again, saveAt, loaded), straight);
        EXPECT_TRUE(loaded);
    }
}

TEST_F(ScriptThreads, DamagedOrForeignSavesAreRefused) {
    const auto program = Compile(kSavedProgram);
    ASSERT_NE(program, nullptr);
    auto context = ScriptContext::Make(program);
    Trace trace;
    context->SetHostData(&trace);
    auto thread = context->MakeThread();
    thread->Start("First");
    ASSERT_EQ(thread->Run().status, ScriptRunStatus::kSleeping);
    MemoryStream contextBytes;
    ASSERT_TRUE(context->Save(contextBytes));
    MemoryStream threadBytes;
    ASSERT_TRUE(thread->Save(threadBytes));

    // Every cut of either part fails cleanly.
    for (std::uint32_t length = 0; length < contextBytes.Length(); ++length) {
        MemoryStream reader(contextBytes.Data(), length);
        EXPECT_EQ(ScriptContext::Load(program, reader), nullptr) << length;
    }
    for (std::uint32_t length = 0; length < threadBytes.Length(); ++length) {
        MemoryStream reader(threadBytes.Data(), length);
        EXPECT_EQ(context->LoadThread(reader), nullptr) << length;
    }
    // A frame that points inside an instruction, or at another routine, is refused; any other
    // word of the stack may be changed without harm.
    std::vector<std::uint8_t> bytes(threadBytes.Data(), threadBytes.Data() + threadBytes.Length());
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::vector<std::uint8_t> changed = bytes;
        changed[at] ^= 0x01;
        MemoryStream reader(changed.data(), static_cast<std::uint32_t>(changed.size()));
        auto loaded = context->LoadThread(reader);
        if (loaded) loaded->Run(1000);
    }
    // Another program's save.
    const auto other = Compile(std::string(kSavedProgram) + "integer extra = 1\n");
    MemoryStream reader(contextBytes.Data(), contextBytes.Length());
    EXPECT_EQ(ScriptContext::Load(other, reader), nullptr);
}

}  // namespace
}  // namespace tessera
