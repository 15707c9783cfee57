/*
 * Checks how an entry chooses a slot for a mouse button, and what its reset and tooltip setters
 * change or keep. The first test is table-driven over pairs of slot flags; the second walks a
 * single entry through a sequence of calls, so its steps depend on their order.
 */
#include "ui/game/command/command_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace tessera {
namespace {

namespace sf = command_slot_flags;

TEST(CommandEntryTest, TheMouseButtonPicksTheFirstUsableSlotOfItsKind) {
    struct Case {
        const char* name;
        std::uint32_t first;
        std::uint32_t second;
        std::int32_t left;
        std::int32_t right;
    };
    // 0x2080 is the right-button bit with the disabled bit, 0x81 the disabled bit with another one
    // set, and 0x2001 a usable right-button slot.
    const Case cases[] = {
        {"reset entry", 0, 0, -1, -1},
        {"left order first", 0x1, 0x1 | sf::kRightButton, 0, 1},
        {"disabled right slot is never chosen", 0x2080, 0x1, 1, -1},
        {"disabled left slot passes to the next", 0x81, 0x4, 1, -1},
        {"right order first", 0x2001, 0x8, 1, 0},
    };
    for (const Case& c : cases) {
        CommandEntry entry;
        entry.flags = {c.first, c.second};
        EXPECT_EQ(entry.FindSlot(kLeftButtonKind), c.left) << c.name;
        EXPECT_EQ(entry.FindSlot(kRightButtonKind), c.right) << c.name;
        // Kind 2 is neither the left kind, 1, nor the right kind, 4.
        EXPECT_EQ(entry.FindSlot(2), -1) << c.name << ": other buttons have no slot";
    }
}

TEST(CommandEntryTest, ResetKeepsTheCardsCountsAndTheTooltipSettersBoundTheirTexts) {
    CommandEntry entry;
    // The constructor already runs Reset, so a new entry starts with the empty-slot order.
    EXPECT_EQ(entry.orders[0], 0xD0142u);
    EXPECT_EQ(entry.tooltipKind, TooltipKind::kNone);
    EXPECT_EQ(entry.hotKey, -1);
    entry.selectedCount = 3;
    entry.iconColourState = 1;
    // 300 characters are cut to 95, one below the title size.
    entry.SetFullTooltip(std::string(300, 't').c_str(), "line", 10, 0, 5);
    EXPECT_EQ(entry.tooltipKind, TooltipKind::kFull);
    EXPECT_EQ(entry.title.size(), CommandEntry::kTitleSize - 1);
    EXPECT_EQ(entry.cost3, 5);
    entry.SetShortTooltip(nullptr, 4);
    EXPECT_EQ(entry.tooltipKind, TooltipKind::kFull) << "a null title changes nothing";
    entry.SetShortTooltip("short", 4);
    EXPECT_EQ(entry.tooltipKind, TooltipKind::kShort);
    EXPECT_TRUE(entry.secondLine.empty());
    EXPECT_EQ(entry.cost1, 0);
    EXPECT_EQ(entry.shortValue, 4);
    entry.Reset();
    EXPECT_EQ(entry.tooltipKind, TooltipKind::kNone);
    EXPECT_TRUE(entry.title.empty());
    EXPECT_EQ(entry.selectedCount, 3u);
    EXPECT_EQ(entry.iconColourState, 1);
}

}  // namespace
}  // namespace tessera
