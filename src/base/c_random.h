#pragma once
// The view's casual random numbers: a small generator of the C library's kind (a linear
// congruential generator with 15-bit results), seeded from the clock at start-up.
//
// It is shared and not synchronised between players: nothing whose result must replay identically
// on every player's machine (the simulation, anything a saved game or a peer sees) may draw from
// it; those use the synchronised random streams.

#include <cstdint>

namespace tessera {

class CRandomGenerator {
  public:
    static constexpr std::int32_t kMax = 32767;

    explicit CRandomGenerator(std::uint32_t seed = 1) : state_(seed) {}
    void Seed(std::uint32_t seed) { state_ = seed; }
    // 0 to kMax.
    std::int32_t Next();

  private:
    std::uint32_t state_;
};

// The process-wide generator.
CRandomGenerator& GetCRandomGenerator();
// Back to the state of a fresh process (seed 1).
void ResetCRandomGenerator();

// start when end - start < 1 (nothing drawn), else start + (draw mod (end - start)).
std::int32_t CRandomIntInRange(std::int32_t start, std::int32_t end);
// lo + draw / kMax x (hi - lo): lo to hi, both included.
float CRandomFloatInRange(float lo, float hi);
// CRandomIntInRange(0, 255): 0 to 254.
std::int32_t CRandomByte();

}  // namespace tessera
