/*
 * Holds the geometry the renderer and picking share: ray, sphere and frustum tests, projection to
 * the screen, fitting a quad's texels to pixels, plus a nearest-pixel image scaler and
 * solid-colour textures. The two mesh tests differ only in where a vertex position comes from and
 * share one triangle loop, which writes its result into the mesh. The projection functions read
 * the current view, projection and viewport, so these must be set before the call. The ray tests
 * and the scaler depend on their arguments alone.
 */
#include "gfx/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "gfx/device_facade.h"
#include "gfx/view_matrices.h"

namespace tessera {
namespace {

// Compared with the determinant itself, which grows with the edge lengths and the direction's
// length, so very small triangles are skipped as well as those parallel to the ray.
constexpr float kTriangleEpsilon = 1e-6f;
// Makes the screen area of FitQuadTexelsToPixels the quad's area in pixels.
constexpr float kScreenAreaFactor = 1.0f;
// The deepest level a side of int can be shifted to (beyond it every side is 0).
constexpr int kMaxFitLevel = 31;
// Sets both the texture's side and the size of the shared pixel buffer, so the largest level just
// fits.
constexpr int kSolidTextureSide = 8;
constexpr std::uint32_t kLinearFilter = 1;

Vector3 Sub(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The stride is in bytes and the position must be the first 12 bytes of the vertex. Copying with
// memcpy avoids reading floats from an address that may not be aligned.
Vector3 VertexAt(const RayMesh& mesh, const int index) {
    float xyz[3];
    std::memcpy(xyz,
                static_cast<const std::uint8_t*>(mesh.vertices) +
                    static_cast<std::ptrdiff_t>(index) * mesh.vertexStride,
                sizeof xyz);
    return {xyz[0], xyz[1], xyz[2]};
}

// The corners of triangle k of the mesh's index list; false past its end or for a bad index.
bool TriangleCorners(const RayMesh& mesh, const int k, int corners[3]) {
    const std::uint16_t* const in = mesh.indices;
    // 3 is a list, 4 a strip and 5 a fan: triangle 2 uses index places 6, 7, 8 in a list, 2, 3, 4
    // in a strip and 0, 3, 4 in a fan. Odd strip triangles are not turned round, which is harmless
    // because the ray test accepts both sides. An unknown type yields no triangles.
    switch (mesh.primitiveType) {
        case 3:
            if (3 * k + 2 >= mesh.indexCount) return false;
            corners[0] = in[3 * k];
            corners[1] = in[3 * k + 1];
            corners[2] = in[3 * k + 2];
            break;
        case 4:
            if (k + 2 >= mesh.indexCount) return false;
            corners[0] = in[k];
            corners[1] = in[k + 1];
            corners[2] = in[k + 2];
            break;
        case 5:
            if (k + 2 >= mesh.indexCount) return false;
            corners[0] = in[0];
            corners[1] = in[k + 1];
            corners[2] = in[k + 2];
            break;
        default:
            return false;
    }
    return true;
}

// The ray test over positions taken by `vertex`.
template <typename VertexFn>
bool IntersectTriangles(const Vector3& origin, const Vector3& direction, RayMesh& mesh, VertexFn&& vertex) {
    // Cleared before the first return, so a mesh without indices reports no hit and not the result
    // of an earlier ray.
    mesh.nearest = kNoHitDistance;
    mesh.triangle = -1;
    if (mesh.indices == nullptr) return false;
    int corners[3];
    for (int k = 0; TriangleCorners(mesh, k, corners); ++k) {
        // An index past the vertices skips just that triangle. No lower check is needed, since the
        // indices are unsigned 16-bit values.
        if (corners[0] >= mesh.vertexCount || corners[1] >= mesh.vertexCount ||
            corners[2] >= mesh.vertexCount) {
            continue;
        }
        float t = 0.0f;
        if (!IntersectRayTriangle(origin, direction, vertex(corners[0]), vertex(corners[1]),
                                  vertex(corners[2]), &t)) {
            continue;
        }
        // A triangle behind the ray's start is no hit of the ray.
        if (t < 0.0f) continue;
        // Strictly nearer, so of two triangles at the same distance the one with the lower number
        // stays. The number counts triangles, not places in the index list.
        if (t < mesh.nearest) {
            mesh.nearest = t;
            mesh.triangle = k;
        }
    }
    return mesh.nearest != kNoHitDistance;
}

// One buffer shared by every solid-colour texture: filled with the colour of the one uploading.
std::uint32_t gSolidPixels[kSolidTextureSide * kSolidTextureSide];

void SolidColorTextureFill(const int phase, const int width, int /*height*/, int /*level*/,
                           void* const userData, int* const pitch, const void** const pixels) {
    // The user-data pointer carries the colour value itself and is never dereferenced. The begin
    // phase fills the buffer, and each level phase then hands out the same pixels with a pitch to
    // match its width; smaller levels just use less of it.
    if (phase == kFillBegin) {
        std::fill(std::begin(gSolidPixels), std::end(gSolidPixels),
                  static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(userData)));
    } else if (phase == kFillLevel) {
        *pitch = width * 4;
        *pixels = gSolidPixels;
    }
}

// 3 x 3 matrices as rows of (a, b, c).
struct Matrix3 {
    float m[3][3];
};

// The inverse is the matrix of cofactors, transposed, over the determinant. Only a determinant of
// exactly 0 is refused, and then out is left as it was.
bool Invert3(const Matrix3& a, Matrix3& out) {
    const auto& m = a.m;
    const float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                      m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                      m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    if (det == 0.0f) return false;
    const float s = 1.0f / det;
    out.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * s;
    out.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * s;
    out.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * s;
    out.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * s;
    out.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * s;
    out.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * s;
    out.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * s;
    out.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * s;
    out.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * s;
    return true;
}

// The result is built apart from the inputs, so the caller may assign it back to either of them.
Matrix3 Multiply3(const Matrix3& a, const Matrix3& b) {
    Matrix3 out{};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            out.m[r][c] = a.m[r][0] * b.m[0][c] + a.m[r][1] * b.m[1][c] + a.m[r][2] * b.m[2][c];
        }
    }
    return out;
}

}  // namespace

// Finds the point of the ray nearest the centre and compares its distance with the radius, so the
// direction must have length 1. The t returned belongs to that nearest point, not to where the ray
// enters: from the origin along x, a sphere at (5, 1, 0) of radius 2 gives t = 5.
bool IntersectRaySphere(const Vector3& origin, const Vector3& direction, const Vector3& centre,
                        const float radius, float* const t) {
    if (t != nullptr) *t = kNoHitDistance;
    const float along = Dot(Sub(centre, origin), direction);
    // A centre more than a radius behind the start cannot touch the ray. One less far behind can
    // pass, and t is then negative.
    if (along < -radius) return false;
    const Vector3 closest{origin.x + direction.x * along, origin.y + direction.y * along,
                          origin.z + direction.z * along};
    const Vector3 offset = Sub(closest, centre);
    if (Dot(offset, offset) > radius * radius) return false;
    if (t != nullptr) *t = along;
    return true;
}

// The planes face outward: a positive distance is outside. Their normals need length 1 for the
// radius to be comparable. With the plane (1, 0, 0, -10) and a centre at x = 12, radius 3 gives -1
// and passes, radius 1 gives 1 and fails. The test errs towards true: near a corner a sphere may
// pass all six planes and still be outside.
bool IsSphereInFrustum(const Vector3& centre, const Vector4 planes[6], const float radius) {
    for (int i = 0; i < 6; ++i) {
        const Vector4& p = planes[i];
        if (p.x * centre.x + p.y * centre.y + p.z * centre.z + p.w - radius > 0.0f) return false;
    }
    return true;
}

// The Moller-Trumbore test: u and v are the weights of b and c at the hit, and the weight of a is
// 1 - u - v. It accepts either winding. t counts in lengths of the direction and may be negative,
// which the mesh loop filters out; on a miss *t is not written.
bool IntersectRayTriangle(const Vector3& origin, const Vector3& direction, const Vector3& a, const Vector3& b,
                          const Vector3& c, float* const t) {
    const Vector3 e1 = Sub(b, a);
    const Vector3 e2 = Sub(c, a);
    const Vector3 p = Cross(direction, e2);
    const float det = Dot(e1, p);
    if (std::fabs(det) < kTriangleEpsilon) return false;
    const float f = 1.0f / det;
    const Vector3 s = Sub(origin, a);
    const float u = f * Dot(s, p);
    if (u < 0.0f || u > 1.0f) return false;
    const Vector3 q = Cross(s, e1);
    const float v = f * Dot(direction, q);
    if (v < 0.0f || v > 1.0f || u + v > 1.0f) return false;
    if (t != nullptr) *t = f * Dot(e2, q);
    return true;
}

// Read the mesh's nearest and triangle only after a true result, because without vertices the call
// returns before they are reset.
bool IntersectRayMesh(const Vector3& origin, const Vector3& direction, RayMesh& mesh) {
    if (mesh.vertices == nullptr) return false;
    return IntersectTriangles(origin, direction, mesh, [&mesh](const int i) { return VertexAt(mesh, i); });
}

bool IntersectRayMeshTransformed(const Vector3& origin, const Vector3& direction, RayMesh& mesh) {
    if (mesh.vertices == nullptr || mesh.vertexCount <= 0) return false;
    // Kept between calls: picking tests many meshes a frame.
    static std::vector<Vector3> scratch;
    // Each vertex is transformed once, however many triangles share it. The static buffer makes
    // the function unfit for calls from several threads at once.
    scratch.resize(static_cast<std::size_t>(mesh.vertexCount));
    const Matrix4 identity = Matrix4::Identity();
    for (int i = 0; i < mesh.vertexCount; ++i) {
        // Three cases: no matrix leaves positions as they are, a matrix without indices moves the
        // whole mesh, and with indices each vertex picks its own from the array. The ray has to be
        // given in the space the matrices lead to.
        const Matrix4* matrix = mesh.matrix != nullptr ? mesh.matrix : &identity;
        if (mesh.matrix != nullptr && mesh.matrixIndices != nullptr) {
            matrix =
                mesh.matrix + mesh.matrixIndices[static_cast<std::ptrdiff_t>(i) * mesh.matrixIndexStride];
        }
        scratch[static_cast<std::size_t>(i)] = TransformPoint(VertexAt(mesh, i), *matrix);
    }
    // The lambda needs no capture because scratch is static.
    return IntersectTriangles(origin, direction, mesh,
                              [](const int i) { return scratch[static_cast<std::size_t>(i)]; });
}

std::uint32_t ComputeClipOutcode(const Vector3& point, const Matrix4& matrix) {
    const Vector4 c = TransformVector4(Vector4{point.x, point.y, point.z, 1.0f}, matrix);
    // In clip space a point is inside when each of x, y and z lies between -w and w, so each value
    // here is negative just outside its own plane. For x = 2, y = z = 0 and w = 1 the first is -1
    // and the code is 1; a code of 0 means inside. ANDing the codes of several points gives
    // nonzero when all lie outside one plane.
    const float values[6] = {c.w - c.x, c.w + c.x, c.w - c.y, c.w + c.y, c.w - c.z, c.w + c.z};
    std::uint32_t code = 0;
    for (int i = 0; i < 6; ++i) {
        if (std::signbit(values[i])) code |= 1u << i;
    }
    return code;
}

void ComputeFrustumBounds(Vector3* const minimum, Vector3* const maximum) {
    Vector3 corners[8];
    // The eight corners give an axis-aligned box, which is larger than the frustum itself, so it
    // suits a first rough selection. Either output may be null.
    ComputeFrustumPoints(GetViewMatrix(), GetProjectionMatrix(), corners);
    Vector3 low = corners[0];
    Vector3 high = corners[0];
    for (const Vector3& c : corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y), std::min(low.z, c.z)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y), std::max(high.z, c.z)};
    }
    if (minimum != nullptr) *minimum = low;
    if (maximum != nullptr) *maximum = high;
}

void ProjectPointsToScreen(const int count, const Vector3* const points, Vector3* const out) {
    const Matrix4 m = GetViewProjectionMatrix();
    const DeviceViewport viewport = GetViewport();
    float client[4];
    GetClientScreenRect(client);
    // The client size from its edges (top, left, bottom, right), wherever the window is.
    const float width = client[3] - client[1];
    const float height = client[2] - client[0];
    const float viewportWidth = viewport.right - viewport.left;
    const float viewportHeight = viewport.bottom - viewport.top;
    for (int i = 0; i < count; ++i) {
        const Vector3& p = points[i];
        // Neither the point's z nor a division by w enters, so the result holds for points at z =
        // 0 under a projection that leaves w at 1.
        const float x = m.m[0] * p.x + m.m[4] * p.y + m.m[12];
        const float y = m.m[1] * p.x + m.m[5] * p.y + m.m[13];
        const float vx = (x + 1.0f) * viewportWidth / 2.0f + viewport.left;
        const float vy = (y + 1.0f) * viewportHeight / 2.0f + viewport.top;
        // The viewport is in fractions of the client area with y upward, while the output is in
        // pixels with y downward, hence the flip. With a full viewport from 0 to 1 on 800 x 600, x
        // = y = 0 lands at (400, 300).
        out[i] = Vector3{vx * width, height - vy * height, 1.0f};
    }
}

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2. That keeps the steps even across
// zero, where rounding away from it would not.
float SnapToPixelGrid(const float value) {
    return std::floor(value + 0.5f);
}

// When it returns early, out keeps its value, so a caller that needs a point either way must fill
// it in first.
void SnapScreenPoint(const RenderCaps& caps, const Vector3& point, Vector3* const out) {
    if (caps[2] == 0 || out == nullptr) return;
    *out = Vector3{SnapToPixelGrid(point.x), SnapToPixelGrid(point.y), 1.0f};
}

// Changes the coordinates so that texel centres fall on pixels. They are written only in the last
// loop, so each early return leaves the caller's uv as it was.
void FitQuadTexelsToPixels(const Vector3 corners[4], float uv[4][2], const int textureWidth,
                           const int textureHeight) {
    // Halving an infinite texel area never ends, and a NaN makes every comparison false.
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(uv[i][0]) || !std::isfinite(uv[i][1])) return;
    }
    if (textureWidth <= 0 || textureHeight <= 0) return;
    Vector3 projected[4];
    ProjectPointsToScreen(4, corners, projected);
    for (const Vector3& p : projected) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    }
    const RenderCaps caps = GetRenderDeviceCaps();
    Vector3 snapped[4];
    Vector3 centre{0.0f, 0.0f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        // The unsnapped point stands where SnapScreenPoint does nothing.
        snapped[i] = projected[i];
        SnapScreenPoint(caps, projected[i], &snapped[i]);
        centre.x += snapped[i].x / 4.0f;
        centre.y += snapped[i].y / 4.0f;
    }
    float uMin = uv[0][0];
    float uMax = uv[0][0];
    float vMin = uv[0][1];
    float vMax = uv[0][1];
    for (int i = 1; i < 4; ++i) {
        uMin = std::min(uMin, uv[i][0]);
        uMax = std::max(uMax, uv[i][0]);
        vMin = std::min(vMin, uv[i][1]);
        vMax = std::max(vMax, uv[i][1]);
    }
    // Corners are edges, so the last pixel column lies one before the right edge: corners at 0 and
    // 16 become 0 and 15. The centre was taken before this, so moving one corner does not affect
    // the test for the next.
    for (Vector3& s : snapped) {
        if (s.x > centre.x) s.x -= 1.0f;
        if (s.y > centre.y) s.y -= 1.0f;
    }
    float texelArea =
        (vMax - vMin) * (uMax - uMin) * static_cast<float>(textureWidth) * static_cast<float>(textureHeight);
    const Vector3 e1 = Sub(snapped[1], snapped[0]);
    const Vector3 e2 = Sub(snapped[2], snapped[1]);
    // The cross product of the two edges at corner 1 is the area of the parallelogram they span;
    // corner 3 does not enter, and fabs makes the winding irrelevant.
    const float screenArea = std::fabs(e1.x * e2.y - e1.y * e2.x) * kScreenAreaFactor;
    if (screenArea < 1.0f) return;
    // A level past the texture's last one leaves the coordinates alone; the bound also keeps the
    // shift below defined.
    int level = 0;
    while (screenArea <= texelArea && level < kMaxFitLevel) {
        texelArea /= 2.0f;
        ++level;
    }
    const int w = textureWidth >> level;
    const int h = textureHeight >> level;
    // A narrow texture can run out of pixels at the chosen level: 64 x 4 at level 3 is 8 x 0.
    if (w == 0 || h == 0) return;
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    const float uCentre = fw * (uMin + uMax) / 2.0f;
    const float vCentre = fh * (vMin + vMax) / 2.0f;
    // Moves each outer coordinate to the centre of the outermost texel: 0 and 8 become 0.5 and
    // 7.5. A coordinate on the middle stays, so a quad with no extent on one axis is not pushed
    // apart.
    const auto halfTexelInward = [](const float value, const float mid) {
        return value < mid ? value + 0.5f : (value > mid ? value - 0.5f : value);
    };
    float texel[4][2];
    for (int i = 0; i < 4; ++i) {
        texel[i][0] = halfTexelInward(fw * uv[i][0], uCentre);
        texel[i][1] = halfTexelInward(fh * uv[i][1], vCentre);
    }
    // The affine map from the first three snapped corners (x, y, 1) to their texels (u, v, 1).
    Matrix3 points{};
    Matrix3 texels{};
    for (int i = 0; i < 3; ++i) {
        points.m[i][0] = snapped[i].x;
        points.m[i][1] = snapped[i].y;
        points.m[i][2] = 1.0f;
        texels.m[i][0] = texel[i][0];
        texels.m[i][1] = texel[i][1];
        texels.m[i][2] = 1.0f;
    }
    Matrix3 inverse{};
    // Three corners on one line have no inverse.
    if (!Invert3(points, inverse)) return;
    // Points are rows, so points x map = texels, and the inverse goes on the left.
    const Matrix3 map = Multiply3(inverse, texels);
    for (int i = 0; i < 4; ++i) {
        // The map was made from the snapped corners but is applied to the unsnapped ones, because
        // those are where the quad is drawn. Dividing by the level's size turns texels back into
        // fractions of the texture.
        const float x = projected[i].x;
        const float y = projected[i].y;
        uv[i][0] = (x * map.m[0][0] + y * map.m[1][0] + map.m[2][0]) / fw;
        uv[i][1] = (x * map.m[0][1] + y * map.m[1][1] + map.m[2][1]) / fh;
    }
}

// Picks source pixels by stepping in 16.16 fixed point: 32 to 16 pixels gives a step of 2.0, so x
// = 3 reads column 6; 3 to 2 gives 1.5, so x = 1 reads column 1. Pitches are in bytes.
void ScaleImageNearest(const void* const source, const int sourceFormat, const int sourceWidth,
                       const int sourceHeight, const int sourcePitch, void* const destination,
                       const int destinationFormat, const int destinationWidth, const int destinationHeight,
                       const int destinationPitch) {
    if (source == nullptr || destination == nullptr || destinationWidth <= 0 || destinationHeight <= 0 ||
        sourceWidth <= 0 || sourceHeight <= 0) {
        return;
    }
    // Two formats of 0 mean 4-byte pixels, any other pair 2-byte ones. The bytes are copied
    // without conversion.
    const bool wide = sourceFormat == 0 && destinationFormat == 0;
    const std::size_t bytes = wide ? 4 : 2;
    // 64 bits keep the shift from overflowing for wide images. The step is rounded down, so the
    // last column read is always inside the source.
    const std::int64_t stepX = (static_cast<std::int64_t>(sourceWidth) << 16) / destinationWidth;
    const std::int64_t stepY = (static_cast<std::int64_t>(sourceHeight) << 16) / destinationHeight;
    const auto* const in = static_cast<const std::uint8_t*>(source);
    auto* const out = static_cast<std::uint8_t*>(destination);
    for (int y = 0; y < destinationHeight; ++y) {
        const std::int64_t sy = (y * stepY) >> 16;
        const std::uint8_t* const row = in + sy * sourcePitch;
        std::uint8_t* const target = out + static_cast<std::ptrdiff_t>(y) * destinationPitch;
        for (int x = 0; x < destinationWidth; ++x) {
            const std::int64_t sx = (x * stepX) >> 16;
            std::memcpy(target + static_cast<std::size_t>(x) * bytes,
                        row + static_cast<std::size_t>(sx) * bytes, bytes);
        }
    }
}

bool CreateSolidColorDeviceTexture(DeviceTexture** const out, const std::uint32_t color) {
    // The colour is passed by value inside the user-data pointer, so no storage has to outlive
    // this call.
    return CreateDeviceTexture(kSolidTextureSide, kSolidTextureSide, 0, kLinearFilter,
                               reinterpret_cast<void*>(static_cast<std::uintptr_t>(color)),
                               SolidColorTextureFill, out);
}

}  // namespace tessera
