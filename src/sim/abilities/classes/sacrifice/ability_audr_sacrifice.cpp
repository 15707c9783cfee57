/*
 * Turns the remaining life of a target unit into mana and life for the caster. A cast passes the
 * caster check and the two target checks, and SpellEffect then does the exchange. The two level
 * values switch the halves on and off, and the cast check and the effect both test them against
 * zero, so a half that is off neither refuses nor pays.
 */
#include "sim/abilities/classes/sacrifice/ability_audr_sacrifice.h"

#include "object/classes/class_binding.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/units/core/unit.h"

namespace tessera {

namespace {

// The level values the sacrifice reads: what each point of the target's life gives.
constexpr std::int32_t kManaValue = 1;
constexpr std::int32_t kLifeValue = 2;

}  // namespace

std::int32_t AbilityAUdr::AbilityCanCastNow() {
    // Any refusal from the base class wins over the fullness checks below.
    if (const std::int32_t status = AbilityAAsm::AbilityCanCastNow()) return status;
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return 0;
    const bool givesMana = LevelValue(kManaValue) != kRealZero;
    const bool givesLife = LevelValue(kLifeValue) != kRealZero;
    const bool manaFull = owner->mana.GetValue() == owner->mana.GetMaximum();
    const bool lifeFull = owner->GetLife() == owner->GetLifeMaximum();
    // With both halves on, one that still has room is enough: mana 300 of 300 with life 200 of 500
    // passes.
    if (givesMana && givesLife) return manaFull && lifeFull ? kStatusBothFull : 0;
    if (givesMana) return manaFull ? kStatusManaFull : 0;
    if (givesLife) return lifeFull ? kStatusLifeFull : 0;
    return 0;
}

std::int32_t AbilityAUdr::CheckTargetOrderForm(const std::uint32_t orderId, Agent* const target) {
    // Order ids that are not this ability's own skip the undead test and get only the base rules.
    if (IsOwnOrderId(orderId) != 0) {
        const Unit* const unit = AsUnit(target);
        if (unit == nullptr || (unit->interfaceBits & kUndeadBit) == 0) return kStatusWrongTarget;
    }
    return AbilityAAsm::CheckTargetOrderForm(orderId, target);
}

std::int32_t AbilityAUdr::CheckUnitTarget(Agent& target) {
    const Unit* const unit = AsUnit(target);
    if (unit != nullptr && (unit->unitFlags & kUnitFlagSecondRecord) != 0) return kStatusNotSpendable;
    return 0;
}

void AbilityAUdr::SpellEffect() {
    Unit* const owner = OwnerUnitOfAbility();
    Unit* const target = AsUnit(CastTarget());
    if (owner == nullptr || target == nullptr) return;
    // Holds a reference until the function ends, so the target outlives whatever its death sets
    // off.
    const platform::objects::RefPtr<Agent> keep(target);
    GetAbilityServices().AttachAbilityEffectToUnit(*this, *target);
    // What the target had at this moment, not its maximum.
    const Real had = target->GetLife();
    target->SetLife(kRealZero);
    target->unitFlags |= kSpentFlag;
    // With had at 240 and a mana value of 0.5 the caster gains 120 mana.
    if (LevelValue(kManaValue) != kRealZero)
        owner->mana.SetValue(owner->mana.GetValue() + had * LevelValue(kManaValue));
    if (LevelValue(kLifeValue) != kRealZero) owner->AddLife(had * LevelValue(kLifeValue));
}

TESSERA_BIND_CLASS(AbilityAUdr, "AUdr")
TESSERA_BIND_CLASS(AbilityAUdp, "AUdp")
TESSERA_BIND_CLASS(BuffBUdp, "BUdp")

}  // namespace tessera
