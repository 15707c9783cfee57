/*
 * Checks the event queue through two drains, one that copies each record into a Seen and one that
 * also appends to the queue, and compares what was heard with what was appended.
 */
#include "game/simulation_events.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessera {
namespace {

struct Seen {
    std::vector<SimulationEvent> records;
    // Set just for the drain that appends; RecordAndAppend dereferences it without a check.
    SimulationEventQueue* queue = nullptr;
};

void Record(const SimulationEvent& event, void* context) {
    static_cast<Seen*>(context)->records.push_back(event);
}

// Appends a notice of its own while it is told of one.
void RecordAndAppend(const SimulationEvent& event, void* context) {
    auto* const seen = static_cast<Seen*>(context);
    seen->records.push_back(event);
    seen->queue->Append(UnitForgotten{{9, 9}});
}

TEST(SimulationEventQueueTest, TheDrainsHearEachRecordOnceInOrderAndTheQueueEmpties) {
    SimulationEventQueue queue;
    Seen first;
    Seen second;
    queue.AddDrain(Record, &first);
    queue.AddDrain(Record, &first);
    queue.AddDrain(Record, &second);
    const std::vector<SimulationEvent> appended = {UnitDisplayChanged{{1, 2}, false}, UnitForgotten{{1, 2}},
                                                   UnitDisplayChanged{{3, 4}, true}};
    for (const SimulationEvent& event : appended) queue.Append(event);
    queue.DrainAll();
    EXPECT_EQ(first.records, appended) << "a drain added twice hears each record once";
    EXPECT_EQ(second.records, appended);
    EXPECT_EQ(queue.Size(), 0u);

    queue.RemoveDrain(Record, &second);
    // The fourth record for first, while second stays at the three it heard before its removal.
    queue.Append(UnitForgotten{{5, 6}});
    queue.DrainAll();
    EXPECT_EQ(first.records.size(), 4u);
    EXPECT_EQ(second.records.size(), 3u) << "a removed drain hears nothing more";
}

TEST(SimulationEventQueueTest, ARecordAppendedByADrainWaitsForTheNextDrain) {
    SimulationEventQueue queue;
    Seen seen;
    seen.queue = &queue;
    queue.AddDrain(RecordAndAppend, &seen);
    queue.Append(UnitForgotten{{1, 1}});
    queue.DrainAll();
    EXPECT_EQ(seen.records.size(), 1u);
    // The notice {9, 9} is still queued: were it told in the same drain, each telling would append
    // another and DrainAll would not end.
    EXPECT_EQ(queue.Size(), 1u);
}

}  // namespace
}  // namespace tessera
