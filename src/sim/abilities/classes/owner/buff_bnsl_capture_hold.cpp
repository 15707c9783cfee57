#include "sim/abilities/classes/owner/buff_bnsl_capture_hold.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "sim/abilities/classes/two_listener_tracker.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/events/unit_events.h"
#include "sim/units/lifecycle/unit_owner_change.h"

namespace tessera {

void BuffBNsl::BNslAttach(Unit& target, const Real time, const Unit* const caster) {
    SetToLiveAgent(capturer, caster);
    BuffAttach(target, time, true);
    GetUnitServices().IncUnitHideCounter(target, 1);
    // The effect runs out by itself; the buff keeps no hold on it.
    if (auto* const fade = dynamic_cast<FadeOutEffect*>(CreateAgent(FadeOutEffect::kTypeCode)))
        fade->StartFadeOut(&target, time);
}

void BuffBNsl::OnBuffRemove() {
    Unit* const unit = OwnerUnitOfAbility();
    if (unit == nullptr) return;
    GetUnitServices().DecUnitHideCounter(*unit, 1);
    Unit* const taker = dynamic_cast<Unit*>(ResolveHandle(capturer.Handle()));
    if (taker != nullptr) PostUsudEvent(*taker, unit);
    if (unit->RefusesOrders() != 0) return;
    // The owner change drops what the unit was doing for its old side.
    ChangeUnitOwner(*unit, taker != nullptr ? taker->ownerIndex : kOwnerlessPlayer, true);
}

TESSERA_BIND_CLASS(BuffBNsl, "BNsl")

}  // namespace tessera
