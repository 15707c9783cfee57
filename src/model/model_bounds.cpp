// Bounds, frustum visibility and segment tests of a posed model: its sphere first, then its
// collision shapes, then its triangles, for the picking of the world and of model frames.
#include <algorithm>
#include <cmath>
#include <limits>

#include "gfx/geometry.h"
#include "model/model.h"
#include "model/model_draw_state.h"
#include "model/model_geoset_draw.h"
#include "model/model_hit_test.h"

namespace tessera {
namespace {

Vector3 V(const Float3& p) {
    return {p[0], p[1], p[2]};
}

float Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vector3 Sub(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

float Length(const Vector3& v) {
    return std::sqrt(Dot(v, v));
}

// The closest point's parameter on the segment, clamped to [0, 1].
float ClosestParameter(const Vector3& point, const Vector3& start, const Vector3& d) {
    // Works without a square root by comparing the projection with the squared length. For start
    // (0,0,0), d (10,0,0) and point (4,3,0), dd is 100 and p is 40, which gives 0.4. A segment of
    // zero length has dd 0 and answers 0 before the division.
    const float dd = Dot(d, d);
    const float p = Dot(Sub(point, start), d);
    if (p < 0 || dd <= 0) return 0;
    return p > dd ? 1.0f : p / dd;
}

// ClosestParameter in the x/y plane, for the upright round shape in HitTestShapes. A segment
// parallel to z has dd 0 here and gives its start point.
float ClosestParameter2D(float px, float py, float sx, float sy, float dx, float dy) {
    const float dd = dx * dx + dy * dy;
    const float p = (px - sx) * dx + (py - sy) * dy;
    if (p < 0 || dd <= 0) return 0;
    return p > dd ? 1.0f : p / dd;
}

// Gate for the per-sequence bounds: it needs an animation with sequence extents and a current
// sequence that indexes the list. On false the output is untouched and callers use the extent of
// the whole model.
bool UsesSequenceExtent(const Model& model, std::int32_t* sequence) {
    if (!model.animation || !model.animation->HasSequenceExtents()) return false;
    const std::int32_t current = model.animation->CurrentSequence();
    if (current < 0 || static_cast<std::size_t>(current) >= model.extent->sequenceExtents.size()) return false;
    *sequence = current;
    return true;
}

// Narrows the segment's range [0, 1] axis by axis to the part inside the box; entry is written
// only on a hit. On one axis with start -3, d 4 and limits -1 and 1, the range becomes 0.5 to 1
// and entry is 0.5. A start inside the box gives 0.
bool SlabClip(const float s[3], const float d[3], const float lo[3], const float hi[3], float* entry) {
    float t0 = 0, t1 = 1;
    for (int i = 0; i < 3; ++i) {
        // A segment parallel to this pair of faces can't be divided by d. It either lies between
        // them for its whole length, leaving the range as it is, or misses the box.
        if (d[i] == 0) {
            if (s[i] < lo[i] || s[i] > hi[i]) return false;
            continue;
        }
        float a = (lo[i] - s[i]) / d[i], b = (hi[i] - s[i]) / d[i];
        // With a negative direction the high face is met first, so the two parameters are put in
        // order before they narrow the range.
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    *entry = t0;
    return true;
}

// The shape matrix scaled by 1 / scale and inverted as a rigid transform.
Matrix4 ShapeFrame(const Matrix4& shape, const float scale) {
    Matrix4 m = shape;
    // Only the 3x3 part is divided; the translation stays in world units. A scale of 0 skips the
    // division and leaves the matrix as it is.
    if (scale != 0) {
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) m.m[r * 4 + c] /= scale;
        }
    }
    Matrix4 inverse = Matrix4::Identity();
    // The transpose is the inverse only for a pure rotation, which is why the scale has to be
    // divided out first. Points taken through this frame keep their world lengths, so shape sizes
    // must be multiplied by the scale before they are compared.
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) inverse.m[r * 4 + c] = m.m[c * 4 + r];
    }
    // Points are row vectors with the translation in elements 12 to 14, so the inverse translation
    // is the old one, negated and taken through the inverse rotation.
    for (int c = 0; c < 3; ++c) {
        float moved = 0;
        for (int r = 0; r < 3; ++r) moved += m.m[12 + r] * inverse.m[r * 4 + c];
        inverse.m[12 + c] = -moved;
    }
    return inverse;
}

// Triangles of one primitive group, each through its vertex's matrix; the nearest t >= 0.
template <class Vertex>
void NearestTriangle(int type, const std::uint16_t* indices, int count, int vertexCount, const Vector3& origin,
                     const Vector3& direction, Vertex&& vertex, float* best) {
    // A list uses three indices for each triangle; a strip or fan adds one triangle for each index
    // after the second. Six indices make 2 triangles in a list and 4 in the others.
    const int triangles = type == kPrimitiveTriangleList ? count / 3 : count - 2;
    for (int k = 0; k < triangles; ++k) {
        int a = 0, b = 0, c = 0;
        if (type == kPrimitiveTriangleList) a = indices[3 * k], b = indices[3 * k + 1], c = indices[3 * k + 2];
        else if (type == kPrimitiveTriangleStrip) a = indices[k], b = indices[k + 1], c = indices[k + 2];
        else a = indices[0], b = indices[k + 1], c = indices[k + 2];
        // An index past the positions drops its triangle, because the vertex callback reads the
        // positions without a range check.
        if (a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
        float t = 0;
        if (IntersectRayTriangle(origin, direction, vertex(a), vertex(b), vertex(c), &t) && t >= 0 && t < *best)
            *best = t;
    }
}

void GeosetNearest(const Model& model, const GeosetHolder& holder, const Vector3& start, const Vector3& direction,
                   float* best) {
    const GeosetMesh& mesh = *holder.mesh;
    // The matrix block may be absent, in which case the whole geoset is placed by the model's
    // world matrix.
    const Matrix4* block = GetRingMatrix(holder.matrixBlock);
    const Matrix4 placed = block != nullptr ? *block : model.worldMatrix;
    const auto groupCount = mesh.groupSizes.size();
    const int vertexCount = static_cast<int>(mesh.positions.size());
    auto vertex = [&](int i) {
        const Float3& p = mesh.positions[static_cast<std::size_t>(i)];
        const Matrix4* m = &placed;
        // A skinned vertex uses the matrix of its group, counted from the block's start. A vertex
        // with no group entry, or with a group outside groupSizes, falls back to the block's first
        // matrix.
        if (block != nullptr && mesh.skinned != 0 && static_cast<std::size_t>(i) < mesh.vertexGroups.size() &&
            mesh.vertexGroups[static_cast<std::size_t>(i)] < groupCount)
            m = block + mesh.vertexGroups[static_cast<std::size_t>(i)];
        return TransformPoint(V(p), *m);
    };
    const std::uint16_t* indices = mesh.indices.data();
    for (const MeshPrimitive& group : mesh.groups) {
        // Accepts the three consecutive kinds starting at the triangle list. The minimum of three
        // indices keeps the triangle count positive for strips and fans.
        if (group.kind >= kPrimitiveTriangleList && group.kind <= kPrimitiveTriangleList + 2 && group.indexCount >= 3)
            NearestTriangle(group.kind, indices, group.indexCount, vertexCount, start, direction, vertex, best);
        // Groups lie one after another in a single index array, so a skipped group must still move
        // the pointer, or the next group would read the wrong indices.
        indices += group.indexCount;
    }
}

void NearestOfModel(const Model& model, const Vector3& start, const Vector3& direction, const bool recursive,
                    float* best) {
    for (const GeosetHolder& holder : model.geosets) {
        if (!GeosetIsDrawn(model, holder) || (holder.mesh->flags & kGeosetSkipsRayTests) != 0) continue;
        GeosetNearest(model, holder, start, direction, best);
    }
    // The same best is passed down the tree, so a sub-model's triangle replaces it only when it is
    // nearer than everything found before.
    if (!recursive || !model.IsComposite()) return;
    for (const auto& slot : model.slots) {
        for (const SubModelNode& node : slot) {
            if (node.model) NearestOfModel(*node.model, start, direction, true, best);
        }
    }
}

// Answers at the first visible sphere, the model's own before those of its sub-models. A sub-model
// can therefore make its parent visible although the parent's own sphere is outside. The radius
// takes the scale separately because the matrix moves only the centre: radius 3 at scale 2 is
// tested as 6.
bool SphereVisible(const Model& model, const Matrix4& matrix, const float scale, const bool recursive) {
    const std::array<float, 4> sphere = model.GetBoundingSphere();
    const Vector3 centre = TransformPoint(Vector3{sphere[0], sphere[1], sphere[2]}, matrix);
    if (IsSphereVisible(centre, sphere[3] * scale)) return true;
    if (!recursive || !model.IsComposite()) return false;
    for (std::size_t i = 0; i < model.slots.size(); ++i) {
        Matrix4 placed = matrix;
        // Sub-models are placed at the pivot of their slot's node. Without an animation, or for a
        // slot with no node entry, they use the parent's matrix unchanged.
        if (model.animation && i < model.animation->Tracks().slotNodes.size())
            PreTranslateMatrix4(placed, V(model.animation->Pivot(model.animation->Tracks().slotNodes[i])));
        for (const SubModelNode& node : model.slots[i]) {
            if (node.model && SphereVisible(*node.model, placed, scale, true)) return true;
        }
    }
    return false;
}

}  // namespace

void Model::GetBoundingBox(Float3& max, Float3& min) const {
    max = extent->boxMax;
    min = extent->boxMin;
}

void Model::GetCurrentBoundingBox(Float3& max, Float3& min) const {
    std::int32_t sequence = -1;
    if (UsesSequenceExtent(*this, &sequence)) {
        max = extent->sequenceExtents[static_cast<std::size_t>(sequence)].boxMax;
        min = extent->sequenceExtents[static_cast<std::size_t>(sequence)].boxMin;
        return;
    }
    GetBoundingBox(max, min);
}

bool Model::GetSequenceBoundingBox(const std::int32_t sequence, Float3& max, Float3& min) const {
    // This only tells whether sequence extents are in use; the box comes from the requested
    // sequence, which needs its own range check. On false, max and min are untouched. When the
    // extents are not in use, any sequence number gets the whole model's box and true.
    std::int32_t current = -1;
    if (UsesSequenceExtent(*this, &current)) {
        if (sequence < 0 || static_cast<std::size_t>(sequence) >= extent->sequenceExtents.size()) return false;
        max = extent->sequenceExtents[static_cast<std::size_t>(sequence)].boxMax;
        min = extent->sequenceExtents[static_cast<std::size_t>(sequence)].boxMin;
        return true;
    }
    GetBoundingBox(max, min);
    return true;
}

std::array<float, 4> Model::GetBoundingSphere() const {
    std::int32_t sequence = -1;
    if (UsesSequenceExtent(*this, &sequence)) {
        const SequenceExtent& e = extent->sequenceExtents[static_cast<std::size_t>(sequence)];
        return {e.centre[0], e.centre[1], e.centre[2], e.radius};
    }
    return {extent->centre[0], extent->centre[1], extent->centre[2], extent->radius};
}

bool Model::IsVisible(const Matrix4& matrix, const bool recursive) const {
    return SphereVisible(*this, matrix, 1.0f, recursive);
}

bool Model::IsVisibleScaled(const Matrix4& matrix, const float scale, const bool recursive) const {
    return SphereVisible(*this, matrix, scale, recursive);
}

bool Model::IsVisibleAt(const Vector3& position, const float angle, const Vector3& axis, const float scale,
                        const bool recursive) const {
    // Builds on the caller's current stack top, without loading identity first, and restores the
    // stack before the test.
    PushMatrixStack();
    TranslateMatrixStack(position);
    RotateMatrixStack(axis, angle);
    ScaleMatrixStack(scale);
    const Matrix4 placed = MatrixStackTop();
    PopMatrixStack();
    return SphereVisible(*this, placed, scale, recursive);
}

bool Model::RayHitsTriangles(const Vector3& start, const Vector3& end, float* const distance, const bool recursive) {
    // The largest float marks "nothing found"; it also lets the first triangle hit pass the
    // comparison in NearestTriangle.
    float best = std::numeric_limits<float>::max();
    const Vector3 d = Sub(end, start);
    const float length = Length(d);
    // The direction is normalised so that the parameter found along it is a distance in world
    // units. A segment of zero length has no direction, tests nothing and counts as a miss.
    if (length > 0) NearestOfModel(*this, start, Vector3{d.x / length, d.y / length, d.z / length}, recursive, &best);
    const bool hit = best != std::numeric_limits<float>::max();
    if (distance != nullptr) *distance = hit ? best : kNoHitDistance;
    return hit;
}

bool Model::HitTestSegment(const Vector3& start, const float scale, const Vector3& end, float* const distance,
                           const bool recursive) {
    const std::array<float, 4> sphere = GetBoundingSphere();
    const Vector3 centre = TransformPoint(Vector3{sphere[0], sphere[1], sphere[2]}, worldMatrix);
    const float radius = sphere[3] * scale;
    const Vector3 d = Sub(end, start);
    const float t = ClosestParameter(centre, start, d);
    if (distance != nullptr) *distance = t;
    const Vector3 closest{start.x + d.x * t, start.y + d.y * t, start.z + d.z * t};
    const Vector3 w = Sub(centre, closest);
    // Squares are compared to save a root. The model's own sphere gates the whole test: when the
    // segment misses it, sub-models are not tried either, even with recursive set.
    if (Dot(w, w) > radius * radius) {
        if (distance != nullptr) *distance = kNoHitDistance;
        return false;
    }
    // Replaces the segment parameter stored above with the triangle distance, or with
    // kNoHitDistance on a miss.
    return RayHitsTriangles(start, end, distance, recursive);
}

std::uint32_t Model::HitTest(const Vector3& start, const float scale, const Vector3& end, const std::uint32_t testFlags,
                             float* const triangleDistance, float* const shapeDistance, float* const centreDistance,
                             const bool recursive) {
    // Locals take the place of outputs the caller left null, so the code below can write through
    // the references unchecked.
    float unusedTriangle = 0, unusedShape = 0, unusedCentre = 0;
    float& triangle = triangleDistance != nullptr ? *triangleDistance : unusedTriangle;
    float& shape = shapeDistance != nullptr ? *shapeDistance : unusedShape;
    float& centreOut = centreDistance != nullptr ? *centreDistance : unusedCentre;
    const std::array<float, 4> sphere = GetBoundingSphere();
    const Vector3 centre = TransformPoint(Vector3{sphere[0], sphere[1], sphere[2]}, worldMatrix);
    const float radius = sphere[3] * scale;
    const Vector3 d = Sub(end, start);
    const float segment = Length(d);
    const float t = ClosestParameter(centre, start, d);
    const Vector3 w = Sub(centre, Vector3{start.x + d.x * t, start.y + d.y * t, start.z + d.z * t});
    // This output is the squared distance from the sphere's centre to the nearest point of the
    // segment, and it is set on every path.
    centreOut = Dot(w, w);
    const bool sphereHit = Dot(w, w) <= radius * radius;
    // The result starts at 1 and becomes 2 when a sphere hit is to be reported; a shape hit adds 4
    // and a triangle hit 8. Sphere, shape and triangle together give 14, or 13 when the sphere
    // isn't reported.
    std::uint32_t result = 1;
    float sphereDistance = kNoHitDistance;
    if (sphereHit) {
        // The distance to the point of closest approach, not to where the segment enters the
        // sphere: t 0.4 on a segment of length 10 gives 4.
        sphereDistance = t * segment;
        if ((testFlags & kHitReportSphere) != 0) result = 2;
    }
    const bool hasShapes = !extent->collisionShapes.empty();
    // Shapes are tested whether or not the sphere was hit, whereas the triangle test further down
    // requires the sphere.
    if (hasShapes && (testFlags & kHitTestShapes) != 0) {
        float parameter = 1;
        if (HitTestShapes(scale, start, end, &parameter)) {
            shape = parameter * segment;
            result |= 4;
        } else if ((testFlags & kHitTrianglesAfterShapeMiss) != 0) {
            shape = kNoHitDistance;
        } else {
            // A miss of the shapes is final unless the flags ask for triangles afterwards. The
            // triangle output then carries the sphere's distance, and the shape output isn't
            // written.
            triangle = sphereDistance;
            return result;
        }
    }
    if (sphereHit && (testFlags & kHitTestTriangles) != 0) {
        float distance = kNoHitDistance;
        if (RayHitsTriangles(start, end, &distance, recursive)) {
            triangle = distance;
            // A model without collision shapes lets its triangles stand in for them, so a caller
            // that looks only at bit 4 still gets a hit and a distance.
            if (!hasShapes) {
                shape = distance;
                result |= 4;
            }
            return result | 8;
        }
        triangle = kNoHitDistance;
        return result;
    }
    // A shape hit keeps its distance: the caller reads it by the result's bit 4.
    if ((result & 4) == 0) shape = kNoHitDistance;
    triangle = kNoHitDistance;
    return result;
}

bool Model::HitTestShapes(const float scale, const Vector3& start, const Vector3& end, float* const parameter) const {
    const std::vector<CollisionShape>& shapes = extent->collisionShapes;
    const std::vector<Float3>& positions = extent->nodePositions;
    float best = 1.0f;
    bool any = false;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const CollisionShape& s = shapes[i];
        // The shapes' nodes are the last entries of the positions: with 10 positions and 3 shapes,
        // shape 0 uses position 7. The sum is compared before subtracting because the unsigned
        // result would wrap; with too few positions the index becomes 0.
        const std::size_t nodeIndex = positions.size() + i >= shapes.size() ? positions.size() + i - shapes.size() : 0;
        const Vector3 node = nodeIndex < positions.size() ? V(positions[nodeIndex]) : Vector3{};
        // A shape without a posed matrix of its own is placed by the model's world matrix.
        const Matrix4 shapeMatrix = i < collisionMatrices.size() ? collisionMatrices[i] : worldMatrix;
        float at = 1.0f;
        bool hit = false;
        if (s.kind == 0 || s.kind == 1) {
            const Matrix4 frame = ShapeFrame(shapeMatrix, scale);
            // Both ends are moved into the shape's frame, where the box is aligned to the axes. A
            // rigid transform keeps ratios along the segment, so the parameter found there can be
            // compared with that of a sphere tested in world space.
            const Vector3 a = TransformPoint(start, frame), b = TransformPoint(end, frame);
            const float sa[3] = {a.x, a.y, a.z}, da[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
            const auto& w = s.words;
            if (s.kind == 0) {
                float lo[3], hi[3];
                for (int k = 0; k < 3; ++k) {
                    // The two corners are offsets from the node's position and may come in either
                    // order, hence the min and max. They are scaled here because ShapeFrame took
                    // the scale out of the matrix.
                    const float c0 = (k == 0 ? node.x : k == 1 ? node.y : node.z) + w[static_cast<std::size_t>(k)];
                    const float c1 = (k == 0 ? node.x : k == 1 ? node.y : node.z) + w[static_cast<std::size_t>(k + 3)];
                    lo[k] = std::min(c0, c1) * scale;
                    hi[k] = std::max(c0, c1) * scale;
                }
                hit = SlabClip(sa, da, lo, hi, &at);
            } else {
                const float bx = node.x + w[0], by = node.y + w[1], bz = node.z + w[2];
                const float top = bz + scale * (w[5] - w[2]);
                // Drops the segment only when both ends lie below the base or both above the top.
                // Otherwise the distance to the upright axis in x and y decides, and the parameter
                // is that of the closest approach, not of the entry.
                if (!((a.z < bz && b.z < bz) || (a.z > top && b.z > top))) {
                    const float p = ClosestParameter2D(bx, by, a.x, a.y, da[0], da[1]);
                    const float x = a.x + da[0] * p - bx, y = a.y + da[1] * p - by;
                    const float r = scale * w[6];
                    if (x * x + y * y <= r * r) {
                        hit = true;
                        at = p;
                    }
                }
            }
        } else if (s.kind == 2) {
            // A sphere looks the same from every side, so it needs no shape frame: its centre is
            // moved into world space and only the radius is scaled.
            const Vector3 c = TransformPoint(Vector3{s.words[0], s.words[1], s.words[2]}, shapeMatrix);
            const Vector3 d = Sub(end, start);
            const float p = ClosestParameter(c, start, d);
            const Vector3 w = Sub(c, Vector3{start.x + d.x * p, start.y + d.y * p, start.z + d.z * p});
            const float r = scale * s.words[6];
            if (Dot(w, w) <= r * r) {
                hit = true;
                at = p;
            }
        } else {
            hit = true;
        }
        if (hit) {
            any = true;
            // Keeps the smallest parameter, so the order of the shapes doesn't matter. With no hit
            // it stays 1, and the return value is what tells a miss from a hit at the segment's
            // end.
            best = std::min(best, at);
        }
    }
    if (parameter != nullptr) *parameter = best;
    return any;
}

}  // namespace tessera
