/*
 * Puts a damage-over-time buff on units and, when its owner leaves play, can create a carrier unit
 * with a limited life. AuraCheckTarget filters the units, AuraGiveBuff attaches a new buff and
 * AuraRefreshFound renews an existing one, the last two taking their source from CreditedUnit and
 * their rate from DamagePerSecond. The carrier's own aura, if it has one, is pointed at the former
 * owner through damageSource, so its damage is still credited there.
 */
#include "sim/abilities/classes/auras/damaging_aura.h"

#include "base/shared_constants.h"
#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "sim/abilities/classes/auras/aura_buff_effects.h"
#include "sim/abilities/classes/buffs/buff_busl_sleep.h"
#include "sim/abilities/classes/summons/timed_life_end.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/types/unit_names.h"

namespace tessera {

Unit* AbilityAapl::CreditedUnit() const {
    // When the handle is unset or no longer leads to a unit, the credit falls back to the aura's
    // owner.
    if (Unit* const credited = AsUnit(ResolveHandle(damageSource.Handle()))) return credited;
    return OwnerUnitOfAbility();
}

Real AbilityAapl::DamagePerSecond() const {
    // Levels count from 0, so 0 to 2 read their entry and a level of 3 gives no damage instead of
    // reading past them.
    return level >= 0 && level < 3 ? dataB[level].Value() : kRealZero;
}

std::int32_t AbilityAapl::AuraCheckTarget(Unit& unit) {
    if (const std::int32_t status = AuraAbility::AuraCheckTarget(unit); status != 0) return status;
    const Unit* const owner = OwnerUnitOfAbility();
    if ((flags & kFlagLive) == 0 || owner == nullptr) return kStatusRefused;
    if ((unit.extraFlags & kRefusesDamagingAura) != 0) return kStatusRefused;
    if (FindAbility(unit, BuffBUsl::kTypeCode, false, false, true, true) != nullptr) return kStatusRefused;
    // This bit is read from the aura's owner, not the target: an owner that has it gives the buff
    // to nobody.
    return (owner->unitFlags & kOwnerGivesNothing) != 0 ? kStatusRefused : 0;
}

void AbilityAapl::AuraRefreshFound(UnitOwnedAgent& found) {
    // A locked source's buffs start harmless; the refresh gives them the level's damage.
    if (auto* const buff = dynamic_cast<BuffBapl*>(&found))
        buff->DotBuffRestack(CreditedUnit(), buffAmount.Value(), DamagePerSecond(), false);
}

void AbilityAapl::AuraGiveBuff(Unit& unit) {
    Unit* const source = CreditedUnit();
    auto* const buff =
        source != nullptr ? dynamic_cast<BuffBapl*>(CreateAgent(BuffBapl::kTypeCode)) : nullptr;
    if (buff == nullptr) return;
    // The source cannot be null here, because the buff is created only when there is one. The lock
    // is tested on the credited unit, which may differ from the aura's owner.
    const Real rate = AbilitiesLocked(*source) ? kRealZero : DamagePerSecond();
    buff->DotBuffAttach(unit, source, buffAmount.Value(), rate);
    AddAbilityAndNotify(unit, *buff);
}

void BuffBplg::CarrierAttach(Unit& carrier, const Real duration) {
    TimedLifeAttach(carrier, duration);
    GetUnitServices().IncUnitHideCounter(carrier, 1);
}

void BuffBplg::DeliverEvent(platform::objects::Event& event) {
    // Only the expiry event is taken over, so that it ends the unit along with the buff; the base
    // handles the rest.
    if (event.code != kExpiryEvent) {
        BuffBTLF::DeliverEvent(event);
        return;
    }
    EndTimedLifeAndUnit(*this, event);
}

void AbilityAapl::AuraOwnerLeavesPlay(Unit& owner) {
    if ((flags & kFlagLive) == 0) return;
    const Real life = LevelValue(3);
    // This value in the level's data means that no carrier is left behind.
    if (life == kNoCarrier) return;
    if ((owner.unitFlags & kOwnerLeavesNoCarrier) != 0 || (owner.Flags() & 1u) != 0) return;
    const Vector3 at = owner.position.GetPosition();
    // The constant is in degrees: 270 becomes about 4.71 radians.
    const Real facing = static_cast<Real>(QuarterFacingOfConstant(unit_names::kUnitConstantsSection,
                                                                  unit_names::kBuildingFacingAngleKey)) *
                        kDegreesToRadians;
    UnitServices& units = GetUnitServices();
    Unit* const carrier =
        AsUnit(units.CreateUnit(owner.OwnerPlayerIndex(), kCarrierType, at.x, at.y, facing, 0x502, 1, -1));
    if (carrier == nullptr) return;
    // Keep the new unit while its aura and its life are set.
    const platform::objects::RefPtr<Agent> held(carrier);
    if (auto* const aura =
            dynamic_cast<AbilityAapl*>(FindAbility(*carrier, kTypeCode, true, false, true, true)))
        SetToLiveAgent(aura->damageSource, &owner);
    // Set up apart from the aura, so a carrier on which no aura was found still gets its limited
    // life.
    if (auto* const buff = dynamic_cast<BuffBplg*>(CreateAgent(BuffBplg::kTypeCode))) {
        buff->CarrierAttach(*carrier, life);
        units.AddAbilityAndNotify(*carrier, *buff);
    }
    // Posted last, once the carrier's aura and life have been dealt with.
    units.PostUsudEvent(owner, *carrier);
}

TESSERA_BIND_CLASS(BuffBapl, "Bapl")
TESSERA_BIND_CLASS(AbilityAapl, "Aapl")
TESSERA_BIND_CLASS(BuffBplg, "Bplg")

}  // namespace tessera
