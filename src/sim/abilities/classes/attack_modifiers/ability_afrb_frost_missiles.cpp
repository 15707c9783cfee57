/*
 * Replaces splash and artillery shots by missiles that carry frost data, then applies the slow
 * where they land. TakeOverLaunch picks the missile class by launch kind, and LaunchFrost copies
 * the ability's flags and duration into it, so the landing does not read them from the ability.
 * Each MissileArrive collects the source and the blast's point and radius, runs its base's
 * landing, and then slows units through FrostAround and FrostUnit.
 */
#include "sim/abilities/classes/attack_modifiers/ability_afrb_frost_missiles.h"

#include <algorithm>
#include <bit>

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/moving_point_ref.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/attack_missiles.h"
#include "sim/abilities/classes/debuffs/frost_slow.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/lifecycle/unit_init_data.h"
#include "sim/units/search/target_classification.h"

namespace tessera {

namespace {

// Launch kinds (damage_rules.h) of the weapons whose missiles have a frost form: the splash
// missile's and the two artillery kinds'.
constexpr std::int32_t kSplashLaunch = 3;
constexpr std::int32_t kArtilleryLaunch = 6;
constexpr std::int32_t kLineArtilleryLaunch = 7;

// What one landing passes along: the missile's frost fields, the attacker or null, and whether it
// was locked at the launch.
struct FrostStep {
    const FrostCarried* carried;
    Unit* source;
    bool locked;
};

// The slow on one unit the blast reached, unless its abilities claim the offer.
void FrostUnit(const FrostStep& step, Unit& unit) {
    if (unit.RefusesOrders() != 0) return;
    // Without a source the flag check is skipped, not failed; that lets the splash missile's own
    // target through.
    if (step.source != nullptr && CheckTargetAllowed(unit, step.carried->frostTargetFlags, step.source,
                                                     step.source->OwnerPlayerIndex()) != 0)
        return;
    Agent* const ability = ResolveHandle(step.carried->frostAbility.Handle());
    if (DispatchToAbilities(unit, step.carried->frostOrderId, ability) != 0) return;
    AttachOrRenewFrostSlow(unit, step.carried->frostDuration.Value(), step.locked);
}

// Every unit within the radius of the point, when the source is still there.
void FrostAround(const FrostStep& step, const Real x, const Real y, const Real radius, Unit* spared) {
    if (step.source == nullptr || radius <= kRealZero) return;
    // The callback captures nothing, so the step and the spared unit reach it through context,
    // which lives until FindUnits returns.
    struct Context {
        const FrostStep* step;
        Unit* spared;
    } context{&step, spared};
    UnitSearch search;
    search.radius = radius;
    search.x = x;
    search.y = y;
    search.abilityWord = step.carried->frostTargetFlags;
    search.owner = step.source;
    GetUnitServices().FindUnits(
        search,
        [](Unit& unit, void* out) {
            const auto& c = *static_cast<Context*>(out);
            if (&unit != c.spared) FrostUnit(*c.step, unit);
            return 1;
        },
        &context);
}

template <typename Missile>
bool LaunchFrost(AbilityAfrb& ability, Unit& owner, Widget& target, const DamageInfo& hit) {
    auto* const attack = dynamic_cast<AttackAbility*>(UnitAttackAbility(owner));
    auto* const missile = dynamic_cast<Missile*>(CreateAgentOfClass(Missile::kTypeCode));
    if (attack == nullptr || missile == nullptr) return false;
    // The bit differs by class, 0x8 for MissileRfrb and 0x4 for MissileMfrb, hence the lookup
    // through Missile.
    if ((owner.unitFlags & kUnitFlagSecondRecord) != 0) missile->flags |= Missile::kFlagLockedSource;
    // The frost fields are set before LaunchAttackMissileAs, because a flight that cannot be timed
    // lands at once and reads them.
    missile->frostTargetFlags = ability.targetFlags;
    missile->frostDuration.SetValue(ability.FrostTimeFor(&target));
    missile->frostOrderId = kNoOrderId;
    missile->frostAbility.Set(GetAgentLink(&ability), 0);
    AttackShot shot = attack->ShotOf(owner, attack->currentWeapon == 1 ? 1 : 0);
    shot.target = &target;
    LaunchAttackMissileAs(*missile, owner, shot, hit);
    return true;
}

}  // namespace

Real AbilityAfrb::FrostTimeFor(const Agent* const target) const {
    const Unit* const unit = AsUnit(const_cast<Agent*>(target));
    // Slot 6 for a hero, slot 5 for other units and also for widgets that are no unit.
    return LevelValue(unit != nullptr && IsHeroTypeCode(static_cast<TypeCode>(unit->typeRecord)) ? 6 : 5);
}

bool AbilityAfrb::TakeOverLaunch(const std::int32_t launch, Agent* const target, void* const data) {
    auto* const widget = dynamic_cast<Widget*>(target);
    Unit* const owner = OwnerUnitOfAbility();
    if (widget == nullptr || data == nullptr || owner == nullptr) return false;
    if (disableCount > 0 || !AbilityCostCheck(nullptr)) return false;
    const auto& hit = *static_cast<const DamageInfo*>(data);
    if (launch == kSplashLaunch) return LaunchFrost<MissileMfrb>(*this, *owner, *widget, hit);
    if (launch == kArtilleryLaunch || launch == kLineArtilleryLaunch)
        return LaunchFrost<MissileRfrb>(*this, *owner, *widget, hit);
    return false;
}

void MissileRfrb::MissileArrive() {
    const FrostStep step{this, AsUnit(ResolveHandle(ownerHandle.Handle())), (flags & kFlagLockedSource) != 0};
    // The landing point sits in two unlikely fields: x in speed, y as raw bits in aimYBits, which
    // need bit_cast and not a numeric conversion.
    const Real x = speed.Value();
    const Real y = std::bit_cast<Real>(aimYBits);
    // The slow is not graded by distance: radii of 50, 100 and 150 give one search of 150.
    const Real radius = std::max({arcs[0].Value(), arcs[1].Value(), arcs[2].Value()});
    ArcMissile::MissileArrive();
    FrostAround(step, x, y, radius, nullptr);
}

void MissileMfrb::MissileArrive() {
    const FrostStep step{this, AsUnit(ResolveHandle(ownerHandle.Handle())), (flags & kFlagLockedSource) != 0};
    // Target, point and radius are read before the base's landing, so nothing that landing does to
    // these fields can change the area slowed.
    Unit* const target = AsUnit(MovingPointRef(targetRef.Handle()).GetOwnerAgent());
    const Real x = aimX.Value();
    const Real y = aimY.Value();
    const Real radius = std::max({fullRadius.Value(), mediumRadius.Value(), smallRadius.Value()});
    SplashMissile::MissileArrive();
    // Its own target is slowed even when the source is gone.
    if (target != nullptr) FrostUnit(step, *target);
    // The own target was handled above, so it is passed as spared and not offered the slow twice.
    FrostAround(step, x, y, radius, target);
}

TESSERA_BIND_CLASS(AbilityAfrb, "Afrb")
TESSERA_BIND_CLASS(MissileRfrb, "Rfrb")
TESSERA_BIND_CLASS(MissileMfrb, "Mfrb")

}  // namespace tessera
