// The model's reach into its animation object; without one each operation gives its default.
// Recursive forms visit the sub-models of the visible slots.
#include "model/model.h"
#include "model/model_draw_state.h"
#include "model/model_pose.h"
#include "platform/support/errors.h"

namespace tessera {
namespace {

// Left as the last error by SetSequence and SelectSecondary when the model has no animation
// object; the other operations here fall back to their default without setting it.
constexpr std::uint32_t kNoAnimationError = 3;

// Visits one level only: a callback that wants the whole tree calls its own operation again on the
// sub-model it gets. The mark goes along because most callers pass a change on only where its bit
// 0 is set, while AdvanceTree ignores it. A model that is not composite has nothing to visit.
template <class F> void ForVisibleSubModels(Model& model, F&& f) {
    if (!model.IsComposite()) return;
    for (std::size_t i = 0; i < model.slots.size(); ++i) {
        if (!model.IsSlotVisible(i)) continue;
        for (SubModelNode& node : model.slots[i]) {
            if (node.model) f(*node.model, node.mark);
        }
    }
}

}  // namespace

// ticks: what the emitters run by at the next pose.
template <class F>
int Model::AdvanceTree(const std::int32_t ticks, F&& advance) {
    // Counted before the owner's answer can end the call, and also for a model without an
    // animation, whose emitters still need the time. A step of 0 or less adds nothing.
    if (ticks > 0) pendingEffectTicks += ticks;
    // The owner hears of the pass after the time has moved: a sequence it starts keeps the time
    // it starts at.
    if (animation && advance(*animation) && owner_ != nullptr &&
        owner_->OnSequencePassEnd(animation->CurrentSequence()) == 0)
        return 0;
    // A 0 from an owner stops the walk: the lambda is still called for the remaining siblings but
    // no longer advances them, and the 0 travels up to the first caller. With three sub-models
    // where the second answers 0, the third keeps its old time.
    int answer = 1;
    ForVisibleSubModels(*this, [&](Model& sub, std::int32_t) {
        if (answer != 0) answer = sub.AdvanceTree(ticks, advance);
    });
    return answer;
}

// The old model's back pointer is cleared only if it still names this owner, so a model since
// taken over by another holder keeps that one. This has to come before the assignment, after which
// the old model can't be reached through model_. Holding the same model again clears the pointer
// and then sets it back.
void OwnedModel::Hold(ModelRef model) {
    if (model_ && model_->owner_ == &owner_) model_->owner_ = nullptr;
    model_ = std::move(model);
    if (model_) model_->owner_ = &owner_;
}

bool Model::SetSequence(const std::int32_t sequence, const std::uint32_t sequenceFlags) {
    if (!animation) {
        platform::support::SetLastErrorCode(kNoAnimationError);
        return false;
    }
    return animation->SelectSequence(sequence, sequenceFlags);
}

std::int32_t Model::GetSequenceCount() const {
    return animation ? animation->SequenceCount() : 0;
}

bool Model::GetSequenceInfo(const std::int32_t sequence, SequenceInfo& info) const {
    return animation && animation->GetSequenceInfo(sequence, info);
}

std::int32_t Model::GetCurrentSequence() const {
    return animation ? animation->CurrentSequence() : -1;
}

void Model::SetTimeScale(const bool recurse, const float scale) {
    if (animation) animation->SetSpeed(scale);
    if (!recurse) return;
    ForVisibleSubModels(*this, [&](Model& sub, std::int32_t mark) {
        // Bit 0 of the mark decides whether a sub-model follows its parent's speed. One without it
        // keeps its own, and so does everything below it.
        if ((mark & 1) != 0) sub.SetTimeScale(true, scale);
    });
}

float Model::GetTimeScale() const {
    return animation ? animation->Speed() : 1.0f;
}

void Model::SetAnimationTime(const std::int32_t sequence, const std::int32_t time) {
    if (animation) animation->SetTime(sequence, time);
    ForVisibleSubModels(*this, [&](Model& sub, std::int32_t mark) {
        // Sub-models get the same time but sequence 0, since the parent's sequence index refers to
        // the parent's own list.
        if ((mark & 1) != 0) sub.SetAnimationTime(0, time);
    });
}

std::int32_t Model::GetSequenceTime() const {
    return animation ? animation->SequenceTime() : 0;
}

int Model::AdvanceAnimationFrozen() {
    // AdvanceFrozen answers false, so no owner is called and the result is 1 throughout the tree;
    // with 0 ticks the emitters gain no time either.
    return AdvanceTree(0, [](ModelAnimation& a) { return a.AdvanceFrozen(); });
}

int Model::AdvanceAnimation(const std::int32_t step) {
    return AdvanceTree(step, [step](ModelAnimation& a) { return a.Advance(step); });
}

int Model::AdvanceAnimationShared(const std::int32_t value) {
    return AdvanceTree(value, [value](ModelAnimation& a) { return a.Advance(value); });
}

void Model::SetTransitionTime(const std::int32_t ticks) {
    if (animation) animation->SetTransitionTime(ticks);
}

std::int64_t Model::GetTransitionTime() const { return animation ? animation->TransitionTime() : 0; }

void Model::SetTransitionEnabled(const bool on) {
    if (animation) animation->SetTransitionEnabled(on);
}

bool Model::IsTransitionEnabled() const { return animation && animation->IsTransitionEnabled(); }

void Model::SetAnimationSwitch(const int on) {
    if (animation) animation->SetSwitch(on != 0 ? 1 : 0);
    ForVisibleSubModels(*this, [&](Model& sub, std::int32_t mark) {
        if ((mark & 1) != 0) sub.SetAnimationSwitch(on);
    });
}

int Model::AimNode(const std::int32_t node, const Vector3& point) {
    return animation && animation->Aim(node, point) ? 1 : 0;
}

int Model::ReleaseNodeAim(const std::int32_t node) {
    return animation && animation->ReleaseAim(node) ? 1 : 0;
}

bool Model::SelectSecondary(const std::int32_t value) {
    if (!animation) {
        platform::support::SetLastErrorCode(kNoAnimationError);
        return false;
    }
    animation->SelectSecondary(value);
    return true;
}

void Model::ApplyModelHook(const std::uintptr_t record) {
    if (animation) animation->ApplyHook(record);
    // Walks the slots directly instead of through ForVisibleSubModels, so the record reaches
    // marked sub-models whatever their slot's visibility.
    if (!IsComposite()) return;
    for (auto& slot : slots) {
        for (SubModelNode& node : slot) {
            if (node.model && (node.mark & 1) != 0) node.model->ApplyModelHook(record);
        }
    }
}

void Model::UpdateWorldState(const Matrix4& matrix) {
    if (!IsComposite() || !animation) return;
    PushMatrixStack();
    // Combined on a pushed copy, so worldState receives the matrix together with the caller's
    // stack top, and the pop gives the caller its stack back unchanged.
    CombineMatrixStack(matrix);
    animation->UpdateWorldState(MatrixStackTop(), worldState);
    PopMatrixStack();
}

void Model::UpdateWorldStateAt(const Vector3& position, const float angle, const Vector3& axis, const float scale) {
    Matrix4 m;
    BuildModelTransform(position, axis, angle, scale, m);
    UpdateWorldState(m);
}

void Model::UpdateNodesUnderTop() {
    if (animation) animation->UpdateNodes(MatrixStackTop(), extent->nodePositions);
    if (!IsComposite()) return;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!IsSlotVisible(i)) continue;
        PushMatrixStack();
        for (SubModelNode& node : slots[i]) {
            if (!node.model) continue;
            PushMatrixStack();
            // Each sub-model is placed relative to its parent's top, which the recursive call then
            // finds as its own. The push and pop around it keep one sibling's matrix from leaking
            // into the next.
            CombineMatrixStack(node.model->worldMatrix);
            node.model->UpdateNodesUnderTop();
            PopMatrixStack();
        }
        PopMatrixStack();
    }
}

void Model::UpdateNodes(const Matrix4& matrix) {
    PushMatrixStack();
    CombineMatrixStack(matrix);
    UpdateNodesUnderTop();
    PopMatrixStack();
}

void Model::UpdateNodesAt(const Vector3& position, const float angle, const Vector3& axis, const float scale) {
    PushMatrixStack();
    // Starts from identity, so the placement is absolute and the caller's stack top has no
    // influence. UpdateNodes, in contrast, combines its matrix with that top.
    LoadIdentityMatrixStack();
    TranslateMatrixStack(position);
    RotateMatrixStack(axis, angle);
    ScaleMatrixStack(scale);
    UpdateNodesUnderTop();
    PopMatrixStack();
}

int Model::MarkSequence(const std::int32_t sequence) {
    if (!animation) return 0;
    animation->MarkSequence(sequence);
    return 1;
}

}  // namespace tessera
