// Posing: a model placed at a world transform for this frame gets its geosets' matrices from the
// ring, its animated textures and its collision-shape matrices, and so do the sub-models of its
// visible slots. Nothing is drawn here.
#include <cmath>

#include "model/model.h"
#include "model/model_draw_state.h"
#include "model/model_geoset_draw.h"
#include "model/model_pose.h"

namespace tessera {
namespace {

// How far a scale may lie from 1 and still count as unscaled: 1.00005 does, 1.001 does not.
constexpr float kScaleEpsilon = 1e-4f;
// Below this angle the rotation is left out and the axis is not used, so a caller without a
// rotation may pass angle 0 with any axis.
constexpr float kAngleEpsilon = 1e-6f;

// Group k's matrix: the mean of its nodes' matrices.
void GroupMatrix(const GeosetMesh& mesh, std::size_t group, std::size_t offset, const Matrix4* nodes,
                 std::size_t nodeCount, Matrix4& out) {
    // A negative size counts as 0, here and in the caller's running offset, so both agree on where
    // the next group starts.
    const auto size = static_cast<std::size_t>(std::max(0, mesh.groupSizes[group]));
    Matrix4 sum;
    std::size_t used = 0;
    for (std::size_t j = 0; j < size && offset + j < mesh.groupNodes.size(); ++j) {
        const auto node = static_cast<std::size_t>(mesh.groupNodes[offset + j]);
        // An index outside the model's nodes is passed over and not counted, so it does not pull
        // the mean: nodes {0, 99} in a model of 5 give node 0's matrix alone. A negative index
        // becomes huge in the cast and is caught here too.
        if (node >= nodeCount) continue;
        // The first matrix is assigned and not added, so the sum does not depend on what a new
        // Matrix4 holds.
        if (used++ == 0) sum = nodes[node];
        else sum.Add(nodes[node]);
    }
    // A group without a usable node follows the model's own placement.
    if (used == 0) out = MatrixStackTop();
    else if (used == 1) out = sum;
    else {
        sum.Scale(1.0f / static_cast<float>(used));
        out = sum;
    }
}

// Evaluates the animation into scratch matrices and then builds from them what outlasts the pose:
// the geosets' ring blocks and the collision matrices. slotBlock is an index into the scratch
// stack, pushed by PoseUnderTop, which reads the slot matrices after this returns.
void PoseAnimated(Model& model, const std::size_t slotBlock) {
    ModelAnimation& animation = *model.animation;
    const std::size_t nodeCount = animation.NodeCount();
    const std::size_t shapeCount = model.collisionMatrices.size();
    NodeMatrixStack& scratch = NodeMatrixScratch();
    const std::size_t first = scratch.Push(nodeCount + shapeCount);
    // Pointers are taken after the push: a push may move the stack.
    Matrix4* nodes = scratch.At(first);
    AnimationEvaluation record;
    record.world = &MatrixStackTop();
    record.nodeMatrices = nodes;
    record.nodeCount = nodeCount;
    if (model.IsComposite()) {
        const std::int32_t count = model.extent->textureAnimationCount;
        model.textureMatrixBlock = AllocMatrixBlock(count);
        // A negative block means none was given; the record then gets no texture matrices.
        if (model.textureMatrixBlock >= 0) {
            record.textureMatrices = GetRingMatrix(model.textureMatrixBlock);
            record.textureMatrixCount = static_cast<std::size_t>(count);
        }
        record.slotMatrices = scratch.At(slotBlock);
        record.slotCount = model.slots.size();
    }
    record.colours = model.colours.data();
    record.colourCount = model.colours.size();
    animation.Evaluate(record);
    // Zero means "not asked yet", so IsSlotVisible asks the animation again after each pose
    // instead of repeating the last frame's answer.
    if (model.IsComposite()) model.slotVisibility.assign(model.slots.size(), 0);
    for (GeosetHolder& holder : model.geosets) {
        if (!GeosetIsDrawn(model, holder)) continue;
        const GeosetMesh& mesh = *holder.mesh;
        const auto groups = static_cast<std::int32_t>(mesh.groupSizes.size());
        // At least one matrix, because a mesh without groups is still placed, by the stack top.
        holder.matrixBlock = AllocMatrixBlock(std::max(groups, 1));
        Matrix4* block = GetRingMatrix(holder.matrixBlock);
        // Without a block, this geoset is passed over and the others carry on.
        if (block == nullptr) continue;
        if (groups == 0) {
            *block = MatrixStackTop();
            continue;
        }
        std::size_t offset = 0;
        for (std::size_t g = 0; g < static_cast<std::size_t>(groups); ++g) {
            GroupMatrix(mesh, g, offset, nodes, nodeCount, block[g]);
            // Moves on by the full size even where GroupMatrix skipped nodes. Sizes {2, 3} start
            // at 0 and 2.
            offset += static_cast<std::size_t>(std::max(0, mesh.groupSizes[g]));
        }
    }
    const AnimationTracks& tracks = animation.Tracks();
    for (std::size_t i = 0; i < shapeCount; ++i) {
        // A shape without a node entry gets -1 and so lands on the stack top below.
        const std::int32_t node = i < tracks.shapeNodes.size() ? tracks.shapeNodes[i] : -1;
        model.collisionMatrices[i] =
            node >= 0 && static_cast<std::size_t>(node) < nodeCount ? nodes[node] : MatrixStackTop();
    }
    // Runs before the pop, since the emitters read the node matrices from scratch. The pop must
    // take back exactly what was pushed, or the slot block underneath is lost.
    RunModelEmitters(model, nodes, nodeCount);
    scratch.Pop(nodeCount + shapeCount);
}

// Without nodes, one matrix places each geoset whole, and the emitters get a null node array.
void PoseStill(Model& model) {
    for (GeosetHolder& holder : model.geosets) {
        if (!GeosetIsDrawn(model, holder)) continue;
        holder.matrixBlock = AllocMatrixBlock(1);
        if (Matrix4* m = GetRingMatrix(holder.matrixBlock)) *m = MatrixStackTop();
    }
    for (Matrix4& m : model.collisionMatrices) m = MatrixStackTop();
    RunModelEmitters(model, nullptr, 0);
}

// Steps 3 to 6 of a pose, under a matrix stack top already placing the model.
void PoseUnderTop(Model& model) {
    NodeMatrixStack& scratch = NodeMatrixScratch();
    const std::size_t slotCount = model.IsComposite() ? model.slots.size() : 0;
    const std::size_t slotBlock = scratch.Push(slotCount);
    // A model without animation writes no slot matrices, so identity leaves its sub-models at the
    // parent's own placement.
    for (std::size_t i = 0; i < slotCount; ++i) *scratch.At(slotBlock + i) = Matrix4::Identity();
    if (model.animation) PoseAnimated(model, slotBlock);
    else PoseStill(model);
    for (std::size_t i = 0; i < slotCount; ++i) {
        // Sub-models of a hidden slot are not posed and keep the world matrix of an earlier pose.
        if (!model.IsSlotVisible(i)) continue;
        for (SubModelNode& node : model.slots[i]) {
            if (!node.model) continue;
            PushMatrixStack();
            // The slot matrix is looked up anew for each sub-model, because the recursion below
            // pushes on the same scratch stack and may move it.
            CombineMatrixStack(*scratch.At(slotBlock + i));
            node.model->worldMatrix = MatrixStackTop();
            // The scaled bit comes from the parent and replaces the sub-model's own, since the
            // parent's scale is already part of its matrix.
            node.model->flags = (node.model->flags & ~kModelScaled) | (model.flags & kModelScaled);
            PoseUnderTop(*node.model);
            PopMatrixStack();
        }
    }
    scratch.Pop(slotCount);
}

}  // namespace

// The cached byte has bit 1 for "asked" and bit 2 for "visible": 3 is visible, 1 is hidden, 0 is
// still open. The animation is asked at most once per slot between two poses. A model without
// animation shows all its slots.
bool Model::IsSlotVisible(const std::size_t slot) {
    if (!animation) return true;
    // Before the first pose the vector may be shorter than the slot list. Growing it makes a valid
    // slot usable, and an index past the model's slots still fails the next test.
    if (slot >= slotVisibility.size()) slotVisibility.resize(slots.size(), 0);
    if (slot >= slotVisibility.size()) return false;
    std::uint8_t& cached = slotVisibility[slot];
    if ((cached & 1) == 0) cached = animation->IsSlotVisible(slot) ? 3 : 1;
    return (cached & 2) != 0;
}

// The scale serves only to set the scaled flag; the matrix must already contain it. The flag is
// settled before posing because PoseUnderTop hands it down to sub-models.
void Model::Draw(const Matrix4& world, const float scale, const Vector3& /*vectorA*/, const Vector3& /*vectorB*/) {
    if (std::fabs(scale - 1.0f) >= kScaleEpsilon) flags |= kModelScaled;
    else flags &= ~kModelScaled;
    worldMatrix = world;
    PushMatrixStack();
    CombineMatrixStack(world);
    PoseUnderTop(*this);
    PopMatrixStack();
}

void BuildModelTransform(const Vector3& position, const Vector3& axis, const float angle, const float scale,
                         Matrix4& out) {
    BuildModelTransformScaled(position, axis, angle, Vector3{scale, scale, scale}, out);
}

void BuildModelTransformScaled(const Vector3& position, const Vector3& axis, const float angle,
                               const Vector3& scale, Matrix4& out) {
    // Each call puts its step in front of the earlier ones, so the last one written acts on a
    // point first. With position (10, 0, 0), no rotation and scale 2, the point (1, 0, 0) goes to
    // (12, 0, 0); scaling after the move would give 22.
    out = Matrix4::Identity();
    PreTranslateMatrix4(out, position);
    if (std::fabs(angle) >= kAngleEpsilon) PreRotateMatrix4(out, angle, axis, false);
    PreScaleMatrix4(out, scale);
}

void Model::DrawAt(const Vector3& position, const float angle, const Vector3& axis, const float scale,
                   const Vector3& vectorA, const Vector3& vectorB) {
    Matrix4 m;
    BuildModelTransform(position, axis, angle, scale, m);
    Draw(m, scale, vectorA, vectorB);
}

void Model::DrawAtScaled(const Vector3& position, const float angle, const Vector3& axis, const Vector3& scale,
                         const Vector3& vectorA, const Vector3& vectorB) {
    Matrix4 m;
    BuildModelTransformScaled(position, axis, angle, scale, m);
    // Draw takes one number and only asks whether it is 1, so 1.5 stands for "some axis is
    // scaled". A scale of (1, 1, 2) passes 1.5 and sets the flag, while the matrix holds the true
    // values.
    const bool unit = std::fabs(scale.x - 1.0f) < kScaleEpsilon && std::fabs(scale.y - 1.0f) < kScaleEpsilon &&
                      std::fabs(scale.z - 1.0f) < kScaleEpsilon;
    Draw(m, unit ? 1.0f : 1.5f, vectorA, vectorB);
}

}  // namespace tessera
