/*
 * Turns a percentage into an index by steps of five, holds it inside the table and returns that
 * entry divided by 10000.
 */
#include "sim/units/abilities/chance_step.h"

#include <array>

#include "base/real_math.h"

namespace tessera {
namespace {

constexpr std::array<std::int32_t, kChanceSteps> kChanceStepNumerators = {
    0,    38,   147,  320,  547,  819,  1126, 1461, 1815, 2184,  2562,
    2953, 3333, 3781, 4203, 4607, 5000, 5799, 6666, 7706, 10000,
};

}  // namespace

Real ChanceStep(const Real percent) {
    // Adding a half before the cut to an integer rounds to the nearest step: 2.4 gives 0.98 and
    // index 0, 2.5 gives index 1.
    std::int32_t i = RealToInt32(percent * Real(0.2f) + Real(0.5f));
    if (i < 0) i = 0;
    if (i > kChanceSteps - 1) i = kChanceSteps - 1;
    return Real(kChanceStepNumerators[i]) / Real(10000);
}

}  // namespace tessera
