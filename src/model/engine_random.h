#pragma once
// The random step of the model layer and of every stream that draws through it: FxRandom::Next
// advances a seeded RandomStream by one step. An FxRandom also holds a stream of its own, seeded
// explicitly, so equal seeds give equal values on every machine; the random unit-type picks of the
// object-type data draw from the module-wide one.

#include <cstdint>

#include "base/random_stream.h"

namespace tessera {

class FxRandom {
  public:
    explicit FxRandom(std::uint32_t seed = kDefaultSeed) { Seed(seed); }
    void Seed(std::uint32_t seed) { stream_.Seed(seed); }
    std::uint32_t Next() { return Next(stream_); }
    // One step of the stream: it allocates nothing and touches only the stream and its table.
    static std::uint32_t Next(RandomStream& stream) { return stream.Next(); }
    const RandomStream& Stream() const { return stream_; }

    static constexpr std::uint32_t kDefaultSeed = 0x2545F491u;

  private:
    RandomStream stream_{RandomStreamKind::View};
};

FxRandom& GetFxRandom();

}  // namespace tessera
