/*
 * Drives timer members through the registry's two queues and checks when their events reach a
 * probe agent, in what order and with what effect on the agent's lifetime. A table describes both
 * clocks, so that the shared cases run once on each. The fixture's probe logs the queue time of
 * each timer event, read from the clock a test has selected, and owns the timers made by NewTimer.
 * Long timers, cancelling, self-destruction and the world reset have cases of their own.
 */
#include "object/timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "object/agent_event.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/object_test_support.h"

namespace tessera {
namespace {

using testing::Probe;
using testing::RegistryTest;

namespace po = platform::objects;

// The two clocks, so that every case runs on both.
struct Clock {
    const char* name;
    bool second;
    void (*advance)(Real);
    void (*pause)();
    void (*resume)();
    // A function and not a stored pointer, since the table outlives the registry of a single test
    // and a reset brings a new queue.
    TimerQueue* (*queue)();
};

const Clock kClocks[] = {
    {"first", false, &AdvanceFirstClock, &PauseFirstClock, &ResumeFirstClock,
     [] { return GetTypeRegistry()->FirstQueue(); }},
    {"second", true, &AdvanceSecondClock, &PauseSecondClock, &ResumeSecondClock,
     [] { return GetTypeRegistry()->SecondQueue(); }},
};

struct TimerTest : RegistryTest {
    void SetUp() override {
        RegistryTest::SetUp();
        probe = static_cast<Probe*>(CreateAgent(Probe::kTypeCode));
        ASSERT_NE(probe, nullptr);
        // Each timer event records the time its clock's queue showed when it fired.
        probe->onDeliver = [this](po::Event& event) {
            // The time is read during delivery, so it is the moment of firing and not the end of
            // the advance. An event of another kind shows up as -1.
            times.push_back(dynamic_cast<TimerEvent*>(&event) != nullptr ? clock->queue()->CurrentTime()
                                                                         : -1.0f);
        };
    }
    void TearDown() override {
        // Destroying a timer cancels it, which writes to its pending node and releases the probe,
        // so this happens while the queues still exist.
        timers.clear();
        RegistryTest::TearDown();
    }
    TimerMember& NewTimer() {
        // The queue's node points back at its member, so each timer lives on the heap and stays
        // put when the vector grows.
        timers.push_back(std::make_unique<TimerMember>());
        return *timers.back();
    }

    Probe* probe = nullptr;
    const Clock* clock = &kClocks[0];
    std::vector<Real> times;
    std::vector<std::unique_ptr<TimerMember>> timers;
};

TEST_F(TimerTest, SameTimeTimersFireInInsertionOrderAlsoAfterTheClockWraps) {
    for (const Clock& c : kClocks) {
        SCOPED_TRACE(c.name);
        clock = &c;
        c.advance(299.5f);
        // The codes are out of numeric order, so firing by code would be noticed. At 299.5 plus 1
        // they come due only after the clock has wrapped.
        for (const std::uint32_t code : {0xD01C3u, 0xD01C1u, 0xD01C2u}) {
            NewTimer().Start(1.0f, code, probe, false, c.second);
        }
        probe->delivered.clear();
        c.advance(2.0f);
        EXPECT_EQ(probe->delivered, (std::vector<std::uint32_t>{0xD01C3u, 0xD01C1u, 0xD01C2u}));
        EXPECT_EQ(c.queue()->WrapCount(), 1);
        for (auto& t : timers) EXPECT_FALSE(t->IsScheduled());  // one-shot timers are idle again
        timers.clear();
    }
}

TEST_F(TimerTest, ARepeatingTimerFiresThreeTimesOverThreeAndAHalfPeriods) {
    for (const Clock& c : kClocks) {
        SCOPED_TRACE(c.name);
        clock = &c;
        const Real start = c.queue()->CurrentTime();
        TimerMember& timer = NewTimer();
        timer.Start(1.0f, 5, probe, true, c.second);
        times.clear();
        c.advance(3.5f);
        ASSERT_EQ(times.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(times[i], start + static_cast<Real>(i + 1));
        EXPECT_TRUE(timer.IsScheduled());
        EXPECT_FLOAT_EQ(timer.GetPeriod(), 1.0f);
        // The next firing is due at start + 4 and the clock stands at start + 3.5.
        EXPECT_FLOAT_EQ(timer.GetRemaining(), 0.5f);
        timer.Cancel();
    }
}

TEST_F(TimerTest, DelaysAreClamped) {
    struct Case {
        Real delay;
        Real period;
    };
    // TimerMember passes the delay through the queue's ClampDelay, so zero and negative delays
    // become the minimum and a long one is cut to just below the horizon.
    for (const Case c : {Case{0.0f, 0.0001f}, Case{1000.0f, 299.999f}, Case{-1.0f, 0.0001f}}) {
        TimerMember& timer = NewTimer();
        timer.Start(c.delay, 1, probe, false, false);
        EXPECT_FLOAT_EQ(timer.GetPeriod(), c.period) << c.delay;
    }
}

TEST_F(TimerTest, APausedClockFiresNothing) {
    for (const Clock& c : kClocks) {
        SCOPED_TRACE(c.name);
        TimerMember& timer = NewTimer();
        timer.Start(1.0f, 1, probe, false, c.second);
        const Real before = c.queue()->CurrentTime();
        probe->delivered.clear();
        c.pause();
        c.advance(10.0f);
        EXPECT_TRUE(probe->delivered.empty());
        EXPECT_FLOAT_EQ(c.queue()->CurrentTime(), before);
        c.resume();
        // This brings the clock exactly to the due time, which is enough to fire; the 10 units
        // during the pause did not count.
        c.advance(1.0f);
        EXPECT_EQ(probe->delivered.size(), 1u);
    }
}

TEST_F(TimerTest, TheSecondClockAdvancesInStepsBelowTheHorizon) {
    TimerMember& timer = NewTimer();
    timer.Start(100.0f, 1, probe, true, true);
    AdvanceSecondClock(1000.0f);  // 299 + 299 + 299 + 103
    // The tenth firing falls on 1000 itself, so a firing due at the very end of an advance is
    // included.
    EXPECT_EQ(probe->delivered.size(), 10u);
    EXPECT_EQ(GetTypeRegistry()->SecondQueue()->WrapCount(), 3);
}

TEST_F(TimerTest, CancellingLeavesTheNodeQueuedButItNeverFires) {
    TimerMember& timer = NewTimer();
    timer.Start(1.0f, 1, probe, false, false);
    const std::int32_t held = probe->RefCount();
    timer.Cancel();
    EXPECT_EQ(probe->RefCount(), held - 1);  // the target is let go at once
    // Cancel only flags the node. The queue keeps it until its time comes, then drops it without
    // calling the member.
    EXPECT_EQ(GetTypeRegistry()->FirstQueue()->QueuedCount(), 1u);
    AdvanceFirstClock(2.0f);
    EXPECT_TRUE(probe->delivered.empty());
    EXPECT_EQ(GetTypeRegistry()->FirstQueue()->QueuedCount(), 0u);
}

TEST_F(TimerTest, RestartingReplacesThePendingNode) {
    TimerMember& timer = NewTimer();
    timer.Start(1.0f, 1, probe, false, false);
    // Start takes its own reference to the current target before Schedule cancels the old node,
    // because Cancel lets the target go.
    timer.Start(2.0f, 2, nullptr, false, false);  // keeps the current target
    AdvanceFirstClock(3.0f);
    EXPECT_EQ(probe->delivered, (std::vector<std::uint32_t>{2}));
}

TEST_F(TimerTest, ATimerDestroyedWhileScheduledNeverFires) {
    NewTimer().Start(1.0f, 1, probe, false, false);
    timers.clear();
    AdvanceFirstClock(2.0f);
    EXPECT_TRUE(probe->delivered.empty());
}

TEST_F(TimerTest, AFiringTimerMayDestroyItself) {
    TimerMember& timer = NewTimer();
    // The handler destroys the member in the middle of its own delivery. That works because
    // Deliver holds the event and the target in locals and touches no field afterwards. The
    // destructor flags the repeating node, so the other four periods bring nothing.
    probe->onDeliver = [&](po::Event&) { timers.clear(); };
    timer.Start(1.0f, 1, probe, true, false);
    AdvanceFirstClock(5.0f);
    EXPECT_EQ(probe->delivered.size(), 1u);
}

TEST_F(TimerTest, LongTimersRunWholeStepsThenTheRemainder) {
    struct Case {
        Real delay;
        std::int16_t steps;
    };
    // 250 is two steps of 120 and a remainder of 10, and 700 is five steps and 100. A delay of 100
    // has no whole step and runs as a single node.
    for (const Case c : {Case{250.0f, 2}, Case{100.0f, 0}, Case{700.0f, 5}}) {
        SCOPED_TRACE(c.delay);
        LongTimerMember timer;
        timer.Start(c.delay, 9, probe, false, false);
        EXPECT_EQ(timer.StepCount(), c.steps);
        EXPECT_FLOAT_EQ(timer.GetPeriod(), c.delay);
        EXPECT_NEAR(timer.GetRemaining(), c.delay, 1e-3f);
        probe->delivered.clear();
        AdvanceFirstClock(c.delay - 0.5f);
        // The nodes that end the steps have fired by now, but FireTimer only counts them down and
        // delivers nothing.
        EXPECT_TRUE(probe->delivered.empty());
        EXPECT_NEAR(timer.GetRemaining(), 0.5f, 1e-2f);
        AdvanceFirstClock(1.0f);
        EXPECT_EQ(probe->delivered, (std::vector<std::uint32_t>{9}));
        EXPECT_FALSE(timer.IsScheduled());
    }
}

TEST_F(TimerTest, ARepeatingLongTimerStartsItsStepsAgain) {
    LongTimerMember timer;
    timer.Start(250.0f, 9, probe, true, false);
    for (int i = 0; i < 10; ++i) AdvanceFirstClock(100.0f);  // 1000 in all
    // Firings fall at 250, 500, 750 and 1000. Each one starts again with two steps of 120, so the
    // remainder is not lost between rounds.
    EXPECT_EQ(probe->delivered.size(), 4u);
    EXPECT_TRUE(timer.IsScheduled());
    timer.Cancel();
}

TEST_F(TimerTest, TheWorldResetDropsPendingTimersAndTheirTargets) {
    // A timer's reference would keep its agent alive for ever without the reset's help.
    auto* const self = probe;
    TimerMember& timer = NewTimer();
    timer.Start(50.0f, 1, self, false, false);
    RemoveAgent(self);  // out of the world; the timer's reference keeps it
    EXPECT_EQ(testing::ProbePool::Pool().LiveCount(), 1u);
    // Discarding a node reaches its member through NodeDiscarded, which forgets the node and then
    // releases the target. That was the last reference, so the probe is destroyed here and the
    // pointer must not be used below.
    ResetObjectWorld(nullptr);
    EXPECT_FALSE(timer.IsScheduled());
    EXPECT_EQ(timer.Target(), nullptr);
    EXPECT_EQ(testing::ProbePool::Pool().LiveCount(), 0u);
    AdvanceFirstClock(100.0f);  // the new queue knows nothing of it
}

TEST_F(TimerTest, HeapMembersScheduleOnTheFirstQueue) {
    std::unique_ptr<TimerMember> timer = TimerMember::Create(probe, 4, 2.0f, false);
    // Advancing the other clock past the delay first shows that the timer is not on the second
    // queue.
    AdvanceSecondClock(3.0f);
    EXPECT_TRUE(probe->delivered.empty());
    AdvanceFirstClock(3.0f);
    EXPECT_EQ(probe->delivered, (std::vector<std::uint32_t>{4}));
}

}  // namespace
}  // namespace tessera
