// A model instance's boxes and the segment tests that picking runs against it.
#include "model/scene_model_instance.h"

namespace tessera {
namespace {

// Both corners are multiplied in place, so the box grows about the model's own origin rather than
// about its centre.
void ScaleCorners(const float scale, Float3& max, Float3& min) {
    for (std::size_t i = 0; i < 3; ++i) {
        max[i] *= scale;
        min[i] *= scale;
    }
}

}  // namespace

// Only the scale is applied; the instance's position and rotation stay out of the box. Without a
// model both corners are zero.
void SceneModelInstance::GetInstanceBoundingBox(Float3& max, Float3& min) const {
    max = Float3{};
    min = Float3{};
    if (!model_) return;
    model_->GetBoundingBox(max, min);
    ScaleCorners(scale_, max, min);
}

bool SceneModelInstance::InstanceInFrustum(const float factor) const {
    if (!model_) return false;
    Matrix4 scaled = WorldMatrix();
    // These nine entries are the rotation part. The translation in m[12] to m[14] stays unscaled,
    // or the instance would be tested at the wrong place.
    for (const int i : {0, 1, 2, 4, 5, 6, 8, 9, 10}) scaled.m[i] *= scale_;
    return model_->IsVisibleScaled(scaled, scale_ * factor, true);
}

// On failure the corners are zeroed again, because the model may have written to them before it
// refused the sequence.
bool SceneModelInstance::GetInstanceSequenceBoundingBox(const std::int32_t sequence, Float3& max, Float3& min) const {
    max = Float3{};
    min = Float3{};
    if (!model_ || !model_->GetSequenceBoundingBox(sequence, max, min)) {
        max = Float3{};
        min = Float3{};
        return false;
    }
    ScaleCorners(scale_, max, min);
    return true;
}

// The posing draw uses a step of zero, so a hit test does not move the animation on.
Model* SceneModelInstance::PosedModel() {
    if (!model_) return nullptr;
    // A never-drawn model has no node matrices for its triangles to follow.
    if ((flags_ & kInstancePosed) == 0) Render(0.0f, nullptr, 0, true);
    return model_.Get();
}

bool SceneModelInstance::InstanceHitTestSegment(const Vector3& start, const Vector3& end, float* const distance) {
    Model* const model = PosedModel();
    return model != nullptr && model->HitTestSegment(start, scale_, end, distance, true);
}

// Without a model the answer is 1 and the distances are left untouched.
std::uint32_t SceneModelInstance::InstanceHitTest(const Vector3& start, const Vector3& end,
                                                  const std::uint32_t testFlags, float distances[3]) {
    Model* const model = PosedModel();
    if (model == nullptr) return 1;
    return model->HitTest(start, scale_, end, testFlags, &distances[0], &distances[1], &distances[2], true);
}

}  // namespace tessera
