#pragma once
// What the aura buffs that carry two numbers share (the speed aura's move and attack rate, the
// unholy aura's move and life rate): a refresh compares each number on its own, so a stronger
// aura raises only the number it is stronger in.

#include "base/real.h"
#include "base/shared_constants.h"

namespace tessera {

class BuffBAUR;

class TwoNumberAuraBuff {
  public:
    virtual ~TwoNumberAuraBuff() = default;
    virtual void ApplyFirstNumbers(Real a, Real b) = 0;
    // A number of 0 leaves its part as it is; any other takes the place of the old one.
    virtual void ApplyChangedNumbers(Real a, Real b) = 0;
    virtual Real FirstNumber() const = 0;
    virtual Real SecondNumber() const = 0;
};

// Nothing when both numbers are weaker than the buff's; otherwise the buff lives another 4
// seconds and each number that is stronger replaces the buff's.
void RefreshTwoNumbers(BuffBAUR& buff, TwoNumberAuraBuff& numbers, Real a, Real b);
// The number's part changes from old to the new number, unless the new one is 0.
bool TakesChangedNumber(Real number);

}  // namespace tessera
