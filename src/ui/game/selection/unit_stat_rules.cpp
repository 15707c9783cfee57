/*
 * Turns stored game numbers into the texts, classes and layout choices that panels show. The
 * functions keep no state and depend only on their arguments, so they can be called in any order;
 * the bonus text builds on the digit grouping.
 */
#include "ui/game/selection/unit_stat_rules.h"

#include <algorithm>
#include <cstdio>

namespace tessera {

std::int32_t UnitStateScale(const std::int32_t state) {
    return state == 1 || state == 2 ? 10 : 1;
}

std::string FormatCount(const std::int64_t value) {
    const bool negative = value < 0;
    // Through unsigned so that the lowest value has a magnitude too.
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits;
    int inGroup = 0;
    do {
        // Digits are collected from the lowest up, and a comma is added only when a fourth digit
        // follows: 1234 gathers as "432,1" and is reversed, while 999 gets none.
        if (inGroup == 3) {
            digits.push_back(',');
            inGroup = 0;
        }
        digits.push_back(static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
        ++inGroup;
    } while (magnitude != 0);
    if (negative) digits.push_back('-');
    std::reverse(digits.begin(), digits.end());
    return digits;
}

std::int32_t RoundStat(const Real value) {
    const float v = value;
    // Past the range of the result the nearest end stands in.
    if (!(v > -2147483520.0f)) return v != v ? 0 : INT32_MIN;
    // This limit is the largest float below 2^31, so what passes still fits the cast.
    if (v > 2147483520.0f) return INT32_MAX;
    // The cast cuts toward zero, so the half is added away from it: 2.5 becomes 3, and -0.4
    // becomes -0.9, then 0.
    return static_cast<std::int32_t>(v > 0.0f ? v + 0.5f : v - 0.5f);
}

std::string BonusText(const std::int32_t sum, const BonusTexts& texts) {
    if (sum == 0) return {};
    // FormatCount writes the minus itself, so only the plus is added.
    const std::string number = (sum > 0 ? "+" : "") + FormatCount(sum);
    char body[128];
    std::snprintf(body, sizeof body, texts.format.empty() ? "%s" : texts.format.c_str(), number.c_str());
    return (sum > 0 ? texts.positiveStart : texts.negativeStart) + body + texts.end;
}

std::int32_t SpeedClass(const Real speed, const Real (&thresholds)[4]) {
    std::int32_t speedClass = 1;
    for (const Real threshold : thresholds) {
        // Strictly above: a speed equal to a threshold stays in the lower class.
        if (speed > threshold) ++speedClass;
    }
    return speedClass;
}

std::int32_t CooldownClass(const Real cooldown, const Real (&thresholds)[4]) {
    std::int32_t cooldownClass = 1;
    for (const Real threshold : thresholds) {
        if (cooldown < threshold) ++cooldownClass;
    }
    return cooldownClass;
}

std::string ColouredClassText(const std::string& text, const Real bonusSum, const Real nearZero,
                              const BonusTexts& texts) {
    if (!(bonusSum > nearZero || bonusSum < -nearZero)) return text;
    return (bonusSum > 0.0f ? texts.positiveStart : texts.negativeStart) + text + texts.end;
}

std::int32_t UpkeepLevel(const std::int32_t foodUsed, const std::int32_t (&thresholds)[3]) {
    for (std::int32_t i = 0; i < 3; ++i) {
        // The zero test matters for short tables: 60 against 40, 0, 0 passes 40 and stops at level
        // 1.
        if (thresholds[i] == 0 || thresholds[i] >= foodUsed) return i;
    }
    return 3;
}

AttackFramesChoice ChooseAttackFrames(const bool weapon0Passes, const bool weapon1Passes,
                                      const bool sameAttackType) {
    AttackFramesChoice choice;
    choice.shownCount = (weapon0Passes ? 1 : 0) + (weapon1Passes ? 1 : 0);
    if (weapon0Passes) choice.weapon0Frame = 0;
    // Alone, weapon 1 moves up into the first frame.
    if (weapon1Passes && !(weapon0Passes && sameAttackType)) choice.weapon1Frame = weapon0Passes ? 1 : 0;
    return choice;
}

CargoLayout CargoSlotLayout(const std::int32_t slots) {
    const std::int32_t n = std::clamp(slots, 0, 8);
    if (n < 4 || n == 5) return {n > 0 ? 1 : 0, n, true};
    return {2, (n + 1) / 2, false};
}

}  // namespace tessera
