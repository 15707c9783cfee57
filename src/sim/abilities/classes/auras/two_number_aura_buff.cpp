/*
 * Decides at a refresh whether a two-number buff is renewed and which of its numbers change,
 * counting differences below 0.001 as equal.
 */
#include "sim/abilities/classes/auras/two_number_aura_buff.h"

#include "sim/abilities/base/buff_bases.h"

namespace tessera {
namespace {

constexpr Real kTolerance = 0.001f;

}  // namespace

void RefreshTwoNumbers(BuffBAUR& buff, TwoNumberAuraBuff& numbers, const Real a, const Real b) {
    const Real ownA = numbers.FirstNumber();
    const Real ownB = numbers.SecondNumber();
    // Against 0.1 and 0.2, an aura of 0.05 and 0.2 still renews the lifetime, although it replaces
    // neither number.
    if (ownA - a >= kTolerance && ownB - b >= kTolerance) return;
    buff.BuffSetExpiry(BuffBAUR::kLifetime, false);
    const bool strongerA = a - ownA >= kTolerance;
    const bool strongerB = b - ownB >= kTolerance;
    if (strongerA || strongerB)
        numbers.ApplyChangedNumbers(strongerA ? a : kRealZero, strongerB ? b : kRealZero);
}

bool TakesChangedNumber(const Real number) {
    return number != kRealZero;
}

}  // namespace tessera
