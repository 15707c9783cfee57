#include "entry/fade_out_model_view.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/model.h"
#include "model/scene_model_instance.h"
#include "object/classes/game_agent.h"
#include "object/handle_table.h"
#include "sim/abilities/classes/effects/fade_out_view.h"
#include "sim/abilities/classes/two_listener_tracker.h"

namespace tessera {

namespace {

void SetModelAlpha(Agent& target, const std::int32_t alpha) {
    auto* const visible = dynamic_cast<VisibleAgent*>(&target);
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

class ModelFadeOutView final : public FadeOutView {
  public:
    void BindFadeOutAlpha(Agent& target, TwoListenerTracker& effect) override {
        Unbind(target.Handle());
        bindings_.push_back({target.Handle(), effect.Handle()});
        SetModelAlpha(target, effect.FadeAlpha());
    }
    void SetTargetAlpha(Agent& target, const std::int32_t alpha) override {
        Unbind(target.Handle());
        SetModelAlpha(target, alpha);
    }

    void SetTargetBlendMode(Agent& target, const std::int32_t blendMode) override {
        if (Model* const model = TargetModel(target)) model->SetLayerBlendModes(blendMode, true);
    }
    void RestoreTargetBlendModes(Agent& target) override {
        if (Model* const model = TargetModel(target)) model->ResetLayerBlendModes(true);
    }

    void Push() {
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

void InstallFadeOutModelView() {
    View().Clear();
    FadeOutViewPort::Install(View());
}

void RemoveFadeOutModelView() {
    FadeOutViewPort::TakeBack();
    View().Clear();
}

void PushFadeOutAlphas() {
    View().Push();
}

}  // namespace tessera
