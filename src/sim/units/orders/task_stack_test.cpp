/*
 * Drives a unit's task stack through the task creators, the runner and the abort, and reads the
 * results from the strings a test ability logs. The ability can be told to wait on a code or to
 * ask for repeats, which exercises the two flags the runner checks after each delivery. TakeLog
 * empties the log, so each check sees what was logged since the last one. StackCodes shows what is
 * still linked, and the count of live task agents shows whether removed tasks were destroyed too.
 */
#include "sim/units/orders/task_stack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/model_instance_stand_in.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_road_fixture.h"

namespace tessera {
namespace {

using testing::TestAbility;
using Log = std::vector<std::string>;

// A unit whose test ability listens for the task codes 0xD016B and 0xD016E.
struct TaskStackTest : testing::OrderRoadTest {
    void SetUp() override {
        OrderRoadTest::SetUp();
        unit = NewUnit();
        ASSERT_NE(unit, nullptr);
        listener = testing::GiveTestAbility(*unit, "l");
        ASSERT_NE(listener, nullptr);
        // The animation code is listened for as well, so that the abort test would log it if it
        // ever got past the unit's own dispatch table.
        for (const EventCode code : {kTaskA, kTaskB, kTaskAbortEvent, AnimTask::kEventCode}) {
            unit->AddListener(code, 0, listener);
        }
    }
    // Top first: tasks pushed as A, then B come back as B, A.
    std::vector<EventCode> StackCodes() const {
        std::vector<EventCode> codes;
        for (const Task* t = TopUnitTask(*unit); t != nullptr; t = ResolveTask(t->nextInOwnerList)) {
            codes.push_back(t->eventCode);
        }
        return codes;
    }

    // Codes the unit's own dispatch table does not handle: its listeners hear them.
    static constexpr EventCode kTaskA = 0xD016B;
    static constexpr EventCode kTaskB = 0xD016E;
    Unit* unit = nullptr;
    TestAbility* listener = nullptr;
};

TEST_F(TaskStackTest, TheRunnerWorksFromTheTopAndAWaitingTaskStaysOnTop) {
    CreateUnitTask(*unit, kTaskA);
    CreateUnitTask(*unit, kTaskB);
    // B is on top and runs to its end; A then waits, so the runner returns before popping it.
    listener->taskCode = kTaskA;
    listener->waits = true;
    RunUnitTasks(*unit);
    EXPECT_EQ(TakeLog(), (Log{"event l d016e", "event l d016b"}));
    EXPECT_EQ(StackCodes(), std::vector<EventCode>{kTaskA}) << "the task that cleared bit 0x1 waits on top";
    listener->Release();
    EXPECT_EQ(StackCodes(), std::vector<EventCode>{});
    // Popping must destroy a task, not just unlink it.
    EXPECT_EQ(testing::LiveAgentsOf(Task::kTypeCode), 0u);
}

TEST_F(TaskStackTest, AHandlerThatSetsTheRepeatBitRunsTheSameTaskAgain) {
    CreateUnitTask(*unit, kTaskB);
    CreateUnitTask(*unit, kTaskA);
    listener->taskCode = kTaskA;
    // Two repeats make three deliveries of A: the runner clears the repeat bit before each new
    // round, and the third leaves it clear, so A is popped and B follows.
    listener->repeats = 2;
    RunUnitTasks(*unit);
    EXPECT_EQ(TakeLog(), (Log{"event l d016b", "event l d016b", "event l d016b", "event l d016e"}))
        << "two repeats, then the task is popped and the one below runs";
    EXPECT_EQ(unit->unitFlags & Unit::kFlagRunTopTaskAgain, 0u);
    EXPECT_EQ(StackCodes(), std::vector<EventCode>{});
}

TEST_F(TaskStackTest, AnEmptyStackFinishesTheCurrentOrderAndStartsTheNext) {
    listener->answer = 0;
    listener->taskCode = kTaskA;
    listener->waits = true;
    QueueUnitOrder(*unit, CreateOrder(kFirstOrderId + 1, 0), true, true);
    IssueUnitOrderNow(*unit, CreateOrder(kFirstOrderId + 2, 0));
    // Throws away what starting the first order logged, so that the check below begins at the
    // release.
    TakeLog();
    listener->Release();
    // The first order's task runs again and is popped, the empty stack ends that order, and the
    // second is delivered and runs its own task, which waits. That is why order 2 is still queued
    // below.
    EXPECT_EQ(TakeLog(), (Log{"event l d016b", "deliver l 2", "event l d016b"}));
    EXPECT_EQ(testing::QueuedOrderIds(*unit), std::vector<std::uint32_t>{2});
}

// The abort (0xD0144) reaches the unit's listeners; the animation kind (0xD0162) is the unit's
// own code: its last animation kind becomes 0, and its listeners do not hear it.
TEST_F(TaskStackTest, AnAbortTellsTheUnitAndEmptiesTheStack) {
    // Any kind but 0 would do; it makes the abort's change to 0 visible.
    unit->animationKind = 5;
    AbortUnitTasks(*unit);
    EXPECT_EQ(unit->animationKind, 0u) << "even an empty stack shows kind 0";
    EXPECT_EQ(TakeLog(), Log{"abort l"}) << "even an empty stack hears the abort";
    CreateUnitTask(*unit, kTaskA);
    CreateUnitTask(*unit, kTaskB);
    // With tasks on the stack the abort must also stop this timer, unlike in the next test.
    StartUnitTaskTimer(*unit, 2.0f);
    unit->animationKind = 5;
    AbortUnitTasks(*unit);
    EXPECT_EQ(unit->animationKind, 0u);
    EXPECT_EQ(TakeLog(), Log{"abort l"}) << "the aborted tasks are not run";
    EXPECT_EQ(StackCodes(), std::vector<EventCode>{});
    EXPECT_FALSE(unit->timerC.IsScheduled());
    EXPECT_EQ(testing::LiveAgentsOf(Task::kTypeCode), 0u) << "the shown animation task is gone too";
}

TEST_F(TaskStackTest, AnAbortOfAnEmptyStackLeavesTheTimerRunning) {
    StartUnitTaskTimer(*unit, 2.0f);
    AbortUnitTasks(*unit);
    // AbortUnitTasks returns as soon as it finds no top task, before it reaches StopUnitTaskTimer.
    EXPECT_TRUE(unit->timerC.IsScheduled());
    StopUnitTaskTimer(*unit);
}

TEST_F(TaskStackTest, PoppingAnEmptyStackChangesNothing) {
    const AgentHandleField before = unit->taskTop;
    PopUnitTask(*unit);
    // The pop logs its warning and returns before it touches taskTop.
    EXPECT_EQ(unit->taskTop, before);
}

TEST_F(TaskStackTest, TaskCodesAreFoundAnywhereOnTheStack) {
    CreateUnitTask(*unit, kTaskA);
    CreateUnitTask(*unit, kTaskB);
    // A lies under B, so finding it proves that the search follows nextInOwnerList past the top.
    EXPECT_TRUE(UnitHasTaskCode(*unit, kTaskA));
    EXPECT_TRUE(UnitHasTaskCode(*unit, kTaskB));
    EXPECT_FALSE(UnitHasTaskCode(*unit, 0xD0150));
    AbortUnitTasks(*unit);
}

TEST_F(TaskStackTest, ATimedTaskSpeedsTheModelOnlyWithADelayAndALength) {
    auto* const model = new StandInModelInstance(kFullModelInstance);
    unit->model = platform::objects::RefPtr<ModelInstance>(model);
    struct Case {
        Real delay;
        Real length;
        float whileRunning;
    };
    // A zero delay must not become a divisor, and a length of -1 means none, so both leave the
    // speed at 1. The last case plays a length of 1 over a delay of 2, which gives 1 / 2 = 0.5.
    for (const Case& c : {Case{0.0f, 1.0f, 1.0f}, Case{2.0f, kNoTaskLength, 1.0f}, Case{2.0f, 1.0f, 0.5f}}) {
        model->timeScale = 1.0f;
        StartUnitTaskTimer(*unit, c.delay, c.length);
        EXPECT_TRUE(unit->timerC.IsScheduled()) << "the timer starts whatever the delay";
        EXPECT_EQ(model->timeScale, c.whileRunning) << c.delay << " " << c.length;
        StopUnitTaskTimer(*unit);
        EXPECT_FALSE(unit->timerC.IsScheduled());
        EXPECT_EQ(model->timeScale, 1.0f) << "stopping restores the speed";
        EXPECT_EQ(unit->flags & kAgentFlagModelSpeedChanged, 0u);
    }
}

}  // namespace
}  // namespace tessera
