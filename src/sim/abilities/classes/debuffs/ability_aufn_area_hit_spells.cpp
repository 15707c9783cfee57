/*
 * Hits the units around a point and gives a buff to those that are not immune. AreaHit collects
 * the units and passes each to HitUnit, which deals the damage and then calls the virtual
 * ApplyAreaBuff, where the spells of the family differ. AbilityAUfn centres the area on its target
 * and then hits the target separately; AbilityAHtc centres it on the caster, and AbilityAOws
 * inherits that and replaces the buff.
 */
#include "sim/abilities/classes/debuffs/ability_aufn_area_hit_spells.h"

#include <array>
#include <vector>

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/base/unit_ability_walks.h"
#include "sim/abilities/classes/buffs/buff_bpse_compel_toward_source.h"
#include "sim/abilities/classes/debuffs/frost_slow.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/area_damage.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/lifecycle/unit_init_data.h"
#include "sim/units/search/search_options.h"
#include "sim/units/search/unit_search.h"
#include "world/terrain/deformation_kinds.h"

namespace tessera {

namespace {

// The level values the family reads.
constexpr std::int32_t kAreaDamageValue = 1;
constexpr std::int32_t kTargetDamageValue = 2;
constexpr std::int32_t kMoveSlowValue = 3;
constexpr std::int32_t kRateSlowValue = 4;
constexpr std::int32_t kDurationValue = 5;
constexpr std::int32_t kHeroDurationValue = 6;
constexpr std::int32_t kAreaValue = 7;
// The target flags of the area: the spell's without its relations, enemies, and with allies the
// friends too.
constexpr std::uint32_t kRelationBits = 0xF000;
constexpr std::uint32_t kEnemyBit = 0x10000;
constexpr std::uint32_t kFriendBit = 0x8000;
// The ground's ripple around a stomp: its time (ms), depth, rings and the ring's spatial and
// temporal frequencies and start.
constexpr std::int32_t kStompRippleTime = 300;
constexpr float kStompRippleDepth = -50.0f;
constexpr std::int32_t kStompRippleRings = 1;
constexpr float kStompRippleSpatial = 1.0f;
constexpr float kStompRippleTemporal = 2.0f;
constexpr float kStompRippleStart = 1.0f;

// Callback for FindUnits. The found pointer is cast back unchecked, so it must be a vector of
// ObjectHandle. Handles are kept instead of pointers so that a unit gone by the time of its turn
// can be noticed.
std::int32_t CollectUnit(Unit& unit, void* found) {
    static_cast<std::vector<ObjectHandle>*>(found)->push_back(unit.Handle());
    return 1;
}

}  // namespace

// Without heroValue a hero is treated like any other unit. With value 5 at 3, value 6 at 2 and a
// bonus of 1, a hero gets 2 when heroValue is set and 4 when it is not.
Real AbilityAUfn::BuffDuration(const Unit& unit, const bool heroValue) const {
    if (heroValue && IsHeroTypeCode(static_cast<TypeCode>(unit.typeRecord)))
        return LevelValue(kHeroDurationValue);
    return LevelValue(kDurationValue) + durationBonus.Value();
}

bool AbilityAUfn::HitUnit(Unit& unit, Unit& caster) {
    UnitServices& units = GetUnitServices();
    // GetOrderId is virtual, so each spell offers its own order here. A unit that
    // IsUnitImmuneToEffects already accepts is not offered the order at all.
    const bool immune =
        IsUnitImmuneToEffects(unit) || units.DispatchToAbilities(unit, GetOrderId(), this) != 0;
    DamageInfo hit = InitDamageInfo(immune ? kRealZero : LevelValue(kAreaDamageValue), GetDamageKind(),
                                    &caster, immune ? kImmuneHitFlags : kHitFlags, 0);
    units.DamageUnit(unit, hit);
    // Asked after the damage, so a unit killed by the hit gets no buff. Structures take the damage
    // but no buff either.
    if (!immune && !unit.IsDead() && !IsUnitStructure(unit)) ApplyAreaBuff(unit);
    return immune;
}

void AbilityAUfn::AreaHit(const Real x, const Real y, const bool allies) {
    Unit* const caster = OwnerUnitOfAbility();
    if (caster == nullptr) return;
    GetAbilityServices().CreateAbilityEffectAt(*this, x, y, kRealZero);
    const Real radius = LevelValue(kAreaValue);
    // The friend bit lies inside the cleared relation bits, so it has to be added after the mask.
    // Target flags of 0x9004 become 0x10004, or 0x18004 with allies.
    const std::uint32_t flags = (targetFlags & ~kRelationBits) | kEnemyBit | (allies ? kFriendBit : 0u);
    // Taken first: a hit may end a unit the walk still holds.
    std::vector<ObjectHandle> found;
    const std::array<SearchWord, 9> options = {
        kSearchTouchingPoint,  SearchReal(radius),   SearchReal(x),
        SearchReal(y),         kSearchTargetAllowed, flags,
        SearchPointer(caster), SearchInt(-1),        kSearchEndOfOptions};
    FindUnits(&CollectUnit, &found, options);
    // Holds a reference to this ability until the method returns, because a hit may set off its
    // removal while the loop still calls its methods.
    const platform::objects::RefPtr<Agent> keep(this);
    Unit* hitPerPlayer[kAlertPlayerSlots] = {};
    for (const ObjectHandle handle : found) {
        Unit* const unit = AsUnit(ResolveHandle(handle));
        if (unit == nullptr) continue;
        HitUnit(*unit, *caster);
        const std::int32_t player = unit->OwnerPlayerIndex();
        // One unit is kept for each player, the last one hit; a player with none stays null, and
        // an index outside the slots is skipped.
        if (player >= 0 && player < kAlertPlayerSlots) hitPerPlayer[player] = unit;
    }
    AlertAlliesAround(*caster, hitPerPlayer, x, y, radius);
}

void AbilityAUfn::SpellEffect() {
    Unit* const caster = OwnerUnitOfAbility();
    auto* const target = AsUnit(CastTarget());
    if (caster == nullptr || target == nullptr) return;
    const Vector3 at = target->GetPositionRef()->GetPosition();
    // The target's relation to the caster decides whether friends can be hit in the whole area.
    const bool allies = IsUnitAllyOf(*caster, *target) && !UnitOwnerHasRelationB(*caster, *target);
    AreaHit(at.x, at.y, allies);
    DamageInfo hit =
        InitDamageInfo(LevelValue(kTargetDamageValue), GetDamageKind(), caster, kTargetHitFlags, 0);
    // This hit bypasses HitUnit: it keeps its full amount even if the target was immune to the
    // area's hit, and it brings no buff. A target also found by the area search is therefore hit
    // twice.
    GetUnitServices().DamageUnit(*target, hit);
}

void AbilityAUfn::ApplyAreaBuff(Unit& unit) {
    Unit* const caster = OwnerUnitOfAbility();
    if (caster == nullptr) return;
    AttachOrRenewFrostSlow(unit, BuffDuration(unit, false));
}

void AbilityAHtc::SpellEffect() {
    Unit* const caster = OwnerUnitOfAbility();
    if (caster == nullptr) return;
    const Vector3 at = caster->GetPositionRef()->GetPosition();
    // Uses the same level value as AreaHit's radius, so changing the spell's area changes both.
    AddRippleDeformation(at, kStompRippleTime, LevelValue(kAreaValue), kStompRippleDepth, kStompRippleRings,
                         kStompRippleSpatial, kStompRippleTemporal, kStompRippleStart);
    AreaHit(at.x, at.y, true);
}

void AbilityAHtc::ApplyAreaBuff(Unit& unit) {
    const Real time = BuffDuration(unit, true);
    // Zero time means no buff at all. The bonus counts first: value 5 at 0 with a bonus of 2 still
    // slows a non-hero for 2.
    if (time == kRealZero) return;
    const Real move = -LevelValue(kMoveSlowValue);
    const Real rate = -LevelValue(kRateSlowValue);
    BuffBSPD::AttachOrRenew(unit, BuffBHtc::kTypeCode, time, move, rate);
}

void AbilityAOws::ApplyAreaBuff(Unit& unit) {
    Unit* const caster = OwnerUnitOfAbility();
    const Real time = BuffDuration(unit, true);
    if (caster == nullptr || time == kRealZero) return;
    BuffBPSE::HoldOrRenew(unit, time, *caster);
}

TESSERA_BIND_CLASS(AbilityAUfn, "AUfn")
TESSERA_BIND_CLASS(AbilityAHtc, "AHtc")
TESSERA_BIND_CLASS(AbilityAOws, "AOws")
TESSERA_BIND_CLASS(BuffBHtc, "BHtc")

}  // namespace tessera
