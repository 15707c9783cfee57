#include "model/engine_random.h"

namespace tessera {

std::uint32_t FxRandom::Next() {
    // A 32-bit linear congruential step; the high half of the state changes most.
    state_ = state_ * 1664525u + 1013904223u;
    return state_;
}

FxRandom& GetFxRandom() {
    static FxRandom generator;
    return generator;
}

}  // namespace tessera
