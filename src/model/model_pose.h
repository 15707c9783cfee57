#pragma once
// Placement helpers: a world matrix from a position, a rotation about an axis and a scale (scale
// first, then the rotation, then the move).
#include "base/matrix4.h"
#include "base/vector3.h"

namespace tessera {

void BuildModelTransform(const Vector3& position, const Vector3& axis, float angle, float scale, Matrix4& out);
void BuildModelTransformScaled(const Vector3& position, const Vector3& axis, float angle, const Vector3& scale,
                               Matrix4& out);

}  // namespace tessera
