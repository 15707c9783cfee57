/*
 * Turns an aura's amount into a regeneration rate on a unit's mana or life pool. A buff works out
 * its rate, hands it to SetPoolRateShare and keeps the watcher in rateRef, so a later change
 * replaces the share and removal takes off the same number. One buff bases its rate on the unit's
 * regeneration and compares the hero attribute at refresh. The other two use the pool's maximum
 * and listen for type changes from creation to removal. The aura classes screen the units and
 * choose how their buffs are created and refreshed.
 */
#include "sim/abilities/classes/auras/pool_rate_auras.h"

#include "object/classes/class_binding.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/classes/auras/aura_buff_effects.h"
#include "sim/abilities/classes/auras/pool_rate_share.h"
#include "sim/abilities/classes/heroes/ability_aher_hero.h"
#include "sim/abilities/classes/heroes/hero_constants.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/lifecycle/unit_init_data.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {
namespace {

// Null for a unit whose type is no hero, without searching its abilities, and also null when the
// search finds no hero ability.
const AbilityAHer* HeroOf(const Unit& unit) {
    if (!IsHeroTypeCode(static_cast<TypeCode>(unit.typeRecord))) return nullptr;
    return dynamic_cast<const AbilityAHer*>(
        FindAbility(unit, AbilityAHer::kTypeCode, false, false, true, true));
}

// The share of a pool's maximum; a locked unit's abilities change nothing.
void ShareMaximum(BuffBAUR& buff, platform::objects::RefPtr<ThresholdListenerRef>& rateRef,
                  LinearValueRef& pool, const Real amount) {
    // The amount is recorded before the tests below, because a later type change reads it back
    // from auraAmount to work out the share again.
    buff.auraAmount.SetValue(amount);
    const Unit* const unit = OwnerUnit(buff);
    if (unit == nullptr || AbilitiesLocked(*unit)) return;
    // With an amount of 0.02 and a maximum of 500 the share is 10 a second; if the maximum becomes
    // 800, the next call puts 16 in place of the 10.
    SetPoolRateShare(pool, rateRef, amount * pool.GetMaximum());
}

// The removal of a share buff: the share comes off, the ability's sound is heard on the unit.
void EndShare(BuffBAUR& buff, platform::objects::RefPtr<ThresholdListenerRef>& rateRef, LinearValueRef& pool,
              Unit& unit) {
    ReleasePoolRateShare(pool, rateRef);
    // Ends the listening that CreateShareBuff began; the two calls must stay paired on the same
    // unit and buff.
    ListenForUnitTypeChange(unit, &buff, false);
    GetAbilityServices().PlayAbilityEffectSound(buff, unit);
}

// Used for the buffs that depend on the pool's maximum: without the listener, DeliverEvent would
// get no type change to act on and the share would keep the old maximum. Null when no buff was
// created.
BuffBAUR* CreateShareBuff(AuraAbility& aura, Unit& unit) {
    BuffBAUR* const buff = aura.CreateAttachedBuff(unit);
    if (buff != nullptr) ListenForUnitTypeChange(unit, buff, true);
    return buff;
}

}  // namespace

// --- "BHab" ---

Real BuffBHab::RateBase(Unit& unit) {
    Real base = GetUnitTypeManaRegen(static_cast<TypeCode>(unit.typeRecord));
    if (const AbilityAHer* const hero = HeroOf(unit)) {
        // Remembers the attribute that went into this base, so that RefreshWithAttribute can tell
        // when the share is out of date. With a type regeneration of 0.5, an attribute of 20 and
        // 0.05 a point, the base is 0.5 + 20 * 0.05 = 1.5.
        attributeSeen = hero->ManaTotal();
        base = base +
               hero_constants::Get(hero_constants::kManaRegenPerPointKey) * static_cast<Real>(attributeSeen);
    }
    return base;
}

void BuffBHab::ApplyChangedAmount(const Real amount) {
    auraAmount.SetValue(amount);
    Unit* const unit = OwnerUnit(*this);
    if (unit == nullptr) return;
    const Real base = RateBase(*unit);
    if (!AbilitiesLocked(*unit)) SetPoolRateShare(unit->mana, rateRef, amount * base);
}

// Compares the hero's present mana attribute with the one last used in RateBase. A difference
// applies the given amount directly, whether or not it exceeds the buff's own; otherwise, and for
// units that are no heroes, the ordinary refresh decides.
void BuffBHab::RefreshWithAttribute(const Real amount) {
    const Unit* const unit = OwnerUnit(*this);
    const AbilityAHer* const hero = unit != nullptr ? HeroOf(*unit) : nullptr;
    if (hero != nullptr && hero->ManaTotal() != attributeSeen) {
        // This path skips AuraBuffRefresh, so it has to renew the lifetime itself.
        BuffSetExpiry(kLifetime, false);
        ApplyChangedAmount(amount);
        return;
    }
    AuraBuffRefresh(amount);
}

// rateRef belongs to this class, so its share has to come off the mana rate here, before the base
// removal runs.
void BuffBHab::RemoveBuff() {
    if (Unit* const unit = OwnerUnit(*this)) ReleasePoolRateShare(unit->mana, rateRef);
    BuffBAUR::RemoveBuff();
}

// --- "Barm" and "Boar" ---

template <typename Self>
void MaximumShareAuraBuff<Self>::ApplyChangedAmount(const Real amount) {
    if (Unit* const unit = OwnerUnit(*this)) ShareMaximum(*this, rateRef, Self::Pool(*unit), amount);
}

template <typename Self>
void MaximumShareAuraBuff<Self>::RemoveBuff() {
    if (Unit* const unit = OwnerUnit(*this)) EndShare(*this, rateRef, Self::Pool(*unit), *unit);
    BuffBAUR::RemoveBuff();
}

template <typename Self>
void MaximumShareAuraBuff<Self>::DeliverEvent(platform::objects::Event& event) {
    // The amount stays the same and only the maximum is read anew. The share is replaced and not
    // added, so repeated type changes do not pile up. This event is not passed on to the base.
    if (event.code == kEventUnitTypeChange) {
        ApplyChangedAmount(this->auraAmount.Value());
        return;
    }
    BuffBAUR::DeliverEvent(event);
}

LinearValueRef& BuffBarm::Pool(Unit& unit) {
    return unit.mana;
}

LinearValueRef& BuffBoar::Pool(Unit& unit) {
    return unit.life;
}

// The template's members are defined in this source file, so they must be instantiated here for
// both buffs; another buff built on the template would need its own line.
template class MaximumShareAuraBuff<BuffBarm>;
template class MaximumShareAuraBuff<BuffBoar>;

// --- The auras ---

std::int32_t AbilityAHab::AuraCheckTarget(Unit& unit) {
    if (const std::int32_t status = AuraAbility::AuraCheckTarget(unit); status != 0) return status;
    // The base check comes first and its refusal is returned unchanged; only a unit it accepts is
    // tested for a mana pool.
    return unit.mana.GetMaximum() == kRealZero ? kStatusRefused : 0;
}

void AbilityAHab::AuraRefreshBuff(BuffBAUR& buff) {
    // A buff of another class is left untouched, since only this one compares the attribute.
    if (auto* const mana = dynamic_cast<BuffBHab*>(&buff)) mana->RefreshWithAttribute(buffAmount.Value());
}

std::int32_t AbilityAarm::AuraCheckTarget(Unit& unit) {
    if (const std::int32_t status = AuraAbility::AuraCheckTarget(unit); status != 0) return status;
    // A unit without mana is refused here too, as 0 >= 0 holds; one with 499 of 500 is accepted.
    return unit.mana.GetValue() >= unit.mana.GetMaximum() ? kStatusRefused : 0;
}

BuffBAUR* AbilityAarm::AuraCreateBuff(Unit& unit) {
    return CreateShareBuff(*this, unit);
}

std::int32_t AbilityAoar::AuraCheckTarget(Unit& unit) {
    if (const std::int32_t status = AuraAbility::AuraCheckTarget(unit); status != 0) return status;
    return unit.life.GetValue() >= unit.life.GetMaximum() ? kStatusRefused : 0;
}

BuffBAUR* AbilityAoar::AuraCreateBuff(Unit& unit) {
    return CreateShareBuff(*this, unit);
}

TESSERA_BIND_CLASS(BuffBHab, "BHab")
TESSERA_BIND_CLASS(BuffBarm, "Barm")
TESSERA_BIND_CLASS(BuffBoar, "Boar")
TESSERA_BIND_CLASS(AbilityAHab, "AHab")
TESSERA_BIND_CLASS(AbilityAarm, "Aarm")
TESSERA_BIND_CLASS(AbilityAoar, "Aoar")

}  // namespace tessera
