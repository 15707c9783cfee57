#pragma once
// The rules the selected-unit panels show numbers by: the tenths that gold and lumber are kept
// in, the rounding of range and armour, the bonus text and its colour, the speed classes, the
// upkeep level, which weapons get an attack frame, and how cargo slots are laid out.

#include <cstdint>
#include <string>

#include "base/real.h"

namespace tessera {

// 10 for unit states 1 and 2 (gold and lumber, kept in tenths), 1 for every other state.
std::int32_t UnitStateScale(std::int32_t state);

// A whole number with its thousands grouped: 1234 shows "1,234".
std::string FormatCount(std::int64_t value);

// Range and armour are rounded to the nearest whole number, halves away from zero.
std::int32_t RoundStat(Real value);

// The texts a bonus is shown with: its colour start by sign, the number format ("%s" of the
// grouped number with its sign) and the colour end.
struct BonusTexts {
    std::string positiveStart;
    std::string negativeStart;
    std::string format;  // one %s: the signed number
    std::string end;
};
// Empty for a sum of zero.
std::string BonusText(std::int32_t sum, const BonusTexts& texts);

// The speed class 1 to 5 of a movement speed against four ascending thresholds.
std::int32_t SpeedClass(Real speed, const Real (&thresholds)[4]);

// The cooldown class 1 (slowest) to 5 of a weapon's cooldown against four descending thresholds:
// at least the first is class 1, below the last class 5.
std::int32_t CooldownClass(Real cooldown, const Real (&thresholds)[4]);

// A speed or cooldown class's text in the colour of its bonus sum's sign; plain when the sum is
// within nearZero of zero.
std::string ColouredClassText(const std::string& text, Real bonusSum, Real nearZero, const BonusTexts& texts);

// The index of the first of three ascending food thresholds at least the food used; a zero
// threshold ends the search at its index; past the last threshold, 3.
std::int32_t UpkeepLevel(std::int32_t foodUsed, const std::int32_t (&thresholds)[3]);

// Which attack frames the two weapons take: a weapon shows when it exists, is enabled and does
// not aim at air; weapon 1 is left out when weapon 0 shows with the same attack type, but still
// counts for the layout.
struct AttackFramesChoice {
    int weapon0Frame = -1;  // 0 first frame, 1 second frame, -1 none
    int weapon1Frame = -1;
    int shownCount = 0;
};
AttackFramesChoice ChooseAttackFrames(bool weapon0Passes, bool weapon1Passes, bool sameAttackType);

// Cargo slots: the count brought into 0 to 8; below 4 or exactly 5 one row of them, else two rows
// holding half each, rounded up so that an odd count keeps every slot.
struct CargoLayout {
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    bool oneRow = true;
};
CargoLayout CargoSlotLayout(std::int32_t slots);

}  // namespace tessera
