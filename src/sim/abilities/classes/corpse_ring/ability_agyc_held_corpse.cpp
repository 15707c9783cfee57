/*
 * Keeps a unit that has not died lying as a corpse for a spawner's ring, and lets it die when the
 * hold ends. The spawner calls AttachToSpawner and then HoldCorpse; the ability's removal or the
 * spawner leaving play leads to ReleaseCorpse. That drops the hold, kills the corpse and, if the
 * spawner is staying, tells its AbilityAgyd that the place is free.
 */
#include "sim/abilities/classes/corpse_ring/ability_agyc_held_corpse.h"

#include "object/agent_event.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "sim/abilities/classes/corpse_ring/ability_agyd_corpse_spawner.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/visuals/unit_visuals.h"

namespace tessera {
namespace {

constexpr std::int32_t kDeathKind = 2;
constexpr std::int32_t kHoldAtEnd = 0x200;

}  // namespace

void AbilityAgyc::AttachToSpawner(Unit& corpse, Unit& spawner) {
    AttachAbilityToOwner(corpse);
    spawnerUnit.Set(GetAgentLink(&spawner), 0);
    ListenForUnitLeavesPlay(spawner, this, true);
}

void AbilityAgyc::HoldCorpse() {
    Unit* const corpse = OwnerUnitOfAbility();
    if (IsHeld() || corpse == nullptr) return;
    flags |= kFlagHeld;
    IssueStopOrder(*corpse, true);
    // It lies as a corpse that has begun to decay, and stays so while held.
    AddUnitAnimTag(*corpse, kCorpseTag);
    // The tag has to be on the unit when the animation is chosen, so it is added just before and
    // taken off just after.
    corpse->AnimationKindFirst(kDeathKind, kHoldAtEnd, 1);
    RemoveUnitAnimTag(*corpse, kCorpseTag);
    corpse->unitFlags |= kUnitFlagDecayStage1;
}

void AbilityAgyc::ReleaseCorpse() {
    Unit* const corpse = OwnerUnitOfAbility();
    if (IsHeld() && corpse != nullptr) {
        flags &= ~kFlagHeld;
        corpse->unitFlags &= ~(kUnitFlagDecayStage1 | kUnitFlagDecayStage2);
        // Holding did not kill the unit, so its death happens here; one that died in the meantime
        // is not killed twice.
        if (!corpse->IsDead()) KillUnit(*corpse);
    }
    auto* const spawner = dynamic_cast<Unit*>(ResolveHandle(spawnerUnit.Handle()));
    if (spawner == nullptr) return;
    // The link is cleared before the ring is told, so a later call, such as the one from
    // OnRemoval, finds no spawner and does not report the corpse again.
    spawnerUnit.Clear();
    ListenForUnitLeavesPlay(*spawner, this, false);
    auto* const ring =
        dynamic_cast<AbilityAgyd*>(FindAbility(*spawner, AbilityAgyd::kTypeCode, true, false, true, false));
    if (ring != nullptr && corpse != nullptr && (spawner->Flags() & AbilityAgyd::kOwnerFlagLeaving) == 0)
        ring->OnCorpseGone(*corpse);
}

void AbilityAgyc::DeliverEvent(platform::objects::Event& event) {
    if (event.code == kEventUnitLeavesPlay) {
        const auto* const left = dynamic_cast<const AgentEvent*>(&event);
        if (left != nullptr && left->subject == ResolveHandle(spawnerUnit.Handle())) {
            // The spawner is going: it is not told back.
            if (auto* const spawner = dynamic_cast<Unit*>(left->subject))
                ListenForUnitLeavesPlay(*spawner, this, false);
            // With the handle cleared first, ReleaseCorpse frees the corpse and returns before it
            // looks for the ring.
            spawnerUnit.Clear();
            ReleaseCorpse();
        }
        return;
    }
    Ability::DeliverEvent(event);
}

void AbilityAgyc::OnRemoval() {
    ReleaseCorpse();
    Ability::OnRemoval();
}

void RemoveHeldCorpseAbility(Unit& unit) {
    if (UnitOwnedAgent* const held = FindAbility(unit, AbilityAgyc::kTypeCode, true, false, true, false))
        RemoveAbility(unit, held);
}

bool IsHeldCorpse(const Unit& unit) {
    const auto* const held =
        dynamic_cast<const AbilityAgyc*>(FindAbility(unit, AbilityAgyc::kTypeCode, true, false, true, false));
    // Having the ability is not enough: before HoldCorpse and after a release the flag is off and
    // the answer is false.
    return held != nullptr && held->IsHeld();
}

TESSERA_BIND_CLASS(AbilityAgyc, "Agyc")

}  // namespace tessera
