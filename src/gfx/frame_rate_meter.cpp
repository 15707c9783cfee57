/*
 * Keeps a running tick sum per window, so adding a frame and reading a rate take no pass over the
 * ring.
 */
#include "gfx/frame_rate_meter.h"

namespace tessera {

// A rate of zero or less, or a NaN, falls back to 1e9 ticks per second.
FrameRateMeter::FrameRateMeter(const double ticksPerSecond)
    : ticksPerSecond_(ticksPerSecond > 0.0 ? ticksPerSecond : 1e9) {}

void FrameRateMeter::AddFrameTicks(const std::uint64_t ticks) {
    for (std::size_t w = 0; w < kWindowLengths.size(); ++w) {
        // The delta that leaves this window is the one `length` places back in the ring.
        const int leaving = (next_ - kWindowLengths[w] + kRingSize) % kRingSize;
        sums_[w] += ticks;
        sums_[w] -= ring_[static_cast<std::size_t>(leaving)];
    }
    // Stored only after the loop: for the 128-frame window the leaving slot is next_ itself, so
    // its old value must be read first.
    ring_[static_cast<std::size_t>(next_)] = ticks;
    next_ = (next_ + 1) % kRingSize;
}

float FrameRateMeter::GetWindowRate(const int window) const {
    if (window < 0 || window >= static_cast<int>(kWindowLengths.size())) return 0.0f;
    const std::uint64_t sum = sums_[static_cast<std::size_t>(window)];
    // Also catches a sum of 0, before any frame was added, so the division below is defined.
    if (sum <= kTooFastTicks) return kTooFastRate;
    // 16 frames summing to 320,000,000 ticks at 1e9 per second give 50.
    return static_cast<float>(ticksPerSecond_ * kWindowLengths[static_cast<std::size_t>(window)] /
                              static_cast<double>(sum));
}

float FrameRateMeter::GetRate() const {
    return GetWindowRate(chosen_);
}

void FrameRateMeter::SetFrameRateWindow(const int frames) {
    if (frames <= 8) {
        chosen_ = 0;
    } else if (frames <= 16) {
        chosen_ = 1;
    } else if (frames > 32) {
        chosen_ = 3;
    } else {
        chosen_ = 2;
    }
}

}  // namespace tessera
