#pragma once
// The default light: one light of the graphics layer's light list, alive from the start of the
// game text to its stop. Every operation opens the light's record (LightAddRef) while it works.

#include "base/port.h"

namespace tessera {

class Light;
class ModelInstance;

// Releases any previous default light, creates one and fills its record: off, directional,
// vector (0, 0, 1), both colours white, ambient intensity 1 and diffuse intensity 0.
void CreateDefaultLightSet();
// Destroys it; safe without one.
void ReleaseDefaultLightSet();
// Null outside the game text's start and stop.
Light* GetDefaultLight();
// The light is switched to the inverse of `on`.
void SetDefaultLightSwitch(int on);
// 1 when the light's reselection query answers 0 (nothing to choose again); 0 without a light.
int RefreshLightSelection();
// Switches the model instance's lights only when RefreshLightSelection answers 1.
void EnableModelLightsIfSettled(ModelInstance* instance, int on);

// The model layer's switch of an instance's lights, installed by the entry at start-up; the
// defaults switch nothing.
class ModelLights {
  public:
    virtual ~ModelLights() = default;
    virtual void Switch(ModelInstance* /*instance*/, int /*on*/) const {}
};
using ModelLightsPort = Port<const ModelLights>;

}  // namespace tessera
