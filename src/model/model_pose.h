#pragma once
// Placement helpers: a world matrix from a position, a rotation about an axis and a scale (scale
// first, then the rotation, then the move).
#include "base/matrix4.h"
#include "base/vector3.h"

namespace tessera {

class Model;

void BuildModelTransform(const Vector3& position, const Vector3& axis, float angle, float scale, Matrix4& out);
void BuildModelTransformScaled(const Vector3& position, const Vector3& axis, float angle, const Vector3& scale,
                               Matrix4& out);

// Runs a posed model's emitters by the ticks advanced since its last pose, each at its node's
// matrix (nodes: model space times world, one per node; null for a model without nodes).
void RunModelEmitters(Model& model, const Matrix4* nodes, std::size_t nodeCount);

}  // namespace tessera
