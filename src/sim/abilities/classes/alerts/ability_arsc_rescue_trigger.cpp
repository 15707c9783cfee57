/*
 * Hands a waiting unit to the player whose unit comes near it. InitResourceAbility stores the
 * radius, attaches the ability and registers a listener on the owner's position; each report is
 * then filtered by Rescues against the player mask. A rescue posts its event, removes the ability
 * and only then changes the unit's owner.
 */
#include "sim/abilities/classes/alerts/ability_arsc_rescue_trigger.h"

#include "object/agent_event.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/moving_point_ref.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_events.h"
#include "sim/units/lifecycle/unit_initialisation.h"
#include "sim/units/lifecycle/unit_owner_change.h"

namespace tessera {

bool AbilityArsc::RescuedBy(const std::int32_t player) const {
    // Bit i stands for player i, so a mask of 5 lets players 0 and 2 rescue. The range test has to
    // come first, because shifting a 32-bit value by a negative count or by 32 and more is
    // undefined.
    return player >= 0 && player < 32 && (playerMask & (1u << player)) != 0;
}

bool AbilityArsc::Rescues(const Unit& unit) const {
    if (unit.IsDead()) return false;
    if ((unit.unitFlags & kUnitFlagAir) != 0 && unit.heightLockCount <= 0) return false;
    return RescuedBy(unit.ownerIndex);
}

void AbilityArsc::InitResourceAbility(Unit& unit, const Real range) {
    radius.SetValue(range);
    AttachAbilityToOwner(unit);
    StartListening();
}

void AbilityArsc::StartListening() {
    StopListening();
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || owner->IsDead()) return;
    owner->position.CreatePositionListenerRef(rangeListener, static_cast<std::int32_t>(kUnitInRangeEvent),
                                              nullptr, this, radius.Value(), 0);
}

void AbilityArsc::StopListening() {
    if (rangeListener) rangeListener->UnregisterAll();
    rangeListener = nullptr;
}

void AbilityArsc::DeliverEvent(platform::objects::Event& event) {
    if (event.code != kUnitInRangeEvent) {
        Ability::DeliverEvent(event);
        return;
    }
    const auto* const report = dynamic_cast<const AgentEvent*>(&event);
    Unit* const rescuer = report != nullptr ? AsUnit(report->partner) : nullptr;
    Unit* const owner = OwnerUnitOfAbility();
    if (rescuer == nullptr || owner == nullptr || owner->IsDead() || !Rescues(*rescuer)) return;
    // The handle and both player numbers are copied out now, since the event's hearers and the
    // removal may end the unit or this ability. Nothing after RemoveAbility may touch a member.
    const ObjectHandle rescued = owner->Handle();
    const std::int32_t waitingSide = owner->ownerIndex;
    const std::int32_t rescuingSide = rescuer->ownerIndex;
    PostUnitRescuedEvent(*owner, rescuer);
    RemoveAbility(*owner, this);
    // The rescued unit joins its rescuer's side in its colour, unless whoever heard of the rescue
    // has already taken it away or handed it over.
    Unit* const unit = AsUnit(ResolveHandle(rescued));
    if (unit != nullptr && !unit->IsDead() && unit->ownerIndex == waitingSide)
        ChangeUnitOwner(*unit, rescuingSide, true);
}

void AbilityArsc::OnRemoval() {
    StopListening();
    Ability::OnRemoval();
}

TESSERA_BIND_CLASS(AbilityArsc, "Arsc")

}  // namespace tessera
