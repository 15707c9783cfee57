#pragma once
// Text conversions of Real, the system's 32-bit float number type, as data files carry it.

#include <cstddef>

#include "base/real.h"

namespace tessera {

// Leading white space, an optional sign, then a decimal number with optional fraction and
// exponent; conversion stops at the first character that does not belong. No number gives 0.
Real RealFromText(const char* text);
// The shortest decimal text that RealFromText reads back to the same value, cut to size
// (terminator included). Returns the characters written.
std::size_t RealWriteText(Real value, char* buffer, std::size_t size);

}  // namespace tessera
