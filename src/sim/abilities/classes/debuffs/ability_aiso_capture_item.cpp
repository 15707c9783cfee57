/*
 * Takes a unit out of the world into the caster, and puts it back when the hold ends. SpellEffect
 * creates the AbilityAsou that sits on the captured unit, and its Capture makes the changes that
 * OnRemoval undoes. The captor leaving play reaches DeliverEvent, which removes the ability and so
 * leads to the same release. The captor, its mark and the viewing player are stored because the
 * release needs them.
 */
#include "sim/abilities/classes/debuffs/ability_aiso_capture_item.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/object_creation.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/classes/buffs/buff_bisv_capture_holder.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/unit_ability_port.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/lifecycle/unit_carrier_link.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/placement/unit_level_placement.h"
#include "sim/units/sight/unit_detection.h"
#include "sim/units/sight/unit_visibility.h"

namespace tessera {

namespace {

// The statuses a refused target keeps: refused magic, 135, an image, and a target out of the world.
bool KeepsItsStatus(const std::int32_t status) {
    // 0 is in the list because it means accepted; without it CheckTargetOrderForm would turn a
    // good target into a refusal.
    return status == 0 || status == 50 || status == 135 || status == AbilityAIso::kStatusImage ||
           status == 154;
}

// The path-grid flag of ground units.
constexpr std::uint8_t kGroundPathFlag = 2;
// How deep transports may sit inside one another before the walk gives up.
constexpr int kMostCarrierDepth = 16;

}  // namespace

Unit* AbilityAsou::Captor() const {
    // Looked up on each call, so a captor that no longer exists gives null and callers must test
    // for it.
    return AsUnit(ResolveHandle(captor.Handle()));
}

void AbilityAsou::Capture(Unit& unit, Unit& holder) {
    AttachAbilityToOwner(unit);
    IssueStopOrder(unit, true);
    SetToLiveAgent(captor, &holder);
    // The same call with false in OnRemoval ends this listening.
    ListenForUnitLeavesPlay(holder, this, true);
    RemoveUnitBuffsMatching(unit, 1, 0, 0, 1, 1);
    // Raises the disable count once; OnRemoval lowers it once, and the two must stay paired or the
    // unit's abilities remain held.
    ChangeAbilityDisableCount(unit, 1, false, true);
    AttachUnitToCarrier(unit, &holder);
    HideUnit(unit);
    // Kept so that OnRemoval takes the share and detection from the player who got them, even if
    // the unit has changed owner by then.
    viewerPlayer = unit.OwnerPlayerIndex();
    AddUnitShare(holder, viewerPlayer);
    CreateDetectionRecord(holder, viewerPlayer);
    // The capture stands without the mark: if none is created, captorBuff stays empty and the
    // release skips it.
    if (auto* const mark = dynamic_cast<BuffBIsv*>(CreateAgent(BuffBIsv::kTypeCode))) {
        mark->BuffAttachUntimed(holder, false);
        AddAbilityAndNotify(holder, *mark);
        SetToLiveAgent(captorBuff, mark);
    }
}

void AbilityAsou::DeliverEvent(platform::objects::Event& event) {
    if (event.code == kCaptorLeftEvent) {
        // The release itself is done in OnRemoval, so every way of losing the ability ends in the
        // same steps.
        if (Unit* const owner = OwnerUnitOfAbility()) RemoveAbility(*owner, this);
        return;
    }
    Ability::DeliverEvent(event);
}

void AbilityAsou::SetDown(Unit& unit, Unit& holder) {
    // A captor inside a transport lets go where the outermost transport stands.
    const Unit* outer = &holder;
    // For a captor in transport A, itself inside transport B, the walk ends at B. The depth limit
    // also ends it should the carriers form a loop.
    for (int depth = 0; (outer->unitFlags & kUnitFlagCarried) != 0 && depth < kMostCarrierDepth; ++depth) {
        const Unit* const carrier = AsUnit(GetUnitCarrier(*outer));
        if (carrier == nullptr) break;
        outer = carrier;
    }
    const Vector3 at = outer->GetPositionRef()->GetPosition();
    Real x = at.x;
    Real y = at.y;
    // Over ground no walker may stand on (a flier over water, say) the unit cannot live.
    const bool standable = IsPointPathableHigh(Vector2{x, y}, kGroundPathFlag, nullptr);
    PlaceUnitAtPoint(unit, x, y, 1, true, -1);
    // The ground was tested at the captor's own point before placing, so the outcome does not
    // depend on where the placement puts the unit. Killing comes second so that the unit dies in
    // the world.
    if (!standable) KillUnit(unit);
}

void AbilityAsou::OnRemoval() {
    Unit* const unit = OwnerUnitOfAbility();
    // A second call, such as one set off by the steps below, goes straight to the base class and
    // undoes nothing twice.
    if (released_ || unit == nullptr) {
        Ability::OnRemoval();
        return;
    }
    released_ = true;
    // Holds a reference to this ability, so that it outlives the calls below even if one of them
    // drops the last other one.
    const platform::objects::RefPtr<Agent> keep(this);
    if (Unit* const holder = Captor()) {
        // Stopped first, so that the captor leaving play during the release sends no further event
        // here.
        ListenForUnitLeavesPlay(*holder, this, false);
        if (auto* const mark = dynamic_cast<UnitOwnedAgent*>(ResolveHandle(captorBuff.Handle())))
            RemoveAbility(*holder, mark);
        RemoveUnitShare(*holder, viewerPlayer);
        RemoveUnitDetection(*holder, viewerPlayer);
        // The link is cut and the unit shown before SetDown places it in the world.
        DetachUnitFromCarrier(*unit);
        ShowUnit(*unit);
        SetDown(*unit, *holder);
    } else {
        // With no captor there is no place to set the unit down at and no share to take back; it
        // is only freed and shown.
        DetachUnitFromCarrier(*unit);
        ShowUnit(*unit);
    }
    captor.Set(nullptr, 0);
    captorBuff.Set(nullptr, 0);
    ChangeAbilityDisableCount(*unit, 1, false, false);
    Ability::OnRemoval();
}

std::int32_t AbilityAIso::CheckUnitTarget(Agent& target) {
    const Unit* const unit = AsUnit(&target);
    // A target that is not a unit passes this test and is left to the other checks.
    if (unit != nullptr && (unit->unitFlags & kUnitFlagSecondRecord) != 0) return kStatusImage;
    return 0;
}

std::int32_t AbilityAIso::CheckTargetOrderForm(const std::uint32_t orderId, Agent* const target) {
    // A refusal of the order itself is returned unchanged; only target refusals are translated
    // below. A target status of 135 stays 135, while one of 60 becomes 103.
    if (const std::int32_t status = AbilityCheckOrder(orderId, kTargetMaskUnit); status != 0) return status;
    const std::int32_t status = AbilityCheckTarget(target);
    return KeepsItsStatus(status) ? status : kStatusCannotCapture;
}

void AbilityAIso::SpellEffect() {
    Unit* const caster = OwnerUnitOfAbility();
    Unit* const target = AsUnit(CastTarget());
    // The caster is ruled out as its own target, since it would otherwise be carried inside
    // itself.
    if (caster == nullptr || target == nullptr || target == caster) return;
    // The position is read and the effect shown before Capture hides the unit.
    const Vector3 at = target->GetPositionRef()->GetPosition();
    GetAbilityServices().CreateAbilityEffectAt(*this, at.x, at.y, at.z);
    auto* const hold = dynamic_cast<AbilityAsou*>(CreateAgent(AbilityAsou::kTypeCode));
    if (hold == nullptr) return;
    // Capture ties the ability to its owner and fills its fields before AddAbility puts it in the
    // unit's list.
    hold->Capture(*target, *caster);
    AddAbility(*target, *hold);
}

TESSERA_BIND_CLASS(AbilityAIso, "AIso")
TESSERA_BIND_CLASS(AbilityAsou, "Asou")

}  // namespace tessera
