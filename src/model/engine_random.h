#pragma once
// The engine random generator of the model layer, here a small deterministic generator: the same
// seed gives the same values on every machine. The random unit-type picks of the object-type data
// draw from it.

#include <cstdint>

namespace tessera {

class FxRandom {
  public:
    explicit FxRandom(std::uint32_t seed = kDefaultSeed) : state_(seed) {}
    void Seed(std::uint32_t seed) { state_ = seed; }
    std::uint32_t Next();

    static constexpr std::uint32_t kDefaultSeed = 0x2545F491u;

  private:
    std::uint32_t state_;
};

FxRandom& GetFxRandom();

}  // namespace tessera
