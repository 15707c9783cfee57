#pragma once
// Picking and culling tests, projection of points to screen pixels, texel-exact texture
// coordinates for screen quads, nearest-neighbour image scaling and the 8 x 8 solid-colour device
// texture. Matrices take row vectors.

#include <cstdint>

#include "base/matrix4.h"
#include "base/vector3.h"
#include "gfx/render_device.h"

namespace tessera {

// Where a ray test starts: nothing hit yet.
inline constexpr float kNoHitDistance = 3.0e38f;

// Hit when the ray's closest approach to the centre is within the radius and not behind the
// origin by more than the radius; t is the distance along the ray to that closest point.
bool IntersectRaySphere(const Vector3& origin, const Vector3& direction, const Vector3& centre, float radius,
                        float* t);
// False as soon as the sphere lies wholly outside one of the six (outward) planes.
bool IsSphereInFrustum(const Vector3& centre, const Vector4 planes[6], float radius);
// Both faces hit; t may be negative (the triangle behind the origin).
bool IntersectRayTriangle(const Vector3& origin, const Vector3& direction, const Vector3& a, const Vector3& b,
                          const Vector3& c, float* t);

// An indexed mesh for the ray tests. Positions are three floats at `vertexStride` bytes apart.
struct RayMesh {
    // One matrix, or with matrix indices a palette indexed by each vertex's byte; null: identity.
    const Matrix4* matrix = nullptr;
    int vertexCount = 0;
    const void* vertices = nullptr;
    int vertexStride = 12;
    const std::uint8_t* matrixIndices = nullptr;
    int matrixIndexStride = 1;
    // 3 triangle list, 4 strip, 5 fan; any other type hits nothing.
    int primitiveType = 3;
    int indexCount = 0;
    const std::uint16_t* indices = nullptr;
    // Out: the nearest hit and its triangle number.
    float nearest = kNoHitDistance;
    int triangle = -1;
};
// True when a triangle was hit nearer than kNoHitDistance. Triangles naming a vertex the mesh
// does not have are skipped.
bool IntersectRayMesh(const Vector3& origin, const Vector3& direction, RayMesh& mesh);
// The same after transforming the vertices by the mesh's matrix or palette.
bool IntersectRayMeshTransformed(const Vector3& origin, const Vector3& direction, RayMesh& mesh);

// Bit n set when clip-space w - x, w + x, w - y, w + y, w - z, w + z (n = 0..5) is negative.
std::uint32_t ComputeClipOutcode(const Vector3& point, const Matrix4& matrix);
// The box around the device's view frustum.
void ComputeFrustumBounds(Vector3* minimum, Vector3* maximum);
// Points (x, y) to client-area pixels (y down) through the device's view-projection, viewport and
// client rectangle; z becomes 1.
void ProjectPointsToScreen(int count, const Vector3* points, Vector3* out);
// Adjusts a screen quad's texture coordinates so that each pixel samples one texel centre.
void FitQuadTexelsToPixels(const Vector3 corners[4], float uv[4][2], int textureWidth, int textureHeight);
// Rounds to whole pixels when the device snaps (caps word 2); otherwise out is left as it is.
void SnapScreenPoint(const RenderCaps& caps, const Vector3& point, Vector3* out);
float SnapToPixelGrid(float value);
// Nearest-neighbour scaling in 16.16 fixed point; 32-bit pixels when both formats are 0, else
// 16-bit. Pitches in bytes.
void ScaleImageNearest(const void* source, int sourceFormat, int sourceWidth, int sourceHeight,
                       int sourcePitch, void* destination, int destinationFormat, int destinationWidth,
                       int destinationHeight, int destinationPitch);
// An 8 x 8 device texture of one colour; false when the device refuses it.
bool CreateSolidColorDeviceTexture(DeviceTexture** out, std::uint32_t color);

}  // namespace tessera
