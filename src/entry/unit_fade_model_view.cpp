#include "entry/unit_fade_model_view.h"

#include <cstdint>
#include <set>

#include "entry/unit_animation_model_view.h"
#include "model/scene_model_instance.h"
#include "object/handle_table.h"
#include "sim/units/core/unit.h"
#include "sim/units/visuals/unit_fade.h"
#include "sim/units/visuals/unit_view_port.h"
#include "ui/game/game_ui_facade.h"

namespace tessera {

namespace {

SceneModelInstance* InstanceOf(Unit& unit) {
    return dynamic_cast<SceneModelInstance*>(unit.GetModel());
}

// A unit that is gone leaves the alpha where it was.
void FadeAlphaGetter(void* const data, void* const value, float /*step*/) {
    const Unit* const unit = AsUnit(ResolveHandle(UnpackUnitHandle(data)));
    if (unit != nullptr) *static_cast<std::uint32_t*>(value) = static_cast<std::uint32_t>(UnitFadeAlpha(*unit));
}

class UnitFadeModelView final : public UnitBindingModelView {
  public:
    void BindFadeAlpha(Unit& unit, const bool on) {
        SceneModelInstance* const instance = InstanceOf(unit);
        if (instance == nullptr) return;
        if (on) {
            instance->BindProperty(kInstanceAlphaProperty, &FadeAlphaGetter, PackUnitHandle(unit.Handle()),
                                   0.0f);
            fading_.insert(unit.Handle());
        } else {
            Unbind(*instance);
            fading_.erase(unit.Handle());
        }
    }
    // A ghost's copy stands where the model stood, turned and sized as it was.
    platform::objects::RefPtr<ModelInstance> CopyModel(const ModelInstance& model) override {
        const auto* const instance = dynamic_cast<const SceneModelInstance*>(&model);
        if (instance == nullptr) return {};
        platform::objects::RefPtr<SceneModelInstance> copy = instance->Clone();
        copy->SetPosition(instance->GetPosition());
        copy->SetRotation(instance->GetOrientation());
        copy->SetScale(instance->GetScale());
        return platform::objects::RefPtr<ModelInstance>(copy.Get());
    }
    // The world view lists a new ghost the local player is shown at once, not at its next refresh.
    void GhostAdded(WidgetGhost& ghost) override { UpdateGhostInWorldView(ghost); }
    void SetEmittersEnabled(Unit& unit, const bool on) {
        if (ModelInstance* const model = unit.GetModel()) model->SetEmittersEnabled(on);
    }
    // A running fade keeps its binding: the pushed value is the one the getter gives too.
    void PushFadeAlpha(Unit& unit, const std::int32_t alpha) {
        SceneModelInstance* const instance = InstanceOf(unit);
        if (instance == nullptr) return;
        if (instance->IsPropertyBound(kInstanceAlphaProperty)) {
            instance->UpdateProperties(0.0f);
        } else {
            instance->SetAlpha(static_cast<std::uint32_t>(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha));
        }
    }

    void Clear() {
        ClearBindings();
        for (const ObjectHandle handle : fading_) {
            if (Unit* const unit = AsUnit(ResolveHandle(handle))) {
                if (SceneModelInstance* const instance = InstanceOf(*unit)) Unbind(*instance);
            }
        }
        fading_.clear();
    }

  private:
    static void Unbind(SceneModelInstance& instance) {
        instance.BindProperty(kInstanceAlphaProperty, nullptr, nullptr, 0.0f);
    }

    // Ordered, so the removal's walk does not depend on hashing.
    std::set<ObjectHandle> fading_;
};

UnitFadeModelView& View() {
    static UnitFadeModelView view;
    return view;
}

}  // namespace

UnitView& GetUnitFadeModelView() {
    return View();
}

void ClearUnitFadeModelView() {
    View().Clear();
}

void BindUnitFadeAlpha(const UnitFadeAlphaBound& bound) {
    if (Unit* const unit = AsUnit(ResolveHandle(bound.unit))) View().BindFadeAlpha(*unit, bound.bound);
}

void SwitchUnitEmitters(const UnitEmittersSwitched& switched) {
    if (Unit* const unit = AsUnit(ResolveHandle(switched.unit)))
        View().SetEmittersEnabled(*unit, switched.on);
}

void PushUnitFadeAlpha(const UnitFadeAlphaPushed& pushed) {
    if (Unit* const unit = AsUnit(ResolveHandle(pushed.unit))) View().PushFadeAlpha(*unit, pushed.alpha);
}

}  // namespace tessera
