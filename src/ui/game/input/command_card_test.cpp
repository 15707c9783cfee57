/*
 * Drives a command card alone, with no interface root or simulated units behind it. The fixture
 * adds records, counts their providers and merges their usable state; each test then calls Layout
 * and asks the card which button holds which order. Records have to be in place before Layout,
 * since the buttons are looked up after it.
 */
#include "ui/game/input/command_card.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

namespace crf = command_record_flags;

class CommandCardTest : public ::testing::Test {
  protected:
    // A record provided by n of the selected units, usable.
    CommandRecord& Provide(const OrderId order, const std::uint32_t n, const int column, const int row,
                           const std::uint32_t flags = 0) {
        CommandRecord& record = card.AddCommand(order, flags, 0xD0142, 0, column, row, "", false);
        // One call stands for one selected unit offering the order, so n is weighed against the
        // unit counts that a test passes to Layout.
        for (std::uint32_t i = 0; i < n; ++i) card.CountProvider(order, false);
        card.MergeUsable(order, false);
        return record;
    }
    CommandCard card;
};

TEST_F(CommandCardTest, ACommandOnlySomeUnitsHaveIsNotShownAndSingleSelectionCommandsNeedOneUnit) {
    Provide(0xD0100, 3, 0, 0);
    Provide(0xD0101, 2, 1, 0);
    // Offered by all three units, so a missing button can only come from the single-selection
    // flag, not from too few providers.
    Provide(0xD0102, 3, 2, 0, crf::kSingleSelection);
    card.Layout(3, 3, false, false);
    EXPECT_NE(card.FindButton(0xD0100), nullptr);
    EXPECT_EQ(card.FindButton(0xD0101), nullptr) << "two of three";
    EXPECT_EQ(card.FindButton(0xD0102), nullptr) << "not with three selected";
}

TEST_F(CommandCardTest, ATakenCellMovesTheCommandRightAndDownAndTheThirteenthIsDropped) {
    Provide(0xD0200, 1, 3, 1);
    Provide(0xD0201, 1, 3, 1);
    // Eleven orders all ask for (0, 0). Offsets 0 to 3 fill row 0, 4 to 6 the first three cells of
    // row 1, and 7 to 9 what is left of row 2 after 0xD0201. With the two records above, that
    // makes thirteen commands for twelve cells.
    for (OrderId order = 0xD0100; order < 0xD0100 + 11; ++order) Provide(order, 1, 0, 0);
    card.Layout(1, 1, false, false);
    EXPECT_EQ(card.ButtonAt(3, 1).command->order, 0xD0200u);
    EXPECT_EQ(card.ButtonAt(0, 2).command->order, 0xD0201u) << "from the row's end to the next row";
    EXPECT_EQ(card.ButtonAt(3, 2).command->order, 0xD0100u + 9);
    EXPECT_EQ(card.FindButton(0xD0100 + 10), nullptr) << "the thirteenth finds no free button";
}

TEST_F(CommandCardTest, AUsableReportWinsOverAnUnusableOneAndTheHotKeyFindsTheButton) {
    CommandRecord& record = Provide(0xD0100, 1, 0, 0);
    record.hotkey = 'M';
    record.targetFlags = 4;
    // Provide already reported the order usable; this later unusable report must not take that
    // back.
    card.MergeUsable(0xD0100, true);
    card.Layout(1, 1, false, false);
    // Asserted rather than expected, because the next line dereferences the button.
    ASSERT_NE(card.FindButton(0xD0100), nullptr);
    EXPECT_TRUE(card.FindButton(0xD0100)->enabled);
    OrderId order = 0;
    std::uint32_t flags = 0;
    ObjectHandle value;
    ASSERT_TRUE(card.FindHotkeyOrder('M', order, flags, value));
    EXPECT_EQ(order, 0xD0100u);
    EXPECT_EQ(flags, 4u);
    EXPECT_FALSE(card.FindHotkeyOrder('Q', order, flags, value));
}

}  // namespace
}  // namespace tessera
