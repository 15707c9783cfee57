#pragma once
// The chance scheme of the abilities that roll on their owner's attacks: a nominal chance in
// percent becomes the increment per attempt, and attempt n since the last success succeeds with
// n times the increment, so that the rate of successes matches the nominal chance while long runs
// without one are rare.

#include "base/real.h"

namespace tessera {

// Entry int(c * 0.2 + 0.5), clamped to 0..20, of the fixed table (ten-thousandths): 5 % gives
// 0.0038, 25 % 0.0819, 50 % 0.2562, 100 % 1.
Real ChanceToIncrement(Real percent);

}  // namespace tessera
