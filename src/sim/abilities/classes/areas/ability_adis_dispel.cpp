/*
 * Dispels one unit or a whole area through one shared routine. Each cast fills a DispelStrike, and
 * DispelUnit applies it in a fixed order: refusal, the hit on an enemy, buff removal, mana loss,
 * effect. DispelArea collects handles, strikes each unit that still resolves, then deals with
 * sight, alerts and blight. AbilityAdtn runs DispelArea at its owner's position and then kills the
 * owner, while AbilityAadm strikes a single target and chooses by enmity which buffs go.
 */
#include "sim/abilities/classes/areas/ability_adis_dispel.h"

#include <array>
#include <vector>

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/base/unit_ability_walks.h"
#include "sim/abilities/classes/blight/blight_painting.h"
#include "sim/units/abilities/unit_ability_port.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/search/search_options.h"
#include "sim/units/search/unit_search.h"
#include "sim/units/sight/unit_visibility.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/widgets/widget_effects.h"

namespace tessera {

namespace {

// The level values the dispels read.
constexpr std::int32_t kManaValue = 1;
constexpr std::int32_t kSummonedDamageValue = 2;
constexpr std::int32_t kAreaValue = 7;
constexpr std::uint32_t kSummonedDamageKind = 0x4000;
constexpr std::uint32_t kDamagedFlag = 0x20;
constexpr std::uint32_t kTriedFlag = 0x10;
constexpr std::uint32_t kAreaDamageFlags = 0x40;
// A unit counts as summoned by its classification or by the flag of images and summons.
constexpr std::uint32_t kSummonedClass = 0x4;
// The mark of a unit spent by its own spell: no corpse of it may be raised.
constexpr std::uint32_t kSpentFlag = 0x1000;
// The removable magic buffs: the kind and the third class query of the removal.
constexpr std::int32_t kMagicKind = 1;

bool IsSummoned(const Unit& unit) {
    return (unit.interfaceBits & kSummonedClass) != 0 || (unit.unitFlags & kUnitFlagSecondRecord) != 0;
}

// The search callback: found is the vector passed to FindUnits. It stores handles, not pointers,
// so a unit that is gone before its turn can be recognised.
std::int32_t CollectUnit(Unit& unit, void* found) {
    static_cast<std::vector<ObjectHandle>*>(found)->push_back(unit.Handle());
    return 1;
}

// The strike's positive and negative keep their defaults of true, so an area dispel strips both
// sorts of buff from friend and enemy alike.
DispelStrike AreaStrike(AbilityAdis& ability, Unit& owner) {
    DispelStrike strike;
    strike.source = &owner;
    strike.orderId = ability.GetOrderId();
    strike.ability = &ability;
    strike.summonedDamage = ability.LevelValue(kSummonedDamageValue);
    strike.mana = ability.LevelValue(kManaValue);
    strike.damageFlags = kAreaDamageFlags;
    return strike;
}

}  // namespace

bool DispelUnit(Unit& target, const DispelStrike& strike) {
    // This reference holds the target for the whole call: the hit below may kill it, and its buffs
    // and mana are still touched afterwards.
    const platform::objects::RefPtr<Agent> keep(&target);
    const bool enemy = strike.source != nullptr && IsUnitEnemyOf(target, *strike.source);
    // A summons or image is never spared.
    bool refused = false;
    // A unit with this flag skips both refusal tests, so neither immunity nor one of its own
    // abilities can turn the dispel away. For the others, the abilities are asked only if the unit
    // is not immune.
    if ((target.unitFlags & kUnitFlagSecondRecord) == 0) {
        refused = (target.Flags() & kAgentFlagDamageImmune) != 0 ||
                  GetUnitServices().DispatchToAbilities(target, strike.orderId, strike.ability) != 0;
    }
    if (enemy) {
        // Only a summoned enemy that did not refuse takes real damage. With summonedDamage 200 and
        // damageFlags 0x40 it is hit for 200 with flags 0x60, while an ordinary or refusing enemy
        // gets 0 with flags 0x50.
        const bool damaged = IsSummoned(target) && !refused;
        DamageInfo hit =
            damaged ? InitDamageInfo(strike.summonedDamage, kSummonedDamageKind, strike.source,
                                     strike.damageFlags | kDamagedFlag, 0)
                    : InitDamageInfo(kRealZero, 0, strike.source, strike.damageFlags | kTriedFlag, 0);
        GetUnitServices().DamageUnit(target, hit);
    }
    // A refusal returns only after the hit has been delivered; the target keeps its buffs and mana
    // and gets no effect.
    if (refused) return true;
    const std::int32_t holder = strike.holderQuery ? 1 : 0;
    if (strike.positive && strike.negative) {
        RemoveUnitBuffsMatching(target, kMagicKind, 0, holder, 1, 1);
    } else {
        if (strike.positive) RemoveUnitBuffsMatching(target, kMagicKind, 0, holder, 1, 0);
        if (strike.negative) RemoveUnitBuffsMatching(target, kMagicKind, 0, holder, 0, 1);
    }
    if (strike.mana != kRealZero) target.mana.SetValue(target.mana.GetValue() - strike.mana);
    if (strike.ability != nullptr) GetAbilityServices().AttachAbilityEffectToUnit(*strike.ability, target);
    return false;
}

void AbilityAdis::SpellEffect() {
    DispelArea(targetX.Value(), targetY.Value());
}

void AbilityAdis::DispelArea(const Real x, const Real y) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    const platform::objects::RefPtr<Agent> keep(owner);
    const Real radius = LevelValue(kAreaValue);
    // Taken first: a dispelled summons may die while the search would still walk.
    std::vector<ObjectHandle> found;
    // The list is flat, each key followed by its arguments: the radius key takes radius, x and y,
    // the target key takes the flags, the owner and -1, and the last word closes the list.
    const std::array<SearchWord, 9> options = {
        kSearchWithinRadiusOfPoint, SearchReal(radius), SearchReal(x),        SearchReal(y),
        kSearchTargetAllowed,       targetFlags,        SearchPointer(owner), SearchInt(-1),
        kSearchEndOfOptions};
    FindUnits(&CollectUnit, &found, options);
    const DispelStrike strike = AreaStrike(*this, *owner);
    std::int32_t seen[kAlertPlayerSlots] = {};
    Unit* dispelled[kAlertPlayerSlots] = {};
    for (const ObjectHandle handle : found) {
        Unit* const unit = AsUnit(ResolveHandle(handle));
        if (unit == nullptr) continue;
        DispelUnit(*unit, strike);
        const std::int32_t player = unit->OwnerPlayerIndex();
        if (player < 0 || player >= kAlertPlayerSlots) continue;
        // One unit is kept per player, the last one struck: two units of player 3 leave seen[3] at
        // 1 and the second of them in dispelled[3]. Units that refused count as well, since
        // DispelUnit's result is not used.
        seen[player] = 1;
        dispelled[player] = unit;
    }
    SetUnitVisibleMask(*owner, seen, kRealZero);
    AlertAlliesAround(*owner, dispelled, x, y, radius);
    if (GetUnitTypeRace(static_cast<TypeCode>(owner->typeRecord)) != kBlightKeepingRace)
        BlightDisc(x, y, radius, false, kAllBlightPlayers);
}

void AbilityAdtn::SpellEffect() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    const platform::objects::RefPtr<Agent> keep(owner);
    const Vector3 at = owner->GetPositionRef()->GetPosition();
    DispelArea(at.x, at.y);
    GetAbilityServices().CreateAbilityEffectAt(*this, at.x, at.y, at.z);
    // Death comes after the dispel and the effect, which need the owner as source and place. The
    // reference taken above keeps the object valid for the flag written next.
    owner->SetLife(kRealZero);
    owner->unitFlags |= kSpentFlag;
}

void AbilityAadm::SpellEffect() {
    Unit* const owner = OwnerUnitOfAbility();
    Unit* const target = AsUnit(CastTarget());
    if (owner == nullptr || target == nullptr) return;
    const bool enemy = IsUnitEnemyOf(*target, *owner);
    DispelStrike strike;
    strike.source = owner;
    strike.orderId = GetOrderId();
    strike.ability = this;
    // Exactly one of the two is set. Since damageFlags stays at its default 0, an enemy's hit
    // carries just 0x20 or 0x10, without the 0x40 of an area strike.
    strike.positive = enemy;
    strike.negative = !enemy;
    strike.summonedDamage = LevelValue(kSummonedDamageValue);
    strike.mana = LevelValue(kManaValue);
    DispelUnit(*target, strike);
}

bool AbilityAadm::IsAutocastTargetAcceptable(Unit& unit) {
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || !IsFreeAutocastTarget(unit)) return false;
    const bool ours = UnitOwnerHasRelationB(*owner, unit);
    // Just one side is asked for: byFirst for a unit of ours, bySecond for any other. A unit
    // without a matching buff is turned down, so autocast does not spend a cast on it.
    const BuffFilter wanted{.kind = kMagicKind, .bySecond = !ours, .byFirst = ours};
    return UnitHasBuffMatching(unit, wanted);
}

TESSERA_BIND_CLASS(AbilityAdis, "Adis")
TESSERA_BIND_CLASS(AbilityAIdi, "AIdi")
TESSERA_BIND_CLASS(AbilityAdtn, "Adtn")
TESSERA_BIND_CLASS(AbilityAadm, "Aadm")

}  // namespace tessera
