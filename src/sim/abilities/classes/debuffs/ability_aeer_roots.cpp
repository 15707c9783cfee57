/*
 * Holds a unit in place with a damaging buff and gives its freedom back when the buff goes.
 * AbilityAEer refuses flying types, then renews the roots a unit already carries or creates new
 * ones. RootAttach and RemoveBuff are a pair: the second undoes the first with the stored fall
 * rate and player, so those fields must not change while the roots hold.
 */
#include "sim/abilities/classes/debuffs/ability_aeer_roots.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "sim/abilities/classes/debuffs/ensnare_disables.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/lifecycle/unit_init_data.h"
#include "sim/units/placement/unit_flying_height.h"
#include "sim/units/sight/unit_detection.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {

namespace {

// The level values the roots read.
constexpr std::int32_t kDamageValue = 1;
constexpr std::int32_t kDurationValue = 5;
constexpr std::int32_t kHeroDurationValue = 6;
// The air bit of a unit type's class flags.
constexpr std::int32_t kTypeFlagAir = 0x4;
// The harmless hit the freed unit takes from its holder, so that it answers it.
constexpr std::uint32_t kCreditDamageFlags = 0x10;

}  // namespace

// A unit at 300 sinks at (300 - 100) / 2 = 100 a second and so reaches 100 after two seconds.
Real BuffBEer::FallRate(const Real height) {
    if (!(height > kSinkHeight)) return kRealZero;
    return (height - kSinkHeight) / kSinkTime;
}

void BuffBEer::RootAttach(Unit& target, Unit& source, const Real duration, const Real rate) {
    flags |= kFlagMayKill;
    DotBuffAttach(target, &source, duration, rate);
    // The player is stored because RemoveBuff must end the detection for the same one, even if the
    // caster has died or changed owner by then.
    rootDetectPlayer = source.OwnerPlayerIndex();
    DisableUnitMove(target, 0);
    SetEnsnareDisables(target, false);
    CreateDetectionRecord(target, rootDetectPlayer);
    // A unit at height 0 needs no hold. One at 80 still gets a hold, with a rate of 0, as it is
    // already below the height to sink to.
    if (GetUnitFlyHeight(target) == kRealZero) return;
    rootFallRate.SetValue(FallRate(GetUnitFlyHeight(target)));
    BeginGroundHold(target, rootFallRate.Value());
}

void BuffBEer::RemoveBuff() {
    // The owner is taken before the base removes the buff, since the buff may not lead to its unit
    // afterwards.
    Unit* const owner = OwnerUnit(*this);
    BuffBlDT::RemoveBuff();
    if (owner == nullptr) return;
    EndGroundHold(*owner, rootFallRate.Value());
    SetEnsnareDisables(*owner, true);
    EnableUnitMove(*owner, 0);
    RemoveUnitDetection(*owner, rootDetectPlayer);
    // This comes last, when the unit can move again and is able to answer its holder.
    DamageInfo credit =
        InitDamageInfo(kRealZero, 0, ResolveHandle(damageSource.Handle()), kCreditDamageFlags, 0);
    GetUnitServices().DamageUnit(*owner, credit);
}

// The type decides, not the present height: a unit of a ground type that has been lifted into the
// air passes, and RootAttach makes it sink.
std::int32_t AbilityAEer::CheckUnitTarget(Agent& target) {
    const Unit* const unit = AsUnit(&target);
    if (unit == nullptr) return kStatusRefused;
    return (GetUnitTypeFlags(static_cast<TypeCode>(unit->typeRecord)) & kTypeFlagAir) != 0 ? kStatusFlyingType
                                                                                           : 0;
}

void AbilityAEer::SpellEffect() {
    if (Unit* const target = AsUnit(CastTarget())) RootUnit(*target);
}

void AbilityAEer::RootUnit(Unit& target) {
    Unit* const caster = OwnerUnitOfAbility();
    if (caster == nullptr) return;
    // The bonus counts only for units that are not heroes. With values of 15 and 5 and a bonus of
    // 3, a common unit is held for 18 and a hero for 5.
    const Real duration = IsHeroTypeCode(static_cast<TypeCode>(target.typeRecord))
                              ? LevelValue(kHeroDurationValue)
                              : LevelValue(kDurationValue) + durationBonus.Value();
    const Real rate = LevelValue(kDamageValue);
    if (auto* const carried =
            dynamic_cast<BuffBEer*>(FindAbility(target, BuffBEer::kTypeCode, false, false, true, true))) {
        // A renewal does not pass through RootAttach, so the disables, the fall rate and the
        // detecting player stay those of the first cast, even when another caster renews it.
        carried->DotBuffRestack(caster, duration, rate, true);
        return;
    }
    auto* const buff = dynamic_cast<BuffBEer*>(CreateAgent(BuffBEer::kTypeCode));
    if (buff == nullptr) return;
    // The buff is filled in before it joins the unit's abilities, so whoever is notified finds it
    // complete.
    buff->RootAttach(target, *caster, duration, rate);
    AddAbilityAndNotify(target, *buff);
}

TESSERA_BIND_CLASS(AbilityAEer, "AEer")
TESSERA_BIND_CLASS(BuffBEer, "BEer")

}  // namespace tessera
