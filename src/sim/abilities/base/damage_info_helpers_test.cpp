#include "sim/abilities/base/damage_info_helpers.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

DamageInfo Record(Real amount, Real bonus) {
    DamageInfo info = InitDamageInfo(amount, 16, nullptr, 0, 0);
    info.extraAmount = bonus;
    return info;
}

TEST(DamageInfoHelpers, OnlyTheFirstBonusCounts) {
    DamageInfo info = Record(10, 0);
    EXPECT_TRUE(DamageInfoAddBonus(info, 5, 7));
    EXPECT_EQ(info.amount, 15.0f);
    EXPECT_EQ(info.extraAmount, 5.0f);
    EXPECT_EQ(info.extraWord, 7u);
    EXPECT_FALSE(DamageInfoAddBonus(info, 50, 8)) << "a larger second bonus does not replace the first";
    EXPECT_EQ(info.amount, 15.0f);
    EXPECT_EQ(info.extraWord, 7u);
}

TEST(DamageInfoHelpers, AbsorbingAndScalingKeepTheBonusWithinTheAmount) {
    struct Case {
        Real amount, bonus, taken, rest;
        Real amountAfter, bonusAfter;
    };
    const Case cases[] = {
        {10, 0, 12, 1, 1, 0},   // taken covers it: exactly rest remains
        {10, 4, 12, 1, 1, 1},   // and the bonus follows the rest
        {10, 4, 3, 0, 7, 4},    // the bonus still fits
        {10, 4, 8, 0, 2, 2},    // the bonus shrinks to the amount
        {10, 0, 10, 2, 2, 0},   // taken equal to the amount counts as covering it
    };
    for (const Case& c : cases) {
        DamageInfo info = Record(c.amount, c.bonus);
        DamageInfoAbsorb(info, c.taken, c.rest);
        EXPECT_EQ(info.amount, c.amountAfter) << c.amount << " " << c.bonus << " " << c.taken;
        EXPECT_EQ(info.extraAmount, c.bonusAfter) << c.amount << " " << c.bonus << " " << c.taken;
    }
    DamageInfo info = Record(10, 4);
    DamageInfoScale(info, 0.5f);
    EXPECT_EQ(info.amount, 5.0f);
    EXPECT_EQ(info.extraAmount, 2.0f);
}

}  // namespace
}  // namespace tessera
