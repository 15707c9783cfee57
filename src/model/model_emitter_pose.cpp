// The animation object's part in running a composite model's emitters: each frame the model is
// posed, every emitter gets its node's matrix and the time advanced since the last pose.
#include <vector>

#include "model/model.h"
#include "model/model_draw_state.h"
#include "model/model_pose.h"

namespace tessera {
namespace {

Matrix4 NodeMatrix(const std::vector<std::int32_t>* nodeOf, std::size_t i, const Matrix4* nodes,
                   std::size_t nodeCount) {
    if (nodes != nullptr && nodeOf != nullptr && i < nodeOf->size()) {
        const std::int32_t node = (*nodeOf)[i];
        if (node >= 0 && static_cast<std::size_t>(node) < nodeCount) return nodes[node];
    }
    return MatrixStackTop();
}

}  // namespace

void RunModelEmitters(Model& model, const Matrix4* const nodes, const std::size_t nodeCount) {
    const float dt = static_cast<float>(model.pendingEffectTicks) * kSequenceSecondsPerTick;
    model.pendingEffectTicks = 0;
    if (!model.IsComposite()) return;
    const AnimationTracks* tracks = model.animation ? &model.animation->Tracks() : nullptr;
    // Copied first: a model emitter poses its particles' models, which may move the node scratch.
    std::vector<Matrix4> modelEmitterMatrices;
    for (std::size_t i = 0; i < model.modelEmitters.size(); ++i)
        modelEmitterMatrices.push_back(NodeMatrix(tracks ? &tracks->modelEmitterNodes : nullptr, i, nodes, nodeCount));
    for (std::size_t i = 0; i < model.particles.size(); ++i) {
        ParticleEmitter& emitter = *model.particles[i];
        emitter.SetEmitting(true);
        emitter.UpdateAt(dt, NodeMatrix(tracks ? &tracks->particleNodes : nullptr, i, nodes, nodeCount));
    }
    for (std::size_t i = 0; i < model.ribbons.size(); ++i) {
        RibbonEmitter& ribbon = model.ribbons[i];
        ribbon.SetVisible(true);
        ribbon.SetNodeMatrix(NodeMatrix(tracks ? &tracks->ribbonNodes : nullptr, i, nodes, nodeCount));
        ribbon.Update();
    }
    const Vector3 none{};
    for (std::size_t i = 0; i < model.modelEmitters.size(); ++i) {
        ModelEmitter& emitter = model.modelEmitters[i];
        emitter.SetVisible(true);
        PushMatrixStack();
        LoadIdentityMatrixStack();
        CombineMatrixStack(modelEmitterMatrices[i]);
        emitter.Update(dt, none, none);
        PopMatrixStack();
    }
}

}  // namespace tessera
