#pragma once
// The models' per-frame drawing state: the ring of 30,000 matrices that poses draw their matrices
// from (never freed, reused as the cursor wraps), the scratch stacks of node matrices and texture
// ids, the matrix stack that nests sub-models inside their parents, the camera position that
// sorted draws measure their distance from, and the six frustum planes of the visibility tests.
// One thread; ResetModelDrawState puts everything back as start-up leaves it.
#include <cstdint>
#include <vector>

#include "base/matrix4.h"
#include "base/vector3.h"

namespace tessera {

inline constexpr std::int32_t kMatrixRingSize = 30000;

// Fills the ring with identity, resets the cursor and switches matrix reuse on.
void InitModelMatrixRing();
// The first index of n ring matrices; -1 for 0, and for more than the ring holds. A block that
// would run past the end starts again at 0.
std::int32_t AllocMatrixBlock(std::int32_t n);
// Null for -1 or an index outside the ring.
Matrix4* GetRingMatrix(std::int32_t index);
std::int32_t GetMatrixRingCursor();
void SetMatrixRingCursor(std::int32_t cursor);

// The scratch stack of node matrices: Push answers the old top (the block's first index).
class NodeMatrixStack {
  public:
    std::size_t Push(std::size_t n);
    void Pop(std::size_t n) { top_ = n <= top_ ? top_ - n : 0; }
    Matrix4* At(std::size_t index) { return matrices_.data() + index; }
    std::size_t Top() const { return top_; }

  private:
    std::vector<Matrix4> matrices_;
    std::size_t top_ = 0;
};
NodeMatrixStack& NodeMatrixScratch();

// The transform stack: the top places what is posed now.
void PushMatrixStack();
void PopMatrixStack();
const Matrix4& MatrixStackTop();
// The given transform applies before the previous top.
void CombineMatrixStack(const Matrix4& m);
void LoadIdentityMatrixStack();
void TranslateMatrixStack(const Vector3& v);
void RotateMatrixStack(const Vector3& axis, float angle);
void ScaleMatrixStack(float s);

void SetDrawCameraPosition(const Vector3& position);
const Vector3& GetDrawCameraPosition();
// Rebuilds the planes from the device's current view-projection.
void UpdateFrustumPlanes();
void SetFrustumPlanes(const Vector4 planes[6]);
const Vector4* GetFrustumPlanes();
// Outside as soon as a*x + b*y + c*z + d - radius > 0 for one plane.
bool IsSphereVisible(const Vector3& centre, float radius);
void SetModelMatrixReuse(std::int32_t on);
std::int32_t GetModelMatrixReuse();

// Start-up state again: ring identity, empty stacks, planes that let everything through.
void ResetModelDrawState();

}  // namespace tessera
