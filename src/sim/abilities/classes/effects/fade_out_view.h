#pragma once
// What the model layer does for a fade-out effect ("Xdis"): it binds the target's model alpha to
// the effect's fade (TwoListenerTracker::FadeAlpha) while it runs, and gives the alpha back whole when
// the effect ends. The default binds and sets nothing, so the target stays as it is shown.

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
};

using FadeOutViewPort = Port<FadeOutView>;

}  // namespace tessera
