#include "entry/missile_model_view.h"

#include "entry/unit_animation_model_view.h"
#include "model/scene_model_instance.h"
#include "object/handle_table.h"
#include "sim/abilities/base/missile_flight.h"
#include "sim/abilities/base/projectiles.h"

namespace tessera {

namespace {

// A model that outlives its missile keeps where it was drawn last.
const TargetMissile* BoundMissile(const void* const data) {
    return dynamic_cast<const TargetMissile*>(ResolveHandle(UnpackUnitHandle(data)));
}

void FlightPositionProperty(void* const data, void* const value, float /*step*/) {
    if (const TargetMissile* const missile = BoundMissile(data))
        *static_cast<Vector3*>(value) = MissileFlightPoint(*missile);
}

void FlightRotationProperty(void* const data, void* const value, float /*step*/) {
    if (const TargetMissile* const missile = BoundMissile(data))
        *static_cast<Matrix3*>(value) = MissileFlightAxes(*missile);
}

class FlightModelView final : public MissileModelView {
  public:
    void ShowFlight(TargetMissile& missile) override {
        auto* const instance = dynamic_cast<SceneModelInstance*>(missile.GetModel());
        if (instance == nullptr) return;
        void* const data = PackUnitHandle(missile.Handle());
        instance->BindProperty(kInstancePositionProperty, &FlightPositionProperty, data, 0.0f);
        instance->BindProperty(kInstanceRotationProperty, &FlightRotationProperty, data, 0.0f);
        instance->UpdateProperties(0.0f);
    }
};

FlightModelView& View() {
    static FlightModelView view;
    return view;
}

}  // namespace

void InstallMissileModelView() {
    MissileModelViewPort::Install(View());
}

void RemoveMissileModelView() {
    MissileModelViewPort::TakeBack();
}

}  // namespace tessera
