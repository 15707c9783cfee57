/*
 * Turns a nominal percentage into a per-attempt step by rounding to the nearest multiple of five
 * and reading a fixed table.
 */
#include "sim/abilities/classes/attack_modifiers/attack_chance.h"

#include <array>
#include <cstdint>

#include "base/real_math.h"

namespace tessera {
namespace {

constexpr std::array<std::int32_t, 21> kIncrements = {0,    38,   147,  320,  547,  819,  1126,
                                                      1461, 1815, 2184, 2562, 2953, 3333, 3781,
                                                      4203, 4607, 5000, 5799, 6666, 7706, 10000};

}  // namespace

Real ChanceToIncrement(const Real percent) {
    // 12 gives 2.9, hence entry 2 and 0.0147; 2 gives 0.9, hence entry 0 and no chance.
    std::int32_t index = RealToInt32(percent * 0.2f + 0.5f);
    if (index < 0) index = 0;
    if (index > 20) index = 20;
    return static_cast<Real>(kIncrements[static_cast<std::size_t>(index)]) / 10000.0f;
}

}  // namespace tessera
