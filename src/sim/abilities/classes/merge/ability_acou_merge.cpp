/*
 * Carries a two-unit merge from the order check to the new unit. An accepted order reaches
 * StartMerge, which links the partner, stacks the walk and contact tasks and, unless it is the
 * come order, sends the partner to do the same. The contact task's event leads to Contact: the
 * first unit to arrive is marked as waiting, and the second performs the merge. Both units'
 * abilities hold a partner link and the waiting flags, and PerformMerge and Cancel change them on
 * both sides. The end of the owner's order while a partner is linked cancels the merge.
 */
#include "sim/abilities/classes/merge/ability_acou_merge.h"

#include "game/game.h"
#include "game/player.h"
#include "game/selection.h"
#include "game/simulation_events_panels.h"
#include "game/simulation_events_raise.h"
#include "object/agent_event.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/task.h"
#include "sim/units/orders/task_creation.h"
#include "sim/units/orders/task_stack.h"
#include "sim/units/placement/unit_level_placement.h"

namespace tessera {
namespace {

// The chain's animation tasks: the stand it ends with and the one the walk begins with.
constexpr std::uint32_t kStandAnimationTask = 0;
constexpr std::uint32_t kApproachAnimationTask = 7;

// Either condition alone bars a merge; CheckPartner applies the same test to the owner and to the
// partner.
bool Blocked(Unit& unit) {
    return GetUnitServices().UnitHasBlockingAbility(unit) ||
           (unit.unitFlags & AbilityAcou::kUnitFlagLocked) != 0;
}

// The cast is to the base class, so a partner's "Acoa" or "Acoh" counts too, and its virtual
// PartnerType answers for that form. Null when the unit has no merge of any form.
AbilityAcou* MergeOf(const Unit& unit) {
    return dynamic_cast<AbilityAcou*>(FindAbility(unit, AbilityAcou::kTypeCode, true, false, true, false));
}

}  // namespace

// The plain merge pairs two units of one type, so the owner's type is the answer; without an owner
// it is an empty code.
TypeCode AbilityAcou::PartnerType() const {
    const Unit* const owner = OwnerUnitOfAbility();
    return owner != nullptr ? owner->typeRecord : TypeCode{};
}

// Looked up by handle at each call, so a partner that has left play gives null rather than a stale
// pointer.
Unit* AbilityAcou::Partner() const {
    return dynamic_cast<Unit*>(ResolveHandle(partner.Handle()));
}

// 50 of 100 and 100 of 100 with a merged maximum of 400 give 150 / 200 * 400 = 300. A summed
// maximum of zero gives full life instead of a division by zero.
Real AbilityAcou::MergedLife(const Unit& a, const Unit& b, const Real mergedMaximum) {
    const Real maximum = a.GetLifeMaximum() + b.GetLifeMaximum();
    if (!(maximum > kRealZero)) return mergedMaximum;
    return (a.GetLife() + b.GetLife()) / maximum * mergedMaximum;
}

// Run when the order is checked and again at contact, since either unit may have changed during
// the walk. Every failure but the last gives the plain refusal, so the form's own status (54, 55
// or 56) is seen only for a partner that passes all the other tests.
std::int32_t AbilityAcou::CheckPartner(const Agent* const target) const {
    Unit* const owner = OwnerUnitOfAbility();
    auto* const unit = dynamic_cast<Unit*>(const_cast<Agent*>(target));
    if (owner == nullptr || unit == nullptr || unit == owner) return kStatusRefused;
    if (Blocked(*owner)) return kStatusRefused;
    if (unit->typeRecord != PartnerType()) return kStatusRefused;
    if (unit->OwnerPlayerIndex() != owner->OwnerPlayerIndex()) return kStatusRefused;
    if (Blocked(*unit)) return kStatusRefused;
    if (FindAbility(*unit, BuffBTLF::kTypeCode, true, false, true, false) != nullptr ||
        !UnitCanMove(*unit, false, false))
        return kStatusRefused;
    // The wish must be mutual: an "Acoa" owner takes an "ehip", but if that unit carries "Acoh",
    // which wants an "earc", any other owner type gets status 55.
    const AbilityAcou* const theirs = MergeOf(*unit);
    if (theirs == nullptr) return kStatusRefused;
    return theirs->PartnerType() != owner->typeRecord ? WrongPartnerStatus() : 0;
}

// Without a target only the form's own order id passes; the smart and come orders need a target.
std::int32_t AbilityAcou::CheckOrderForm(const std::uint32_t orderId) {
    return orderId == MergeOrderId() ? 0 : kStatusRefused;
}

// The smart order hides the detailed status: a mismatch that gives 55 under the "Acoa" order
// becomes the plain refusal. The come order must pass here because StartMerge sends it to the
// partner.
std::int32_t AbilityAcou::CheckTargetOrderForm(const std::uint32_t orderId, Agent* const target) {
    if (orderId != kSmartOrder && orderId != MergeOrderId() && orderId != kComeOrder) return kStatusRefused;
    const std::int32_t status = CheckPartner(target);
    return orderId == kSmartOrder && status != 0 ? kStatusRefused : status;
}

void AbilityAcou::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityPowr::AbilityLoadData(unit, row);
    // Copied after the base load, so that it takes the first cast range as that load leaves it.
    mergeRange.SetValue(castRange[0].Value());
}

void AbilityAcou::DeliverOrder(const OrderId /*orderId*/, Order& order) {
    StartMerge(order);
}

// Runs on both units: on the first for the player's order, on the partner for the come order,
// which links it back to the first.
void AbilityAcou::StartMerge(Order& order) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    const auto* const aimed = dynamic_cast<const TargetOrder*>(&order);
    auto* const other =
        aimed != nullptr ? dynamic_cast<Unit*>(ResolveHandle(aimed->target.Handle())) : nullptr;
    if (other != nullptr) {
        partner.Set(GetAgentLink(other), 0);
    } else {
        partner.Set(nullptr, 0);
    }
    // Pushed bottom first, run from the last: the unit walks to its partner and waits there.
    CreateUnitAnimTask(*owner, kStandAnimationTask);
    CreateUnitTargetTask(*owner, kContactTask, other, kRealZero);
    CreateUnitTargetTask(*owner, move_plan::kListenWalk, other, kRealZero);
    CreateUnitTask(*owner, move_plan::kEndHold);
    CreateUnitTask(*owner, move_plan::kUnitStepD);
    CreateUnitTask(*owner, AbilityAAsp::kTaskAfterFaceB);
    CreateUnitAnimTask(*owner, kApproachAnimationTask);
    // The come order ends here. If it sent one in turn, the two units would go on ordering each
    // other.
    if (other == nullptr || order.orderId == kComeOrder) return;
    // The partner comes to meet the owner.
    OrderTargetArgs args;
    args.target = owner;
    const Vector3 at = owner->position.GetPosition();
    args.x = at.x;
    args.y = at.y;
    if (Order* const come = CreateTargetOrder(kComeOrder, owner->OwnerPlayerIndex(), args))
        QueueUnitOrder(*other, come, true, true);
}

// Say A arrives first: B is not waiting, so A sets its flags and stays. When B's contact fires it
// finds A waiting and merges, so the owner in PerformMerge is the later arrival.
void AbilityAcou::Contact(Unit& met) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || Partner() != &met || CheckPartner(&met) != 0) return;
    AbilityAcou* const theirs = MergeOf(met);
    if (theirs != nullptr && theirs->IsWaiting()) {
        // The waiting flag says only that the partner made contact earlier, so the distance is
        // measured again before the pair is used up.
        if (owner->position.IsWithinRange(met.position, mergeRange.Value())) {
            PerformMerge(*owner, met);
        } else {
            Cancel();
        }
        return;
    }
    flags |= kFlagWaiting | kFlagHoldsTask;
    // The contact task stays on the stack until the partner arrives.
    owner->unitFlags &= ~Unit::kFlagTopTaskMayFinish;
}

namespace {

// Every player who had either of the pair selected has the merged unit selected in their place.
// Selections are the game's own state, so every machine makes the same change.
void PassSelectionToMerged(const Unit& first, const Unit& second, const Unit& merged) {
    Game* const game = GetGame();
    if (game == nullptr) return;
    for (int index = 0; index < kPlayerCount; ++index) {
        Player* const player = game->GetPlayer(index);
        if (player == nullptr) continue;
        Selection& selection = player->GetSelection();
        // Both removals run before the test; joined in one condition, a successful first would
        // skip the second and leave that unit selected. With both selected, the merged unit is
        // still added once.
        const bool removedFirst = selection.Remove(first.Handle());
        const bool removedSecond = selection.Remove(second.Handle());
        if (!removedFirst && !removedSecond) continue;
        // Units of one type share a subgroup, as a selection command files them.
        selection.Add(merged.Handle(), merged.typeRecord);
        AppendGameEvent(SelectionRefreshDue{index});
    }
}

}  // namespace

// The merged unit is created before anything is taken from the pair, at the place and facing of
// the unit that arrived second.
void AbilityAcou::PerformMerge(Unit& owner, Unit& other) {
    const Vector3 at = owner.position.GetPosition();
    Real x = at.x;
    Real y = at.y;
    Real facing = owner.facing;
    // These references hold both units until the method returns, through the creation, the sound
    // and the removal.
    const platform::objects::RefPtr<Agent> keepOwner(&owner);
    const platform::objects::RefPtr<Agent> keepOther(&other);
    Unit* const merged = AsUnit(
        GetUnitServices().CreateUnit(owner.OwnerPlayerIndex(), kMergedType, x, y, facing, 0x502, 1, -1));
    // Without the merged unit the pair stays as it was rather than vanish.
    if (merged == nullptr) {
        Cancel();
        return;
    }
    const platform::objects::RefPtr<Agent> keepMerged(merged);
    GetAbilityServices().PlayAbilityEffectSound(*this, owner);
    // Set while both units are still in play, as their life and maximum are read here; the scale
    // is the new unit's own maximum.
    merged->life.SetValue(MergedLife(owner, other, merged->GetLifeMaximum()));
    // Both links are emptied before the units leave play: DeliverEvent cancels on an order's end
    // only while a partner is set, so an order ending during the removal is not taken for a
    // cancelled merge.
    flags &= ~(kFlagWaiting | kFlagHoldsTask);
    partner.Clear();
    if (AbilityAcou* const theirs = MergeOf(other)) {
        theirs->flags &= ~(kFlagWaiting | kFlagHoldsTask);
        theirs->partner.Clear();
    }
    PassSelectionToMerged(owner, other, *merged);
    PushOutOfPlayTasks(owner, true, false);
    PushOutOfPlayTasks(other, true, false);
}

void AbilityAcou::Cancel() {
    Unit* const owner = OwnerUnitOfAbility();
    // The task flag and the partner are read first, because the lines below clear both and the
    // rest of the method depends on them.
    const bool heldTask = (flags & kFlagHoldsTask) != 0;
    Unit* const other = Partner();
    flags &= ~(kFlagWaiting | kFlagHoldsTask);
    partner.Clear();
    if (other != nullptr && owner != nullptr) {
        AbilityAcou* const theirs = MergeOf(*other);
        // A partner merging with someone else is left to it.
        if (theirs != nullptr && theirs->Partner() == owner) {
            theirs->flags &= ~kFlagWaiting;
            // Emptied before the stop order is queued, so that the end of the partner's order
            // finds no partner and does not start a Cancel from that side.
            theirs->partner.Clear();
            if (Order* const stop = CreateOrder(kStopOrder, other->OwnerPlayerIndex()))
                QueueUnitOrder(*other, stop, true, true);
        }
    }
    // Contact kept the task from finishing, so a waiting owner has to drop it here and run what
    // lies beneath. A unit that never waited has nothing to pop.
    if (heldTask && owner != nullptr) {
        PopUnitTask(*owner);
        RunUnitTasks(*owner);
    }
}

void AbilityAcou::DeliverEvent(platform::objects::Event& event) {
    const auto* const ran = dynamic_cast<const AgentEvent*>(&event);
    if (event.code == kContactTask) {
        const auto* const task = ran != nullptr ? dynamic_cast<const TargetTask*>(ran->subject) : nullptr;
        // A target that is gone by now resolves to null and the contact is dropped.
        if (auto* const met =
                task != nullptr ? dynamic_cast<Unit*>(ResolveHandle(task->target.Handle())) : nullptr)
            Contact(*met);
        return;
    }
    // A new order replaces the merge's tasks: the merge ends. (The smart and come orders' own
    // events reach the ability after it started the merge they carry, so they cancel nothing.)
    if (event.code == kOrderEndEvent) {
        if (!partner.IsEmpty()) {
            // Cleared first so that Cancel does not pop a task: the order has ended, and the top
            // of the stack need no longer be the contact task.
            flags &= ~kFlagHoldsTask;
            Cancel();
        }
        return;
    }
    AbilityPowr::DeliverEvent(event);
}

// Contact and the order's end are both heard through the owner, so one switch adds or removes the
// two listeners together and then refreshes the command card.
void AbilityAcou::ListenForOrders(const bool on) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    for (const std::uint32_t code : {kContactTask, kOrderEndEvent}) {
        if (on) {
            owner->AddListener(code, 0, this);
        } else {
            owner->RemoveListener(code, this);
        }
    }
    RefreshOwnerCommandCard();
}

void AbilityAcou::OnEnabled() {
    AbilityPowr::OnEnabled();
    ListenForOrders(true);
}

// The reverse of OnEnabled: the listeners go before the base class shuts down.
void AbilityAcou::OnDisabled() {
    ListenForOrders(false);
    AbilityPowr::OnDisabled();
}

// The ordered forms share all the code above and differ through their overrides, such as partner
// type, order id and refusal status.
TESSERA_BIND_CLASS(AbilityAcou, "Acou")
TESSERA_BIND_CLASS(AbilityAcoa, "Acoa")
TESSERA_BIND_CLASS(AbilityAcoh, "Acoh")

}  // namespace tessera
