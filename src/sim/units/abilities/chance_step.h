#pragma once
// The chance-step table of chance-based abilities: it turns a nominal chance in percent into a
// per-try value.

#include <cstdint>

#include "base/real.h"

namespace tessera {

inline constexpr std::int32_t kChanceSteps = 21;

// The per-try value of a chance in percent, by steps of 5 (halves up): 5 gives 0.0038, 50 gives
// 0.2562, 100 and above 1, below 0 gives 0.
Real ChanceStep(Real percent);

}  // namespace tessera
