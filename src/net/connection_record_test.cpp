// Record states and the slot table of a record.
#include "net/connection_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/message_log.h"

namespace tessera {
namespace {

// Runs all 64 pairs. Value 7 stands for a state outside the enum: it may go to idle or stay as it
// is, and no other state may reach it.
TEST(ConnectionRecordState, EveryTransitionFollowsTheTable) {
    SetMessageLogEnabled(0);
    // accepted[to][from], for the states 0 to 6 and one value above them.
    constexpr bool kAccepted[8][8] = {
        /* to 0 */ {1, 1, 1, 1, 1, 1, 1, 1},
        /* to 1 */ {1, 1, 0, 0, 0, 0, 0, 0},
        /* to 2 */ {1, 0, 1, 0, 0, 0, 0, 0},
        /* to 3 */ {0, 1, 0, 1, 0, 0, 0, 0},
        /* to 4 */ {0, 0, 0, 1, 1, 1, 1, 0},
        /* to 5 */ {0, 0, 0, 0, 1, 1, 0, 0},
        /* to 6 */ {0, 0, 0, 0, 0, 1, 1, 0},
        /* to 7 */ {0, 0, 0, 0, 0, 0, 0, 1},
    };
    for (std::uint8_t to = 0; to < 8; ++to) {
        for (std::uint8_t from = 0; from < 8; ++from) {
            SCOPED_TRACE(::testing::Message() << "from " << int{from} << " to " << int{to});
            // The table is indexed by the target first, while the function takes the source first.
            EXPECT_EQ(IsStateTransitionAccepted(from, to), kAccepted[to][from]);
        }
    }
    SetMessageLogEnabled(1);
}

// Collects the log's lines as strings of its own, so they can be read after the logging call has
// returned.
class LineSink final : public ConsoleFrameSink {
  public:
    void AddLine(const char* text, float, std::uint32_t) override { lines.emplace_back(text); }
    void ClearLines() override { lines.clear(); }
    std::vector<std::string> lines;
};

TEST(ConnectionRecordState, ARefusedChangeKeepsTheStateAndIsLogged) {
    LineSink sink;
    // Lines still queued from earlier are dealt with before the sink goes in, since the test
    // counts exactly two.
    FlushMessageLogQueue();
    ResetMessageLog();
    ConsoleFramePort::Install(sink);
    ConnectionRecord record(0);
    EXPECT_FALSE(record.SetState(kRecordRunning)) << "4 only from 3, 5 or 6";
    EXPECT_EQ(record.State(), kRecordIdle);
    EXPECT_TRUE(record.SetState(kRecordHosting));
    EXPECT_FALSE(record.SetState(kRecordLoading)) << "3 only from 1";
    EXPECT_EQ(record.State(), kRecordHosting);
    EXPECT_TRUE(record.SetState(kRecordHosting)) << "the same state again";
    // The sink is a local object, so it has to be taken out before the test returns, and that
    // includes an early return from the ASSERT below.
    ConsoleFramePort::TakeBack();
    // Two refusals make two lines, idle to running and hosting to loading; the accepted changes,
    // the repeated one among them, log nothing.
    ASSERT_EQ(sink.lines.size(), 2u);
    EXPECT_NE(sink.lines[0].find("idle"), std::string::npos);
    EXPECT_NE(sink.lines[0].find("running"), std::string::npos);
    EXPECT_NE(sink.lines[1].find("hosting"), std::string::npos);
}

TEST(ConnectionRecordState, ResetKeepsThePreviousStateAndEmptiesTheRecord) {
    SetMessageLogEnabled(0);
    ConnectionRecord record(1);
    ASSERT_TRUE(record.SetState(kRecordJoined));
    // Loading can be reached only through joined, so the setup takes both steps.
    ASSERT_TRUE(record.SetState(kRecordLoading));
    record.slots.Add(4, PlayerInfo::Make("x"));
    // The reference that slot 4 has before it gets an index: 0x80 + 4 - 1.
    record.localPlayer = 0x83;
    record.ackList.push_back({4, 1});
    record.turnCredit = 75;
    record.blobLength = 3;
    record.ResetFields();
    EXPECT_EQ(record.State(), kRecordIdle);
    // The previous state is the one the reset found, loading, and not joined, which came before
    // it.
    EXPECT_EQ(record.PreviousState(), kRecordLoading);
    EXPECT_EQ(record.slots.Count(), 0u);
    EXPECT_EQ(record.localPlayer, kNoPlayerRef);
    EXPECT_TRUE(record.ackList.empty());
    EXPECT_EQ(record.turnCredit, 0u);
    EXPECT_EQ(record.blobLength, 0);
    SetMessageLogEnabled(1);
}

TEST(SlotTable, RefusesSlotZeroDuplicatesAndSlotsPastTheBound) {
    SlotTable table;
    EXPECT_EQ(table.Add(0, PlayerInfo::Make("zero")), nullptr) << "array B starts at slot 1";
    EXPECT_EQ(table.Add(net_limits::kMaxSlotId + 1, PlayerInfo::Make("far")), nullptr);
    const SlotEntry* first = table.Add(3, PlayerInfo::Make("three"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->reference, 0x82) << "no index yet: 0x80 + slot - 1";
    EXPECT_EQ(table.Add(3, PlayerInfo::Make("again")), nullptr);
    // The bound itself is a valid slot; only the one after it was refused above.
    ASSERT_NE(table.Add(net_limits::kMaxSlotId, PlayerInfo::Make("last")), nullptr);
    EXPECT_EQ(table.Count(), 2u);
    // The refused second Add left the first entry's name in place.
    EXPECT_STREQ(table.FindSlot(3)->info.name.data(), "three");
}

TEST(SlotTable, AssignIndexMovesTheEntryAndKeepsItsSlot) {
    SlotTable table;
    table.Add(5, PlayerInfo::Make("five"));
    table.Add(6, PlayerInfo::Make("six"));
    // Slots 5 and 6 start with the references 0x84 and 0x85. Giving the first one index 2 replaces
    // its reference, so 0x84 no longer finds anything, while slot 5 still finds the entry.
    EXPECT_TRUE(table.AssignIndex(0x84, 2));
    EXPECT_EQ(table.FindReference(0x84), nullptr);
    ASSERT_NE(table.FindReference(2), nullptr);
    EXPECT_EQ(table.FindReference(2)->slotId, 5);
    EXPECT_EQ(table.FindSlot(5)->reference, 2);
    EXPECT_FALSE(table.AssignIndex(0x85, 2)) << "index taken";
    // Valid indexes end at kMaxPlayerIndexes - 1. None of the three refusals changes slot 6, which
    // keeps 0x85.
    EXPECT_FALSE(table.AssignIndex(0x85, kMaxPlayerIndexes)) << "index out of range";
    EXPECT_FALSE(table.AssignIndex(2, 3)) << "not an unindexed reference";
    EXPECT_EQ(table.Add(5, PlayerInfo::Make("again")), nullptr) << "the slot still has its entry";
    std::vector<std::uint8_t> order;
    // Slot 1 is added last but comes before slot 6, as neither has an index; slot 5 leads because
    // it has one.
    table.Add(1, PlayerInfo::Make("one"));
    table.ForEach([&](const SlotEntry& entry) { order.push_back(entry.slotId); });
    EXPECT_EQ(order, (std::vector<std::uint8_t>{5, 1, 6})) << "indexed first, then by slot";
    // Remove takes the slot and not the reference, which is 2 by now. Of the three entries, slots
    // 1 and 6 are left.
    EXPECT_TRUE(table.Remove(5));
    EXPECT_FALSE(table.Remove(5));
    EXPECT_EQ(table.Count(), 2u);
}

}  // namespace
}  // namespace tessera
