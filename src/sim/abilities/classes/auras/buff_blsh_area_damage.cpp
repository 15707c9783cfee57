/*
 * Hurts the units around a carrier on a repeating timer. Both attach calls end in SetUpTicks,
 * which stores the parameters and starts the timer; its event comes back through DeliverEvent to
 * BlshTick, which hands DamageArea a callback. That callback leads to BlshMarkTarget, which
 * decides for each unit whether it is hit and leaves a marker that blocks further hits while it
 * lasts. Pause, resume and removal handle the timer next to the base buff's own work.
 */
#include "sim/abilities/classes/auras/buff_blsh_area_damage.h"

#include <cstdint>

#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "sim/abilities/classes/auras/aura_buff_effects.h"
#include "sim/abilities/classes/auras/buff_blsa_area_damage_marker.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/area_damage.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

// The integer is the BuffBlsh pointer that BlshTick passes along. A widget that is no unit gets
// false and so takes no damage.
bool MarkHitUnit(Widget& widget, const std::uintptr_t buff) {
    Unit* const unit = AsUnit(&widget);
    return unit != nullptr && reinterpret_cast<BuffBlsh*>(buff)->BlshMarkTarget(*unit);
}

}  // namespace

void BuffBlsh::BlshAttach(Unit& target, const Real lifetime, const Real interval, const Real radius,
                          const Real amount, const std::uint32_t hitFlags, const std::int32_t player,
                          const std::uint32_t hitEvent, Agent* source) {
    BuffAttach(target, lifetime, true);
    SetUpTicks(interval, radius, amount, hitFlags, player, hitEvent, source);
}

void BuffBlsh::BlshAttachLevel(Unit& target, const Real interval, const Real radius, const Real amount,
                               const std::uint32_t hitFlags, const std::int32_t player,
                               const std::uint32_t hitEvent, Agent* source) {
    BuffAttachUntimed(target, true);
    SetUpTicks(interval, radius, amount, hitFlags, player, hitEvent, source);
}

void BuffBlsh::SetUpTicks(const Real interval, const Real radius, const Real amount,
                          const std::uint32_t hitFlags, const std::int32_t player,
                          const std::uint32_t hitEvent, Agent* source) {
    areaRadius.SetValue(radius);
    tickInterval.SetValue(interval);
    tickAmount.SetValue(amount);
    targetFlags = hitFlags;
    sourcePlayer = player;
    hitEventId = hitEvent;
    SetToLiveAgent(sourceHandle, source);
    tickTimer.Start(interval, kTickEvent, this, true, false);
}

void BuffBlsh::RemoveBuff() {
    Buff::RemoveBuff();
    tickTimer.Cancel();
}

void BuffBlsh::OnPaused() {
    tickTimer.Cancel();
    Buff::OnPaused();
}

void BuffBlsh::OnResumed() {
    Buff::OnResumed();
    // A full interval starts again, so time run before the pause is not counted: paused 0.7
    // seconds into an interval of 1, the next tick comes 1 second after resuming.
    tickTimer.Start(tickInterval.Value(), kTickEvent, this, true, false);
}

void BuffBlsh::DeliverEvent(platform::objects::Event& event) {
    if (event.code == kTickEvent) {
        BlshTick();
        return;
    }
    Buff::DeliverEvent(event);
}

void BuffBlsh::BlshTick() {
    Unit* const carrier = OwnerUnit(*this);
    // A dead or locked carrier keeps its timer but hurts nobody.
    if (carrier == nullptr || carrier->IsDead() || AbilitiesLocked(*carrier)) return;
    const Vector3 at = carrier->position.GetPosition();
    // With a single band the same amount applies all the way out to the radius.
    const DamageBand band{areaRadius.Value(), tickAmount.Value()};
    DamageArea(at.x, at.y, &band, 1, BlshDamageKind(), 0, 1, targetFlags, carrier, -1, &MarkHitUnit,
               reinterpret_cast<std::uintptr_t>(this));
}

bool BuffBlsh::BlshMarkTarget(Unit& unit) {
    // The marker is found whichever buff placed it, so of two overlapping areas the second one to
    // tick skips the unit. It lasts for the interval of the buff that placed it, not of the one
    // asking.
    if (FindAbility(unit, kMarkerCode, false, false, true, true) != nullptr) return false;
    if (unit.hideCount > 0) return false;
    auto* const marker = dynamic_cast<BuffBlsa*>(CreateAgent(kMarkerCode));
    if (marker == nullptr) return false;
    marker->AreaBuffAttach(unit, tickInterval.Value(), kRealZero);
    AddAbilityAndNotify(unit, *marker);
    TellHitUnit(unit);
    return true;
}

void BuffBlsh::TellHitUnit(Unit& unit) {
    // The carrier is spared only the notice here; this test does not keep it from being marked or
    // hurt.
    if (&unit != OwnerUnit(*this)) DispatchToAbilities(unit, hitEventId, this);
}

TESSERA_BIND_CLASS(BuffBlsh, "Blsh")

}  // namespace tessera
