/*
 * Pins the number rules of the unit panels with small tables of input and expected output,
 * concentrating on the values at and beside each boundary. The later tests do the same for the
 * format filling and the bar fractions that the panels use. Each test stands alone and needs no
 * game state.
 */
#include "ui/game/selection/unit_stat_rules.h"

#include <gtest/gtest.h>

#include "ui/game/selection/fill_bars.h"
#include "ui/game/selection/panel_parts.h"

namespace tessera {
namespace {

TEST(UnitStatRules, GoldAndLumberAreShownFromTheirTenthsWithGroupedThousands) {
    struct Case {
        std::int32_t state;
        std::int64_t stored;
        const char* shown;
    };
    const Case cases[] = {
        {1, 12345, "1,234"},        {2, 9, "0"},          {5, 12345, "12,345"},
        {1, 10000000, "1,000,000"}, {0, -1500, "-1,500"}, {3, 999, "999"},
    };
    for (const Case& c : cases) {
        // The division drops the tenths and does not round: 12345 in state 1 gives 1234, and 9 in
        // state 2 gives 0.
        EXPECT_EQ(FormatCount(c.stored / UnitStateScale(c.state)), c.shown) << c.state << " " << c.stored;
    }
    // The lowest value has no positive counterpart in 64 signed bits, so negating it as a signed
    // number would overflow.
    EXPECT_EQ(FormatCount(INT64_MIN), "-9,223,372,036,854,775,808");
}

TEST(UnitStatRules, BonusesShowOnlyWhenNotZeroInTheColourOfTheirSign) {
    // The space belongs to the format, so it lands between the colour start and the sign.
    const BonusTexts texts{"<up>", "<down>", " %s", "</>"};
    EXPECT_EQ(BonusText(0, texts), "");
    EXPECT_EQ(BonusText(3, texts), "<up> +3</>");
    EXPECT_EQ(BonusText(-2, texts), "<down> -2</>");
    EXPECT_EQ(BonusText(1200, texts), "<up> +1,200</>");
}

TEST(UnitStatRules, RangeAndArmourRoundHalvesAwayFromZero) {
    // The two huge values lie outside the 32-bit range and must come back as its ends.
    const std::pair<float, std::int32_t> cases[] = {
        {2.5f, 3}, {2.49f, 2}, {-2.5f, -3}, {-0.4f, 0}, {0.0f, 0}, {1e20f, INT32_MAX}, {-1e20f, INT32_MIN},
    };
    for (const auto& [value, rounded] : cases) EXPECT_EQ(RoundStat(value), rounded) << value;
}

TEST(UnitStatRules, SpeedClassesAndUpkeepLevelsFollowTheirThresholds) {
    const Real speeds[4] = {150, 250, 300, 400};
    // Each threshold is tried at its own value, which stays in the lower class; 151 and 401 show
    // the step up.
    const std::pair<float, std::int32_t> speedCases[] = {{0, 1},   {150, 1}, {151, 2},
                                                         {300, 3}, {400, 4}, {401, 5}};
    for (const auto& [speed, speedClass] : speedCases)
        EXPECT_EQ(SpeedClass(speed, speeds), speedClass) << speed;

    // Descending, since a shorter cooldown is the higher class: 2.5 is still class 1 and 2.49 is
    // class 2.
    const Real cooldowns[4] = {2.5f, 1.75f, 1.25f, 0.75f};
    const std::pair<float, std::int32_t> cooldownCases[] = {{3.0f, 1}, {2.5f, 1}, {2.49f, 2}, {1.75f, 2},
                                                            {1.5f, 3}, {1.0f, 4}, {0.75f, 4}, {0.5f, 5}};
    for (const auto& [cooldown, cooldownClass] : cooldownCases)
        EXPECT_EQ(CooldownClass(cooldown, cooldowns), cooldownClass) << cooldown;

    // The format is empty because a class text is only wrapped in the colours.
    const BonusTexts colours{"<up>", "<down>", "", "</>"};
    EXPECT_EQ(ColouredClassText("Fast", 0.5f, 0.01f, colours), "<up>Fast</>");
    EXPECT_EQ(ColouredClassText("Fast", -0.5f, 0.01f, colours), "<down>Fast</>");
    EXPECT_EQ(ColouredClassText("Fast", 0.005f, 0.01f, colours), "Fast") << "too small to colour";

    const std::int32_t food[3] = {40, 70, 100};
    // Food equal to a threshold still belongs to that threshold's level; one more moves it up.
    const std::pair<std::int32_t, std::int32_t> upkeepCases[] = {{0, 0},  {40, 0},  {41, 1},
                                                                 {70, 1}, {100, 2}, {101, 3}};
    for (const auto& [used, level] : upkeepCases) EXPECT_EQ(UpkeepLevel(used, food), level) << used;
    const std::int32_t shortTable[3] = {40, 0, 0};
    EXPECT_EQ(UpkeepLevel(60, shortTable), 1) << "a zero threshold ends the search";
}

TEST(UnitStatRules, WeaponsTakeAttackFramesByWhatPassesAndTheirTypes) {
    struct Case {
        bool w0, w1, same;
        int frame0, frame1, count;
    };
    const Case cases[] = {
        {true, true, true, 0, -1, 2},  // same type: one frame, laid out as two
        {true, true, false, 0, 1, 2},  {false, true, false, -1, 0, 1},  // weapon 1 takes the first frame
        {false, true, true, -1, 0, 1}, {true, false, true, 0, -1, 1},  {false, false, false, -1, -1, 0},
    };
    for (const Case& c : cases) {
        const AttackFramesChoice choice = ChooseAttackFrames(c.w0, c.w1, c.same);
        EXPECT_EQ(choice.weapon0Frame, c.frame0) << c.w0 << c.w1 << c.same;
        EXPECT_EQ(choice.weapon1Frame, c.frame1) << c.w0 << c.w1 << c.same;
        EXPECT_EQ(choice.shownCount, c.count) << c.w0 << c.w1 << c.same;
    }
}

TEST(UnitStatRules, CargoSlotsClampAndTheirTwoRowsKeepAnOddSlot) {
    struct Case {
        std::int32_t slots, rows, columns;
    };
    // Covers both ends of the clamp and the switch between layouts: 4 takes two rows, 5 goes back
    // to one, and 6 takes two again.
    const Case cases[] = {
        {-3, 0, 0}, {0, 0, 0}, {1, 1, 1}, {3, 1, 3}, {4, 2, 2},
        {5, 1, 5},  {6, 2, 3}, {7, 2, 4}, {8, 2, 4}, {50, 2, 4},
    };
    for (const Case& c : cases) {
        const CargoLayout layout = CargoSlotLayout(c.slots);
        EXPECT_EQ(layout.rows, c.rows) << c.slots;
        EXPECT_EQ(layout.columns, c.columns) << c.slots;
        // The grid may have a spare place but never too few: 7 slots get 2 x 4 = 8.
        EXPECT_GE(layout.rows * layout.columns, std::min(std::max(c.slots, 0), 8))
            << "no slot is lost: " << c.slots;
    }
}

TEST(UnitStatRules, FormatsFromTheDataNeverReadArgumentsTheyWereNotGiven) {
    EXPECT_EQ(FillFormat("%s / %s", {"10", "20"}), "10 / 20");
    // The two unfilled places vanish but the spaces around them stay, and %n is kept as plain
    // text.
    EXPECT_EQ(FillFormat("%s %s %s %n", {"a"}), "a   %n") << "missing arguments show nothing";
    // A doubled percent sign gives one, %d takes its argument as text, and the surplus argument is
    // ignored.
    EXPECT_EQ(FillFormat("100%% of %d", {"7", "extra"}), "100% of 7");
    EXPECT_EQ(FillFormat("trailing %", {}), "trailing %");
}

TEST(UnitStatRules, JobsAndLevelsGiveFractionsWithinTheBar) {
    // The first argument is the time remaining: 30 left of 120 means 90 done, or 0.75.
    EXPECT_FLOAT_EQ(JobProgressFraction(30.0f, 120.0f), 0.75f);
    EXPECT_EQ(JobProgressFraction(5.0f, 0.0f), 0.0f) << "a job without a whole has made no progress";
    // Less than nothing remaining would give 1.5, so the result is held at 1.
    EXPECT_EQ(JobProgressFraction(-5.0f, 10.0f), 1.0f);
    // Measured within the current level: (150 - 100) / (300 - 100) = 0.25.
    EXPECT_FLOAT_EQ(ExperienceFraction(150, 100, 300), 0.25f);
    EXPECT_EQ(ExperienceFraction(50, 100, 300), 0.0f);
    EXPECT_EQ(ExperienceFraction(500, 300, 300), 1.0f) << "no next level: the bar is full";
    // Unlike job progress, this is the share remaining, so the bar empties: 10 of 40 is 0.25.
    EXPECT_FLOAT_EQ(TimedLifeFraction(10.0f, 40.0f), 0.25f);
    EXPECT_EQ(TimedLifeFraction(5.0f, 0.0f), 1.0f) << "a life of no length is full while time remains";
    EXPECT_EQ(TimedLifeFraction(0.0f, 0.0f), 0.0f);
    EXPECT_EQ(TimedLifeFraction(-1.0f, 0.0f), 0.0f);
}

}  // namespace
}  // namespace tessera
