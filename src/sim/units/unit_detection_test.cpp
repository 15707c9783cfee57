/*
 * Exercises the detection and share counts of one unit, first through the public functions and
 * then by saving and loading a record. An ability on a second unit listens to the first, so that
 * events sent by the unit show up in the log. TakeLog hands over the log and empties it, so each
 * check sees just what happened since the last call.
 */
#include "sim/units/unit_detection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "object/handle_table.h"
#include "object/object_creation.h"
#include "platform/objects/memory_stream.h"
#include "sim/units/game_records.h"
#include "sim/units/order_road_fixture.h"
#include "sim/units/unit.h"
#include "sim/units/unit_fade.h"
#include "sim/units/unit_notifications.h"

namespace tessera {
namespace {

struct UnitDetectionTest : testing::OrderRoadTest {
    void SetUp() override {
        OrderRoadTest::SetUp();
        unit = NewUnit(1);
        ASSERT_NE(unit, nullptr);
        listener = testing::GiveTestAbility(*NewUnit(2), "listener");
        ASSERT_NE(listener, nullptr);
        ListenForWidgetGone(*unit, listener, true);
        TakeLog();
    }
    Unit* unit = nullptr;
    testing::TestAbility* listener = nullptr;
};

TEST_F(UnitDetectionTest, AUnitWithoutRecordsAnswersNo) {
    EXPECT_FALSE(IsUnitDetectedByPlayer(*unit, 3));
    EXPECT_FALSE(IsUnitDetectedByLocalPlayer(*unit));
    EXPECT_FALSE(IsUnitSharedWith(*unit, 3));
    EXPECT_EQ(GetUnitDetectedMask(*unit), 0u);
    EXPECT_EQ(GetUnitShareMask(*unit), 0u);
    RemoveUnitShare(*unit, 3);
    EXPECT_EQ(ResolveHandle(unit->share.Handle()), nullptr) << "a removal makes no record";
}

TEST_F(UnitDetectionTest, DetectionsNestAndTheLastRemovalOfAFadedUnitTells) {
    // Only a faded unit sends events when its detection changes. The TakeLog that follows discards
    // whatever the fading itself has logged.
    BeginUnitTimedState(*unit, 0.0f);
    TakeLog();
    CreateDetectionRecord(*unit, 3);
    CreateDetectionRecord(*unit, 3);
    EXPECT_EQ(GetUnitDetectedMask(*unit), 1u << 3);
    RemoveUnitDetection(*unit, 3);
    EXPECT_TRUE(IsUnitDetectedByPlayer(*unit, 3));
    // The count went 1, 2, 1, so the bit never cleared and no d01a4 was sent.
    EXPECT_TRUE(TakeLog().empty());
    RemoveUnitDetection(*unit, 3);
    EXPECT_FALSE(IsUnitDetectedByPlayer(*unit, 3));
    EXPECT_EQ(GetUnitDetectedMask(*unit), 0u);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"event listener d01a4"}));
    CreateDetectionRecord(*unit, 16);
    EXPECT_EQ(GetUnitDetectedMask(*unit), 0u) << "no slot beyond 15";
}

TEST_F(UnitDetectionTest, ASetShareStaysWhileItsCountHoldsIt) {
    AddUnitShare(*unit, 5);
    AddUnitShare(*unit, 5);
    SetUnitShare(*unit, 5, false);
    EXPECT_TRUE(IsUnitSharedWith(*unit, 5));
    // Player 7 gets a bit without a count, so turning it off clears it at once, while player 5,
    // with a count of 2, needs both removals.
    SetUnitShare(*unit, 7, true);
    EXPECT_EQ(GetUnitShareMask(*unit), (1u << 5) | (1u << 7));
    SetUnitShare(*unit, 7, false);
    RemoveUnitShare(*unit, 5);
    RemoveUnitShare(*unit, 5);
    EXPECT_EQ(GetUnitShareMask(*unit), 0u);
}

TEST_F(UnitDetectionTest, RecordsSaveTheirCountsAndRefuseTooManySlots) {
    // Two detections for player 2 and one for player 9 give equal mask bits but different counts,
    // so a load that restored the mask alone would be caught.
    CreateDetectionRecord(*unit, 2);
    CreateDetectionRecord(*unit, 2);
    CreateDetectionRecord(*unit, 9);
    auto* const saved = dynamic_cast<DetectionRecord*>(ResolveHandle(unit->detection.Handle()));
    ASSERT_NE(saved, nullptr);
    platform::objects::MemoryStream out;
    saved->SaveState(out);

    auto* const loaded = dynamic_cast<DetectionRecord*>(CreateAgent(DetectionRecord::kTypeCode));
    ASSERT_NE(loaded, nullptr);
    platform::objects::MemoryStream in(out.Data(), out.Length());
    loaded->LoadState(in);
    ASSERT_FALSE(in.Failed());
    EXPECT_EQ(loaded->playerMask, (1u << 2) | (1u << 9));
    EXPECT_EQ(loaded->counts[2], 2);
    EXPECT_EQ(loaded->counts[9], 1);

    // The last 17 words are the mask, the slot count and 16 counts: store 17 slots.
    std::vector<std::uint8_t> bytes(out.Data(), out.Data() + out.Length());
    // The slot count and its 16 counts are the final 17 words of 4 bytes each, so this is the
    // first byte of the slot count.
    const std::size_t slotCountAt = bytes.size() - 17 * 4;
    bytes[slotCountAt] = 17;
    // One more zero word supplies the data for a 17th slot, so that the load fails over the count
    // itself and not because the stream ran out.
    bytes.insert(bytes.end(), 4, 0);
    auto* const refused = dynamic_cast<ShareRecord*>(CreateAgent(ShareRecord::kTypeCode));
    ASSERT_NE(refused, nullptr);
    platform::objects::MemoryStream bad(bytes.data(), bytes.size());
    refused->LoadState(bad);
    EXPECT_TRUE(bad.Failed());
    // The refused slot count must not have replaced the record's own 16.
    EXPECT_EQ(refused->counts.count, 16);
}

}  // namespace
}  // namespace tessera
