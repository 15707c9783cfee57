#pragma once
// What the model layer does for a fade-out effect ("Xdis"): the target's material layers blend
// from the effect's start, its model alpha is bound to the effect's fade
// (TwoListenerTracker::FadeAlpha) while it runs, and the alpha is given back whole when the effect
// ends; a cancelled effect also gives the layers their own blend modes back. The default binds and
// sets nothing, so the target stays as it is shown.

#include <cstdint>

#include "base/port.h"

namespace tessera {

class Agent;
class TwoListenerTracker;

class FadeOutView {
  public:
    virtual ~FadeOutView() = default;
    virtual void BindFadeOutAlpha(Agent& /*target*/, TwoListenerTracker& /*effect*/) {}
    virtual void SetTargetAlpha(Agent& /*target*/, std::int32_t /*alpha*/) {}
    virtual void SetTargetBlendMode(Agent& /*target*/, std::int32_t /*blendMode*/) {}
    virtual void RestoreTargetBlendModes(Agent& /*target*/) {}
};

using FadeOutViewPort = Port<FadeOutView>;

}  // namespace tessera
