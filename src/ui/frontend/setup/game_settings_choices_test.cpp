/*
 * Checks the conversions between settings words and controls with tables of words and expected
 * readings. The words are picked at the edges: half of a bit pair, several reveal bits at once,
 * and none. The panel's reading and the summary's are tested apart because they rank the reveal
 * bits differently.
 */
#include "ui/frontend/setup/game_settings_choices.h"

#include <gtest/gtest.h>

namespace tessera::frontend {
namespace {

TEST(GameSettingsChoicesTest, TheSettingsWordReadsAsTheBoxesAndMenus) {
    const struct {
        std::uint32_t flags;
        std::array<bool, 5> boxes;
        int visibility;
        int reveal;
    } cases[] = {
        // The default word: boxes 1 and 2, no observers, the first visibility choice.
        {kPanelDefaultSettings, {true, true, false, false, false}, 2, 0},
        {0x600, {true, false, false, false, false}, 2, 1},
        // Box 1 needs both of its bits.
        {0x400, {false, false, false, false, false}, 2, 1},
        {0x200, {false, false, false, false, false}, 2, 1},
        {0x10000 | 0x40000 | 0x20000, {false, false, true, true, true}, 2, 1},
        {0x30, {}, 0, 1},
        {0x20, {}, 1, 1},
        {0x10, {}, 2, 1},
        // The first reveal bit in menu order wins; none reads as the second choice.
        {0x8 | 0x1, {}, 2, 0},
        {0x1 | 0x2, {}, 2, 1},
        {0x2 | 0x4, {}, 2, 2},
        {0x4, {}, 2, 3},
    };
    for (const auto& c : cases) {
        const GameSettingsChoices choices = ChoicesOfFlags(c.flags);
        // std::hex prints the failing word in the base the table uses.
        EXPECT_EQ(choices.boxes, c.boxes) << std::hex << c.flags;
        EXPECT_EQ(choices.visibility, c.visibility) << std::hex << c.flags;
        EXPECT_EQ(choices.reveal, c.reveal) << std::hex << c.flags;
    }
}

TEST(GameSettingsChoicesTest, TheControlsGiveBackTheWordTheyShow) {
    // A word survives the round trip if it has both box 1 bits or neither, no lone 0x10 and
    // exactly one reveal bit, as these four do.
    for (const std::uint32_t flags :
         {kPanelDefaultSettings, 0x600u | 0x30u | 0x4u, 0x40u | 0x20u | 0x1u, 0x2u}) {
        EXPECT_EQ(FlagsOfChoices(ChoicesOfFlags(flags)), flags) << std::hex << flags;
    }
    // A word without a reveal bit gains the one its second choice stands for.
    EXPECT_EQ(FlagsOfChoices(ChoicesOfFlags(0x40)), 0x41u);
}

TEST(GameSettingsSummaryTest, TheStandardWordHidesTheSummaryAndOthersShowTheirLines) {
    EXPECT_FALSE(SummaryOfFlags(0x648).shown);
    // 0x649 is the standard word plus 0x1. It still holds 0x8, which the panel would rank first,
    // but the summary goes by 0x1.
    const GameSettingsSummaryLines one = SummaryOfFlags(0x649);
    ASSERT_TRUE(one.shown);
    EXPECT_TRUE(one.yes[0] && one.yes[1]);
    EXPECT_EQ(one.revealText, 0) << "0x1 is text D";
    // With 0x4 and 0x2 both set the summary takes 0x4 and gives 1, and 0x8 gives 3 just as no
    // reveal bit does.
    const struct {
        std::uint32_t flags;
        bool first;
        int visibility;
        int reveal;
    } cases[] = {
        {0x400, false, 2, 3}, {0x10, false, 2, 3},      {0x30, false, 0, 3}, {0x20, false, 1, 3},
        {0x8, false, 2, 3},   {0x4 | 0x2, false, 2, 1}, {0x2, false, 2, 2},  {0x600, true, 2, 3},
    };
    for (const auto& c : cases) {
        const GameSettingsSummaryLines lines = SummaryOfFlags(c.flags);
        EXPECT_TRUE(lines.shown);
        EXPECT_EQ(lines.yes[0], c.first) << std::hex << c.flags;
        EXPECT_EQ(lines.visibilityText, c.visibility) << std::hex << c.flags;
        EXPECT_EQ(lines.revealText, c.reveal) << std::hex << c.flags;
    }
}

}  // namespace
}  // namespace tessera::frontend
