/*
 * Checks the slot conversions against literal values and the layout planner mostly against
 * complete expected line lists. Kinds and races are also converted there and back, so a change to
 * one direction alone fails. The layout tests build their records with InTeam, of which the
 * planner reads only the team.
 */
#include "ui/frontend/setup/setup_slot_choices.h"

#include <gtest/gtest.h>

#include "ui/frontend/frontend_names.h"

namespace tessera::frontend {
namespace {

TEST(SetupSlotChoicesTest, KindsRacesAndStatusTextsFollowTheirTables) {
    EXPECT_EQ(KindIndexOf(kSlotOpen, kControllerComputer), kKindOpen);
    EXPECT_EQ(KindIndexOf(kSlotClosed, kControllerHuman), kKindClosed);
    EXPECT_EQ(KindIndexOf(kSlotOccupied, kControllerComputer), kKindComputer);
    EXPECT_EQ(KindIndexOf(kSlotOccupied, kControllerHuman), kKindPerson);
    // The trip starts from the kind because several state and controller pairs share one: an open
    // slot is kKindOpen with either controller.
    for (const int kind : {kKindPerson, kKindOpen, kKindClosed, kKindComputer}) {
        const auto [state, controller] = SlotStateOfKind(kind);
        EXPECT_EQ(KindIndexOf(state, controller), kind);
    }
    // 0x41 is race 1 with the ignored bit set; 3 has two race bits and 0 has none, so both fall
    // back to item 0.
    const struct {
        std::uint32_t race;
        int item;
    } races[] = {{32, 0}, {1, 1}, {2, 2}, {8, 3}, {4, 4}, {0x41, 1}, {3, 0}, {0, 0}};
    for (const auto& r : races) EXPECT_EQ(RaceItemOf(r.race), r.item) << r.race;
    for (int item = 0; item < 5; ++item) EXPECT_EQ(RaceItemOf(RaceOfItem(item)), item);
    EXPECT_EQ(StatusTextOf(99), SlotStatusText::kNumber);
    EXPECT_EQ(StatusTextOf(100), SlotStatusText::kNone);
    EXPECT_EQ(StatusTextOf(253), SlotStatusText::kNone);
    EXPECT_EQ(StatusTextOf(254), SlotStatusText::kFailed);
    EXPECT_EQ(StatusTextOf(255), SlotStatusText::kWaiting);
}

TEST(SetupSlotChoicesTest, TheEntryAfterTheLastTeamIsTheObservers) {
    EXPECT_EQ(TeamOfChoice(0, 3), 0);
    EXPECT_EQ(TeamOfChoice(2, 3), 2);
    // With three teams the entries 0 to 2 are teams, so entry 3 is one past the last and means no
    // team.
    EXPECT_EQ(TeamOfChoice(3, 3), kNoTeam);
}

SetupSlotRecord InTeam(std::uint8_t team) {
    SetupSlotRecord r;
    r.state = kSlotOccupied;
    r.team = team;
    return r;
}

TEST(SetupSlotChoicesTest, GroupedLayoutHeadsEachTeamInTeamOrderWithTheObserversLast) {
    // The teams stand out of order here, so the expected lines show sorting by team while slots 2
    // and 3, then 0 and 1, keep their order.
    const std::vector<SetupSlotRecord> slots = {InTeam(1), InTeam(1), InTeam(0), InTeam(0), InTeam(kNoTeam)};
    const std::vector<SlotLayoutLine> expected = {
        {true, 0, 0},  {false, 0, 2}, {false, 0, 3},      {true, 1, 0},
        {false, 1, 0}, {false, 1, 1}, {true, kNoTeam, 0}, {false, kNoTeam, 4},
    };
    EXPECT_EQ(PlanSlotLayout(slots, {}, true), expected);
    // Teams 0 and 2 with team 1 empty: the second header is team 2's.
    const auto gap = PlanSlotLayout({InTeam(0), InTeam(2)}, {}, true);
    ASSERT_EQ(gap.size(), 4u);
    EXPECT_EQ(gap[2], (SlotLayoutLine{true, 2, 0}));
}

TEST(SetupSlotChoicesTest, UnplacedSlotsAreLeftOutOfBothLayouts) {
    const std::vector<SetupSlotRecord> slots = {InTeam(0), InTeam(0), InTeam(1)};
    // Slot 1 is hidden, yet team 0 keeps its header because slot 0 is still placed.
    const std::vector<bool> placed = {true, false, true};
    const std::vector<SlotLayoutLine> flat = {{false, 0, 0}, {false, 1, 2}};
    EXPECT_EQ(PlanSlotLayout(slots, placed, false), flat);
    const std::vector<SlotLayoutLine> grouped = {{true, 0, 0}, {false, 0, 0}, {true, 1, 0}, {false, 1, 2}};
    EXPECT_EQ(PlanSlotLayout(slots, placed, true), grouped);
}

}  // namespace
}  // namespace tessera::frontend
