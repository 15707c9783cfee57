/*
 * Draws 15-bit pseudo-random numbers from one shared generator and fits them to integer or float
 * ranges; each draw changes what later callers get.
 */
#include "base/c_random.h"

namespace tessera {

std::int32_t CRandomGenerator::Next() {
    // Unsigned arithmetic wraps modulo 2^32, as the recurrence needs. State 1 becomes 1103527590,
    // whose bits 16 to 30 are 16838.
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<std::int32_t>((state_ >> 16) & 0x7FFFu);
}

CRandomGenerator& GetCRandomGenerator() {
    static CRandomGenerator generator;
    return generator;
}

void ResetCRandomGenerator() {
    GetCRandomGenerator() = CRandomGenerator{};
}

std::int32_t CRandomIntInRange(const std::int32_t start, const std::int32_t end) {
    // The span in 64 bits: a range across the whole int32 span must not overflow.
    const std::int64_t span = static_cast<std::int64_t>(end) - start;
    if (span < 1) return start;
    // A draw is at most 32767, so a wider span yields only its first 32768 values. From -2 to 1
    // the span is 3, giving -2, -1 or 0.
    return static_cast<std::int32_t>(start + GetCRandomGenerator().Next() % span);
}

float CRandomFloatInRange(const float lo, const float hi) {
    constexpr float kScale = 1.0f / static_cast<float>(CRandomGenerator::kMax);
    return lo + static_cast<float>(GetCRandomGenerator().Next()) * kScale * (hi - lo);
}

std::int32_t CRandomByte() {
    return CRandomIntInRange(0, 255);
}

}  // namespace tessera
