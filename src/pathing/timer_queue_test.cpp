/*
 * Drives a timer queue by hand through Schedule and Advance and checks which nodes fire, in what
 * order and at what queue time. A recording client copies what it sees in its callbacks into two
 * lists, which the tests compare with expected arguments and times. No real clock takes part, so
 * time moves just by the amounts given to Advance. The cases cover order among ties, repeats, the
 * wrap at 300, pausing, cancelling, scheduling from within a firing, and discarding.
 */
#include "pathing/timer_queue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace tessera {
namespace {

// Values copied out during the callback, since the node itself may be recycled for a later
// schedule.
struct Firing {
    std::uint32_t argument;
    Real time;
};

// Records every firing with the queue time it saw; optional hooks run inside the firing.
class Recorder : public TimerClient {
  public:
    // The queue's time is read inside the callback, where it stands at the node's due time and not
    // yet at the end of the advance. A node due at 1.5 in an advance to 2 records 1.5.
    void FireTimer(TimerNode& node) override {
        fired.push_back({node.argument, node.queue->CurrentTime()});
        // The hook comes after the record, so a firing is already listed when the hook schedules
        // more nodes.
        if (onFire) onFire(node);
    }
    // Cancelled nodes never get here, so this list holds just the live nodes that were taken out
    // unfired.
    void NodeDiscarded(TimerNode& node) override { discarded.push_back(node.argument); }

    std::vector<Firing> fired;
    std::vector<std::uint32_t> discarded;
    std::function<void(TimerNode&)> onFire;
};

std::vector<std::uint32_t> Arguments(const std::vector<Firing>& fired) {
    std::vector<std::uint32_t> out;
    for (const Firing& f : fired) out.push_back(f.argument);
    return out;
}

// Ties must be settled by sequence number and not by argument or heap position. The second start
// repeats the check with a wrap between scheduling and firing, which shifts the due times but must
// leave the sequence order alone.
TEST(TimerQueue, EqualDueTimesFireInSchedulingOrderAlsoAfterWrap) {
    for (const Real start : {0.0f, 299.5f}) {
        SCOPED_TRACE(start);
        Recorder client;  // outlives the queue, which tells it of nodes left
        TimerQueue queue;
        // 299.5 is still below the horizon, so the wrap happens in the later advance: 299.5 + 2 =
        // 301.5, which becomes 1.5, and the due time 300.5 becomes 0.5.
        queue.Advance(start);
        // Due at start + 1 (after the wrap for 299.5); scheduled in an order unlike the arguments'.
        for (const std::uint32_t argument : {7u, 3u, 9u, 1u, 5u})
            queue.Schedule(&client, 1.0f, argument, false);
        queue.Advance(2.0f);
        EXPECT_EQ(Arguments(client.fired), (std::vector<std::uint32_t>{7, 3, 9, 1, 5}));
        EXPECT_EQ(queue.WrapCount(), start > 0 ? 1 : 0);
    }
}

TEST(TimerQueue, RepeatingTimerFiresThreeTimesOverThreeAndAHalfPeriods) {
    Recorder client;
    TimerQueue queue;
    queue.Schedule(&client, 1.0f, 1, true);
    queue.Advance(3.5f);
    ASSERT_EQ(client.fired.size(), 3u);
    // One advance has to stop at 1, 2 and 3 in turn instead of reporting 3.5 for all of them.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(client.fired[i].time, static_cast<Real>(i + 1));
    EXPECT_FLOAT_EQ(queue.CurrentTime(), 3.5f);
    EXPECT_EQ(queue.QueuedCount(), 1u);
    // The repeating node went back into the heap one period after its last due time, 3 + 1, and
    // not one period after the advance's end.
    EXPECT_FLOAT_EQ(queue.First()->due, 4.0f);
}

TEST(TimerQueue, HorizonWrapSubtractsThreeHundred) {
    Recorder client;
    TimerQueue queue;
    queue.Advance(299.0f);
    queue.Schedule(&client, 0.75f, 1, false);  // due 299.75: fires before the wrap
    queue.Schedule(&client, 1.0f, 2, false);   // due 300: fires at the horizon
    queue.Schedule(&client, 1.2f, 3, false);   // due 300.2: 0.2 on the new scale, fires
    queue.Schedule(&client, 5.0f, 4, false);   // due 304: 4 on the new scale, stays
    queue.Advance(0.5f);
    queue.Advance(1.0f);  // from 299.5 by 1
    EXPECT_EQ(queue.WrapCount(), 1);
    EXPECT_NEAR(queue.CurrentTime(), 0.5f, 1e-4f);
    ASSERT_EQ(Arguments(client.fired), (std::vector<std::uint32_t>{1, 2, 3}));
    // A node due exactly at the horizon sees 300 and not 0: it runs before the horizon is
    // subtracted.
    EXPECT_FLOAT_EQ(client.fired[1].time, 300.0f);
    // Compared with a tolerance, because 300.2 is rounded at its own magnitude before 300 is taken
    // away.
    EXPECT_NEAR(client.fired[2].time, 0.2f, 1e-4f);
    ASSERT_EQ(queue.QueuedCount(), 1u);
    EXPECT_NEAR(queue.First()->due, 4.0f, 1e-4f);
}

TEST(TimerQueue, AdvanceLongerThanTheHorizonKeepsTimesSmall) {
    Recorder client;
    TimerQueue queue;
    // Due at 250, 500, 750 and 1000 on an unwrapped scale, which makes four firings. The wraps at
    // 300, 600 and 900 leave a time of 1000 - 900 = 100 and a next due time of 1250 - 900 = 350. A
    // due time may thus lie past the horizon while the current time may not.
    queue.Schedule(&client, 250.0f, 1, true);
    queue.Advance(1000.0f);
    EXPECT_EQ(client.fired.size(), 4u);
    EXPECT_EQ(queue.WrapCount(), 3);
    EXPECT_LT(queue.CurrentTime(), TimerQueue::kHorizon);
    EXPECT_NEAR(queue.CurrentTime(), 100.0f, 1e-3f);
    EXPECT_NEAR(queue.First()->due, 350.0f, 1e-3f);
}

// One advance that passes the horizon twice wraps twice, so the queue's time (which saved games
// store beside the wrap count) stays below the horizon however long the advance.
TEST(TimerQueue, SevenHundredUnitsOfAHundredPeriodTimerWrapTwice) {
    Recorder client;
    TimerQueue queue;
    queue.Schedule(&client, 100.0f, 1, true);
    queue.Advance(700.0f);
    std::vector<Real> times;
    for (const Firing& f : client.fired) times.push_back(f.time);
    // The unwrapped times are 100 to 700. Those at 300 and 600 both read 300, as they fire before
    // their wrap, and 400 reads 100. Whole numbers of this size are exact in floating point, so
    // plain equality holds.
    EXPECT_EQ(times, (std::vector<Real>{100, 200, 300, 100, 200, 300, 100}));
    EXPECT_EQ(queue.WrapCount(), 2);
    EXPECT_EQ(queue.CurrentTime(), 100.0f);
    ASSERT_EQ(queue.QueuedCount(), 1u);
    EXPECT_EQ(queue.First()->due, 200.0f) << "800 on the first scale";
}

TEST(TimerQueue, ClampsDelays) {
    const TimerQueue queue;
    struct Case {
        Real delay;
        Real expected;
    };
    // Zero and negative delays rise to the minimum. 300 and 1000 fall to 300 - 0.001 = 299.999,
    // and a delay inside the range passes unchanged.
    for (const Case c : {Case{0.0f, 0.0001f}, Case{-5.0f, 0.0001f}, Case{1000.0f, 299.999f},
                         Case{300.0f, 299.999f}, Case{12.5f, 12.5f}}) {
        EXPECT_FLOAT_EQ(queue.ClampDelay(c.delay), c.expected) << c.delay;
    }
}

TEST(TimerQueue, CancelledNodeStaysQueuedThenReturnsToFreeListWithoutFiring) {
    Recorder client;
    TimerQueue queue;
    TimerNode* const node = queue.Schedule(&client, 1.0f, 1, false);
    // Cancelling is just this flag. The heap is not touched, so the node keeps its place and is
    // still counted until its due time takes it out.
    node->flags |= TimerNode::kCancelled;
    EXPECT_EQ(queue.QueuedCount(), 1u);
    queue.Advance(2.0f);
    EXPECT_TRUE(client.fired.empty());
    EXPECT_EQ(queue.QueuedCount(), 0u);
    // The node is recycled for the next schedule.
    EXPECT_EQ(queue.Schedule(&client, 1.0f, 2, false), node);
}

TEST(TimerQueue, PausedQueueChangesNothing) {
    Recorder client;
    TimerQueue queue;
    queue.Schedule(&client, 1.0f, 1, false);
    queue.SetPaused(true);
    // Time passed while paused is dropped and not saved up: after the pause an advance of 1 is
    // still needed to reach the due time of 1.
    queue.Advance(500.0f);
    EXPECT_FLOAT_EQ(queue.CurrentTime(), 0.0f);
    EXPECT_EQ(queue.WrapCount(), 0);
    EXPECT_TRUE(client.fired.empty());
    queue.SetPaused(false);
    queue.Advance(1.0f);
    EXPECT_EQ(client.fired.size(), 1u);
}

TEST(TimerQueue, NodesScheduledWhileRunningFireInTheSameAdvance) {
    Recorder client;
    TimerQueue queue;
    client.onFire = [&](TimerNode& node) {
        if (node.argument == 1) queue.Schedule(&client, 0.5f, 2, false);  // due 1.5, relative to 1
    };
    queue.Schedule(&client, 1.0f, 1, false);
    queue.Advance(2.0f);
    ASSERT_EQ(Arguments(client.fired), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_FLOAT_EQ(client.fired[1].time, 1.5f);
}

TEST(TimerQueue, FiresInDueThenSequenceOrderForRandomSchedules) {
    Recorder client;
    TimerQueue queue;
    std::mt19937 random(1234);
    // 500 nodes share 40 possible due times, so ties are certain whatever numbers the generator
    // gives.
    std::uniform_int_distribution<int> delay(1, 40);  // whole numbers: many ties
    struct Expected {
        Real due;
        std::uint32_t argument;
    };
    std::vector<Expected> expected;
    for (std::uint32_t i = 0; i < 500; ++i) {
        const Real d = static_cast<Real>(delay(random));
        queue.Schedule(&client, d, i, false);
        expected.push_back({d, i});
    }
    // The list is in scheduling order, and a stable sort by due time keeps that order among
    // equals, which is the order the heap must reach through its sequence numbers.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Expected& a, const Expected& b) { return a.due < b.due; });
    // Past the longest delay of 40 and short of the horizon, so every node fires and no wrap
    // interferes.
    queue.Advance(50.0f);
    ASSERT_EQ(client.fired.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(client.fired[i].argument, expected[i].argument) << i;
    }
}

TEST(TimerQueue, DiscardRunsWhatIsDueAndHandsBackTheRest) {
    Recorder client;
    TimerQueue queue;
    queue.Schedule(&client, 1.0f, 1, false);
    queue.Schedule(&client, 10.0f, 2, false);
    TimerNode* const cancelled = queue.Schedule(&client, 10.0f, 3, false);
    cancelled->flags |= TimerNode::kCancelled;
    // Time 0.5 is before the first due time of 1, so nothing is due and all three nodes are still
    // queued when the discard begins.
    queue.Advance(0.5f);
    queue.RunDueThenDiscardAll();
    EXPECT_TRUE(client.fired.empty());
    // Cancelled nodes have no client any more to tell.
    EXPECT_EQ(client.discarded, (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(queue.QueuedCount(), 0u);
    // Discarding does not move the clock on to the due times of the nodes it removes.
    EXPECT_FLOAT_EQ(queue.CurrentTime(), 0.5f);
}

}  // namespace
}  // namespace tessera
