#pragma once
// The frame rate from the processor ticks between presents: a ring of the last 128 deltas with
// running sums over the last 8, 16, 32 and 128, each turned into frames per second.

#include <array>
#include <cstdint>

namespace tessera {

class FrameRateMeter {
  public:
    static constexpr int kRingSize = 128;
    static constexpr float kTooFastRate = 99.99f;
    // A window whose ticks sum to at most this reports kTooFastRate.
    static constexpr std::uint64_t kTooFastTicks = 1024;

    // `ticksPerSecond` is the tick source's clock rate.
    explicit FrameRateMeter(double ticksPerSecond = 1e9);
    // The ticks of one frame (since the previous present).
    void AddFrameTicks(std::uint64_t ticks);
    // Frames per second over the chosen window.
    float GetRate() const;
    float GetWindowRate(int window) const;
    // Up to 8: the 8-frame window; up to 16: 16; above 32: 128; otherwise 32.
    void SetFrameRateWindow(int frames);
    int GetFrameRateWindow() const { return kWindowLengths[chosen_]; }

  private:
    static constexpr std::array<int, 4> kWindowLengths = {8, 16, 32, 128};

    double ticksPerSecond_;
    std::array<std::uint64_t, kRingSize> ring_{};
    std::array<std::uint64_t, 4> sums_{};
    int next_ = 0;
    int chosen_ = 1;
};

}  // namespace tessera
