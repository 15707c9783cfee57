#pragma once
// The model side of the beams abilities strike with: each live beam is drawn as the beam model,
// stretched from its source's impact point to its target's and moved along with them every frame,
// where the local player sees either end. It only reads the simulation, so a loaded game's beams
// are drawn again as they are found.

#include "base/matrix4.h"
#include "base/vector3.h"

namespace tessera {

// The beam model's placement: its length along x, turned from `from` towards `to` (the model is
// kBeamModelLength long).
inline constexpr float kBeamModelLength = 100.0f;
Matrix4 BeamModelRotation(const Vector3& from, const Vector3& to);

// Once a frame, before the world is drawn: models for new beams, placed anew, dropped for beams
// that ended.
void PushBeamModels();
// Drops every beam model (between games).
void ClearBeamModels();

}  // namespace tessera
