#pragma once
// How an effect object's animations reach its model. The model layer installs one implementation
// for a running game; the default only hands the tokens to the model and answers no length.
// Only a local effect (one this machine alone sees) times its phases by the answer, so what the
// view answers never reaches the shared simulation.

#include <cstdint>

#include "base/port.h"
#include "base/real.h"

namespace tessera {

class EffectObject;

class EffectAnimationView {
  public:
    virtual ~EffectAnimationView() = default;
    // Plays the tokens on the effect's model, a being the model's request flags and b 0 waiting
    // behind a sequence that ends by itself (as a unit's animation operation takes them); answers
    // the length in seconds of what it plays.
    virtual Real PlayTokens(EffectObject& effect, const std::uint32_t* tokens, std::int32_t count,
                            std::uint32_t a, std::int32_t b);
};

using EffectAnimationViewPort = Port<EffectAnimationView>;

}  // namespace tessera
