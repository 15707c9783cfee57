/*
 * Shows fade-outs on the models of their targets without owning either. Bindings pair a target
 * with the effect that fades it, and PushFadeOutAlphas copies each effect's current alpha to its
 * target's model. A directly set alpha ends the binding, while blend modes go straight to the
 * model's layers. Objects are held by handle and resolved at each use, so one that has gone is
 * noticed.
 */
#include "entry/fade_out_model_view.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/model.h"
#include "model/scene_model_instance.h"
#include "object/classes/game_agent.h"
#include "object/handle_table.h"
#include "sim/abilities/classes/two_listener_tracker.h"

namespace tessera {

namespace {

void SetModelAlpha(Agent& target, const std::int32_t alpha) {
    auto* const visible = dynamic_cast<VisibleAgent*>(&target);
    // Agents that are not visible or have no model are passed over silently.
    if (visible == nullptr || visible->GetModel() == nullptr) return;
    visible->GetModel()->SetAlpha(static_cast<std::uint32_t>(alpha));
}

// The layers of the target's own model; a model shared with others is copied first by the look
// operations, so the fade shows on this target only.
Model* TargetModel(Agent& target) {
    auto* const visible = dynamic_cast<VisibleAgent*>(&target);
    auto* const instance =
        visible != nullptr ? dynamic_cast<SceneModelInstance*>(visible->GetModel()) : nullptr;
    return instance != nullptr ? instance->GetModel() : nullptr;
}

class ModelFadeOutView final {
  public:
    void Bind(const FadeOutAlphaBound& bound) {
        Agent* const target = ResolveHandle(bound.target);
        if (target == nullptr) return;
        // Removing the old entry first keeps one binding per target, so the newest effect wins and
        // two effects cannot write different alphas in one push.
        Unbind(bound.target);
        bindings_.push_back({bound.target, bound.effect});
        SetModelAlpha(*target, bound.alpha);
    }
    void SetAlpha(const FadeOutAlphaSet& set) {
        // Without this, the next Push would overwrite the fixed alpha with the effect's.
        Unbind(set.target);
        if (Agent* const target = ResolveHandle(set.target)) SetModelAlpha(*target, set.alpha);
    }

    void Push() {
        // Updates and tidies in one pass: a binding is dropped when its target or effect no longer
        // resolves, and the model then keeps the last alpha it was given.
        std::erase_if(bindings_, [](const Binding& binding) {
            Agent* const target = ResolveHandle(binding.target);
            auto* const effect = dynamic_cast<TwoListenerTracker*>(ResolveHandle(binding.effect));
            if (target == nullptr || effect == nullptr) return true;
            SetModelAlpha(*target, effect->FadeAlpha());
            return false;
        });
    }
    void Clear() { bindings_.clear(); }

  private:
    struct Binding {
        ObjectHandle target;
        ObjectHandle effect;
    };

    void Unbind(const ObjectHandle target) {
        std::erase_if(bindings_, [&](const Binding& binding) { return binding.target == target; });
    }

    std::vector<Binding> bindings_;
};

ModelFadeOutView& View() {
    static ModelFadeOutView view;
    return view;
}

}  // namespace

// Starts from an empty list, since the view is a static object that outlives a single game.
void InstallFadeOutModelView() {
    View().Clear();
}

void RemoveFadeOutModelView() {
    View().Clear();
}

void BindFadeOutAlpha(const FadeOutAlphaBound& bound) {
    View().Bind(bound);
}

void SetFadeOutAlpha(const FadeOutAlphaSet& set) {
    View().SetAlpha(set);
}

void SetFadeOutBlendMode(const FadeOutBlendModeSet& set) {
    Agent* const target = ResolveHandle(set.target);
    // A target that has gone, or one without a scene model, leaves nothing to change.
    if (Model* const model = target != nullptr ? TargetModel(*target) : nullptr)
        model->SetLayerBlendModes(set.blendMode, true);
}

void RestoreFadeOutBlendModes(const FadeOutBlendModesRestored& restored) {
    Agent* const target = ResolveHandle(restored.target);
    if (Model* const model = target != nullptr ? TargetModel(*target) : nullptr)
        model->ResetLayerBlendModes(true);
}

void PushFadeOutAlphas() {
    View().Push();
}

}  // namespace tessera
