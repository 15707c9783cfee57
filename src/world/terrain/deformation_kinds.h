#pragma once
// The four shapes of the terrain's timed deformations: crater, ripple, moving wave and random.
// Each has a creation function, which packs its values into a request and starts it through the
// world facade, and an offset function, which the deformation set calls for every grid point of
// a deformation's rectangle (a negative offset lowers the ground).
//
// Parameters travel as the bits of 32-bit floats:
//   crater       x, y, radius, depth
//   ripple       x, y, radius, amplitude, half-turn x spatial frequency, half-turn x temporal
//                frequency, start fraction
//   moving wave  start x, start y, end x, end y, width, amplitude, lag share, travel share,
//                side x, side y
//   random       x, y, radius, minimum, maximum

#include <cstdint>

#include "base/vector3.h"
#include "world/terrain/terrain_deformations.h"

namespace tessera {

// Registers the four kinds with the world's deformation set (made when needed) and starts the
// random kind's stream afresh. The map load calls it once the terrain is read, so before any
// deformation of the map or of a saved game is made.
void RegisterDeformationKinds();

// Each answers the deformation's id, or -1 when it could not be started.
std::int32_t AddCraterDeformation(const Vector3& centre, std::int32_t duration, float radius, float depth,
                                  std::int32_t permanent);
std::int32_t AddRippleDeformation(const Vector3& centre, std::int32_t duration, float radius, float amplitude,
                                  std::int32_t cycles, float spatialFrequency, float temporalFrequency,
                                  float startFraction);
// speed in world units per second; lag in milliseconds before the tail leaves the start. A wave
// without a direction, distance or speed has nowhere to go: -1.
std::int32_t AddMovingWaveDeformation(const Vector3& start, float directionX, float directionY,
                                      float distance, float speed, float width, float amplitude,
                                      std::int32_t lag, std::int32_t cycles);
std::int32_t AddRandomDeformation(const Vector3& centre, std::int32_t duration, float radius, float minimum,
                                  float maximum, std::int32_t interval);

float CraterOffset(const DeformationSample& sample);
float RippleOffset(const DeformationSample& sample);
float MovingWaveOffset(const DeformationSample& sample);
float RandomOffset(const DeformationSample& sample);

}  // namespace tessera
