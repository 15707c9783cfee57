#pragma once
// What lies under a point of the world view: the ground point where the view ray meets the
// ground, and the nearest live unit standing within its pick radius of that point. The full
// picking (models' boxes, the candidate heaps and their tie-breaks) replaces this when the
// models can be ray-tested.

#include "base/vector3.h"
#include "object/object_handle.h"

namespace tessera {

// The ground point of a ray that meets no ground.
inline constexpr float kFarSentinel = 1.0e30f;
// Units whose point lies this near the ground point are under the cursor.
inline constexpr float kUnitPickRadius = 48.0f;

struct WorldPick {
    enum Answer { kNothing = 0, kObject = 1, kGround = 2 };
    Answer answer = kNothing;
    Vector3 ground{kFarSentinel, kFarSentinel, kFarSentinel};
    ObjectHandle agent;
};

// The ray from near to far: wantObjects looks for a unit, groundFallback answers the ground
// without one.
WorldPick PickWorld(const Vector3& nearPoint, const Vector3& farPoint, bool wantObjects, bool groundFallback);

}  // namespace tessera
