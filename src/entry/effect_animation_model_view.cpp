/*
 * Plays an effect's animation tokens on its scene model and returns the resulting length, through
 * one shared view object that EffectAnimationModel hands out.
 */
#include "entry/effect_animation_model_view.h"

#include "entry/unit_animation_model_view.h"
#include "model/scene_model_instance.h"
#include "sim/abilities/base/effect_life_view.h"
#include "sim/units/visuals/effect_objects.h"

namespace tessera {

namespace {

class EffectAnimationModelView final : public EffectAnimationView {
  public:
    Real PlayTokens(EffectObject& effect, const std::uint32_t* const tokens, const std::int32_t count,
                    const std::uint32_t a, const std::int32_t b) override {
        // The cast gives null both for an effect without a model and for another kind of model;
        // the base class then supplies the answer.
        auto* const instance = dynamic_cast<SceneModelInstance*>(effect.GetModel());
        if (instance == nullptr) return EffectAnimationView::PlayTokens(effect, tokens, count, a, b);
        return PlayTokensForLength(*instance, tokens, count, a, b);
    }
};

EffectAnimationModelView& View() {
    static EffectAnimationModelView view;
    return view;
}

}  // namespace

EffectAnimationView& EffectAnimationModel() {
    return View();
}

}  // namespace tessera
