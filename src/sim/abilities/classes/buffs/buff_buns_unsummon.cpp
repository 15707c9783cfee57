/*
 * Turns the life a building loses into gold and lumber for its player. UnsummonAttach stops
 * regeneration, starts the damage and disables abilities; Tick then measures what the base tick
 * took, and Refund pays for it, carrying what is left over in goldOwed and lumberOwed. RemoveBuff
 * undoes the attach.
 */
#include "sim/abilities/classes/buffs/buff_buns_unsummon.h"

#include "game/player.h"
#include "object/agent_event.h"
#include "object/classes/class_binding.h"
#include "sim/abilities/classes/attack_modifiers/ability_asal_pillage.h"
#include "sim/abilities/classes/debuffs/untimed_damage.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_event_dispatch.h"
#include "sim/units/lifecycle/unit_owner_change.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {

void BuffBuns::UnsummonAttach(Unit& building, Unit* source, const Real factor, const Real rate) {
    refundFactor.SetValue(factor);
    // Without this the buff would not hear of the owner change that DeliverEvent acts on.
    ListenForOwnerChange(building, *this, true);
    StopLifeRegeneration(building);
    AttachUntimedDamage(*this, building, source, rate);
    ChangeAbilityDisableCount(building, 1, false, true);
}

void BuffBuns::Tick() {
    Unit* const owner = OwnerUnit(*this);
    // Life is read on both sides of the base tick, so the refund follows what was really lost and
    // not the nominal rate.
    const Real before = owner != nullptr ? owner->GetLife() : kRealZero;
    BuffBlDT::Tick();
    if (owner != nullptr) Refund(*owner, before - owner->GetLife());
}

void BuffBuns::Refund(Unit& building, const Real lifeLost) {
    if (!(lifeLost > kRealZero)) return;
    const TypeCode type = static_cast<TypeCode>(building.typeRecord);
    const Real share = refundFactor.Value();
    const Real maxLife = building.GetLifeMaximum();
    Real gold = goldOwed.Value() + PillageShare(lifeLost, share, maxLife, GetUnitTypeGoldCost(type));
    Real lumber = lumberOwed.Value() + PillageShare(lifeLost, share, maxLife, GetUnitTypeLumberCost(type));
    // Takes the whole units out and leaves the rest: 0.6 owed plus a new 0.7 makes 1.3, which pays
    // 1 and carries 0.3 to the next tick.
    const std::int32_t goldPaid = TakePayouts(gold, 1);
    const std::int32_t lumberPaid = TakePayouts(lumber, 1);
    goldOwed.SetValue(gold);
    lumberOwed.SetValue(lumber);
    Player* const player = GetOwnerPlayer(building);
    if (player == nullptr) return;
    if (goldPaid > 0) player->AddResource(kStatGold, goldPaid);
    if (lumberPaid > 0) player->AddResource(kStatLumber, lumberPaid);
}

void BuffBuns::RemoveBuff() {
    Unit* const owner = OwnerUnit(*this);
    BuffBlDT::RemoveBuff();
    if (owner == nullptr) return;
    ListenForOwnerChange(*owner, *this, false);
    // A building that refuses orders keeps its abilities disabled and its regeneration stopped.
    if (owner->RefusesOrders() != 0) return;
    ChangeAbilityDisableCount(*owner, 1, false, false);
    StartLifeRegeneration(*owner);
}

void BuffBuns::DeliverEvent(platform::objects::Event& event) {
    if (event.code != kOwnerChangeEvent) {
        BuffBlDT::DeliverEvent(event);
        return;
    }
    Unit* const owner = OwnerUnit(*this);
    if (owner == nullptr) return;
    if (owner->ownerIndex == kNeutralSlot || owner->ownerIndex == kHostileSlot) RemoveAbility(*owner, this);
}

TESSERA_BIND_CLASS(BuffBuns, "Buns")

}  // namespace tessera
