/*
 * Copies a launch record into a beam, then answers from the beam's own fields where it is drawn
 * and deals its hit. Both handles are resolved again on each call, so the ends follow widgets that
 * move. BeamMissileInit has to run first, since the other two functions read the handles and
 * amounts it stores.
 */
#include "sim/abilities/base/beam_missiles.h"

#include "object/handle_table.h"
#include "object/moving_point_ref.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/missile_flight.h"
#include "sim/abilities/base/missile_operations.h"
#include "sim/abilities/base/timed_world_object.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sim/units/widgets/widget.h"

namespace tessera {

namespace {

// Gives null alike for a handle that resolves to nothing, an agent that is no widget and a dead
// widget, so callers need one test.
Widget* LiveWidget(const AgentHandleField& field) {
    auto* const widget = dynamic_cast<Widget*>(ResolveHandle(field.Handle()));
    return widget != nullptr && !widget->IsDead() ? widget : nullptr;
}

// Where a missile would hit the widget: a unit's drawn point, another widget's place, raised by the
// impact height.
bool ImpactPoint(const Widget& widget, Vector3& at) {
    if (const auto* const unit = dynamic_cast<const Unit*>(&widget)) {
        at = GetUnitViewPosition(*unit).point;
    } else if (const MovingPointRef* const place = WidgetPlace(widget)) {
        at = place->GetPosition();
    } else {
        return false;
    }
    at.z += kMissileImpactHeight;
    return true;
}

}  // namespace

void BeamMissileInit(TimedWorldObject& beam, const BeamLaunchRecord& record) {
    SetToLiveAgent(beam.sourceHandle, record.source);
    SetToLiveAgent(beam.targetHandle, record.target);
    beam.hitDamageKind = record.damageKind;
    beam.hitBonusKind = record.bonusKind;
    beam.hitDamage.SetValue(record.damage);
    beam.hitBonusDamage.SetValue(record.bonusDamage);
    beam.hitThirdValue.SetValue(record.thirdValue);
}

bool BeamMissileEnds(const TimedWorldObject& beam, BeamEnds& ends) {
    const Widget* const source = LiveWidget(beam.sourceHandle);
    const Widget* const target = LiveWidget(beam.targetHandle);
    // Filled locally because the source's point may be found before the target's fails; ends then
    // keeps its old value.
    BeamEnds found;
    if (source == nullptr || target == nullptr || !ImpactPoint(*source, found.from) ||
        !ImpactPoint(*target, found.to))
        return false;
    ends = found;
    return true;
}

bool BeamMissileDamage(TimedWorldObject& beam, const Real multiplier) {
    Widget* const target = LiveWidget(beam.targetHandle);
    if (target == nullptr) return false;
    CarriedHit hit;
    // Resolved without the dead test the target gets: a dead source does not stop the hit, though
    // BeamMissileEnds already returns false for it.
    hit.source = ResolveHandle(beam.sourceHandle.Handle());
    hit.damageKind = beam.hitDamageKind;
    hit.bonusKind = beam.hitBonusKind;
    hit.damage = beam.hitDamage.Value();
    hit.bonusDamage = beam.hitBonusDamage.Value();
    // The multiplier goes into this record only; the beam's stored amounts stay unscaled for a
    // later call.
    DamageInfo info = CarriedHitRecord(hit, target, multiplier);
    DealCarriedHit(*target, info);
    return true;
}

}  // namespace tessera
