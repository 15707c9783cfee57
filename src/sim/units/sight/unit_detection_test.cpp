/*
 * Drives the detection and share functions on the fixture's unit and watches them from three
 * sides: the masks and counts read back, the listener's log of events, and the interface parts
 * reported for the unit. Log and game events are emptied by taking them, so they are drained
 * before the step being judged. The later tests also install their own ability hooks and pass a
 * record through a stream.
 */
#include "sim/units/sight/unit_detection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "game/simulation_events_test_support.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "platform/objects/memory_stream.h"
#include "sim/units/abilities/unit_ability_port.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/events/unit_listener_fixture.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/orders/order_road_fixture.h"
#include "sim/units/records/game_records.h"
#include "sim/units/sight/unit_sight.h"
#include "sim/units/visuals/unit_fade.h"

namespace tessera {
namespace {

struct UnitDetectionTest : testing::UnitWithListenerTest {
    void SetUp() override {
        UnitWithListenerTest::SetUp();
        // A fatal failure in the base set-up returns only from that function, so without this
        // check the lines below could use a unit that was never made.
        if (HasFatalFailure()) return;
        ListenForWidgetGone(*unit, listener, true);
        TakeLog();
    }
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
    // The timed state is what makes the unit faded, and only a faded unit sends the event expected
    // at the end.
    BeginUnitTimedState(*unit, 0.0f);
    TakeLog();
    CreateDetectionRecord(*unit, 3);
    CreateDetectionRecord(*unit, 3);
    EXPECT_EQ(GetUnitDetectedMask(*unit), 1u << 3);
    RemoveUnitDetection(*unit, 3);
    EXPECT_TRUE(IsUnitDetectedByPlayer(*unit, 3));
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
    // Bit 7 is set with a count of 0, so the next switch off clears it at once, while player 5,
    // with a count of 2, needs both removals.
    SetUnitShare(*unit, 7, true);
    EXPECT_EQ(GetUnitShareMask(*unit), (1u << 5) | (1u << 7));
    SetUnitShare(*unit, 7, false);
    RemoveUnitShare(*unit, 5);
    RemoveUnitShare(*unit, 5);
    EXPECT_EQ(GetUnitShareMask(*unit), 0u);
}

TEST_F(UnitDetectionTest, DetectionMarksTheSeenMaskAndTheLocalViewFollowsOnlySharedDetection) {
    const std::vector<UnitShownPart> none;
    const std::vector<UnitShownPart> refreshed = {UnitShownPart::kAppearance};
    testing::TakeGameEvents();
    // This unit is not faded, so the flag is what sends a detection on to RefreshUnitAppearance.
    unit->unitFlags |= kUnitFlagSecondRecord;
    GetGame()->SetLocalPlayerIndex(4);
    CreateDetectionRecord(*unit, 3);  // player 3 shares nothing with the local player 4
    CreateDetectionRecord(*unit, 3);
    EXPECT_EQ(unit->seenMask, 1u << 3);
    EXPECT_EQ(testing::TakeUnitInterfaceParts(unit->Handle()), none);
    GetGame()->GetPlayer(6)->SetAlliance(Alliance::kSharedVision, 4, true);
    EXPECT_TRUE(LocalPlayerSharesDetection(6));
    CreateDetectionRecord(*unit, 6);
    EXPECT_EQ(testing::TakeUnitInterfaceParts(unit->Handle()), refreshed);
    EXPECT_EQ(unit->seenMask, (1u << 3) | (1u << 6));
    // A replay's view shares every detection only when it reveals everything.
    for (const bool reveal : {false, true}) {
        GetGame()->SetReplayView(true, reveal);
        EXPECT_EQ(LocalPlayerSharesDetection(3), reveal) << "replay reveal " << reveal;
    }
    GetGame()->SetReplayView(false, true);
    EXPECT_FALSE(LocalPlayerSharesDetection(3)) << "the reveal switch counts only while a replay plays";
    // The local player out of play sees every detection.
    GetGame()->GetPlayer(4)->SetStat(kStatOutOfPlay, 1);
    EXPECT_TRUE(LocalPlayerSharesDetection(3));
}

TEST_F(UnitDetectionTest, TheCachedShareMaskAndTheSharedStateFollowTheShareRecord) {
    AddUnitShare(*unit, 2);
    EXPECT_EQ(unit->shareMaskCache, 1 << 2);
    SetUnitShare(*unit, 9, true);
    EXPECT_EQ(unit->shareMaskCache, (1 << 2) | (1 << 9));
    EXPECT_EQ(unit->Flags() & kAgentFlagSharedState, 0u) << "players 2 and 9 are in play";
    GetGame()->GetPlayer(2)->SetStat(kStatOutOfPlay, 1);
    GetGame()->GetPlayer(9)->SetStat(kStatOutOfPlay, 1);
    // The bit is already set; the call is repeated because it works out the shared state again,
    // now that both players are out of play.
    SetUnitShare(*unit, 9, true);
    EXPECT_NE(unit->Flags() & kAgentFlagSharedState, 0u);
    RemoveUnitShare(*unit, 2);
    EXPECT_EQ(unit->shareMaskCache, 1 << 9);

    // A carrier adds what its carrying ability reports, once it says it carries.
    static Agent* carrying = nullptr;
    // Members of a local class cannot use the function's automatic variables, which is why
    // carrying is static.
    struct Carrier : UnitServices {
        Agent* FindAbility(Agent&, TypeCode code) override {
            return code == kCarryingAbilityCode ? carrying : nullptr;
        }
    } services;
    // Any agent will do, as CarriedShareMask below ignores its argument; it only must not be null.
    carrying = listener;
    UnitServicesPort::Install(services);
    struct CarriedShares final : UnitAbilityHooks {
        std::uint32_t CarriedShareMask(Agent&) const override { return 1u << 5; }
    } abilities;
    UnitAbilityPort::Install(abilities);
    // The hooks are in place, but without kAgentFlagCarrying the ability is not asked.
    EXPECT_EQ(GetUnitShareMask(*unit), 1u << 9);
    unit->SetFlags(unit->Flags() | kAgentFlagCarrying);
    UpdateUnitShareMaskCache(*unit);
    EXPECT_EQ(unit->shareMaskCache, (1 << 9) | (1 << 5));
    // services and abilities are locals, so the ports must let go of them before the test ends.
    UnitAbilityPort::TakeBack();
    UnitServicesPort::TakeBack();
}

TEST_F(UnitDetectionTest, RecordsSaveTheirCountsAndRefuseTooManySlots) {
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
    // The count has to survive as well as the mask: with 1 in place of 2, the first removal would
    // already clear the bit.
    EXPECT_EQ(loaded->counts[2], 2);
    EXPECT_EQ(loaded->counts[9], 1);

    // The last 17 words are the mask, the slot count and 16 counts: store 17 slots.
    std::vector<std::uint8_t> bytes(out.Data(), out.Data() + out.Length());
    // 17 words of 4 bytes make 68 from the end, which lands on the slot count just ahead of the 16
    // counts. Writing 17 into its first byte is enough, as the low byte comes first.
    const std::size_t slotCountAt = bytes.size() - 17 * 4;
    bytes[slotCountAt] = 17;
    // Gives the seventeenth slot its word, so that the load fails over the slot count and not for
    // want of data.
    bytes.insert(bytes.end(), 4, 0);
    auto* const refused = dynamic_cast<ShareRecord*>(CreateAgent(ShareRecord::kTypeCode));
    ASSERT_NE(refused, nullptr);
    platform::objects::MemoryStream bad(bytes.data(), bytes.size());
    refused->LoadState(bad);
    EXPECT_TRUE(bad.Failed());
    EXPECT_EQ(refused->counts.count, 16);
}

}  // namespace
}  // namespace tessera
