/*
 * Keeps a launched missile's model drawn where the missile's flight or route has got to. A shown
 * record names the missile by handle, and Bind gives its model instance one getter for the
 * position and one for the rotation, both with the packed handle as their data. The getters
 * resolve that handle at each call and read the point and the axes from the simulation, so no
 * pointer to the missile is kept between calls.
 */
#include "entry/missile_model_view.h"

#include "entry/unit_animation_model_view.h"
#include "game/simulation_events_missiles.h"
#include "model/scene_model_instance.h"
#include "object/handle_table.h"
#include "sim/abilities/base/missile_flight.h"
#include "sim/abilities/base/path_missiles.h"
#include "sim/abilities/base/projectiles.h"

namespace tessera {

namespace {

// A model that outlives its missile keeps where it was drawn last.
template <typename Missile>
const Missile* BoundMissile(const void* const data) {
    // A handle that resolves to nothing, or to an object of another type, gives null here, and the
    // getters then leave the value they were handed untouched.
    return dynamic_cast<const Missile*>(ResolveHandle(UnpackUnitHandle(data)));
}

void FlightPositionProperty(void* const data, void* const value, float /*step*/) {
    if (const auto* const missile = BoundMissile<TargetMissile>(data))
        *static_cast<Vector3*>(value) = MissileFlightPoint(*missile);
}

void FlightRotationProperty(void* const data, void* const value, float /*step*/) {
    if (const auto* const missile = BoundMissile<TargetMissile>(data))
        *static_cast<Matrix3*>(value) = MissileFlightAxes(*missile);
}

void RoutePositionProperty(void* const data, void* const value, float /*step*/) {
    if (const auto* const missile = BoundMissile<PointMissile>(data))
        *static_cast<Vector3*>(value) = PathMissilePoint(*missile);
}

void RouteRotationProperty(void* const data, void* const value, float /*step*/) {
    if (const auto* const missile = BoundMissile<PointMissile>(data))
        *static_cast<Matrix3*>(value) = PathMissileAxes(*missile);
}

// The model of the missile, bound by its handle to the two properties.
void Bind(MissileBase& missile, const PropertyGetter position, const PropertyGetter rotation) {
    auto* const instance = dynamic_cast<SceneModelInstance*>(missile.GetModel());
    // A missile without a model, or whose model is no scene instance, gets no binding.
    if (instance == nullptr) return;
    void* const data = PackUnitHandle(missile.Handle());
    instance->BindProperty(kInstancePositionProperty, position, data, 0.0f);
    instance->BindProperty(kInstanceRotationProperty, rotation, data, 0.0f);
    // An update of zero length straight after binding puts the model in its place at once instead
    // of at its next update.
    instance->UpdateProperties(0.0f);
}

}  // namespace

void ShowMissileFlight(const MissileFlightShown& shown) {
    if (auto* const missile = dynamic_cast<TargetMissile*>(ResolveHandle(shown.missile)))
        Bind(*missile, &FlightPositionProperty, &FlightRotationProperty);
}

void ShowMissileRoute(const MissileRouteShown& shown) {
    if (auto* const missile = dynamic_cast<PointMissile*>(ResolveHandle(shown.missile)))
        Bind(*missile, &RoutePositionProperty, &RouteRotationProperty);
}

}  // namespace tessera
