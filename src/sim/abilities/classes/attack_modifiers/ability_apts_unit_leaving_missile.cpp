#include "sim/abilities/classes/attack_modifiers/ability_apts_unit_leaving_missile.h"

#include "base/shared_constants.h"
#include "base/vector3.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/typed_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/attack_missiles.h"
#include "sim/abilities/base/missile_operations.h"
#include "sim/abilities/classes/auras/damaging_aura.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"

namespace tessera {

bool AbilityApts::TakeOverLaunch(const std::int32_t /*launch*/, Agent* target, void* data) {
    if (disableCount > 0 || !AbilityCostCheck(nullptr) || data == nullptr) return false;
    Unit* const owner = OwnerUnitOfAbility();
    auto* const attack = owner != nullptr ? dynamic_cast<AttackAbility*>(UnitAttackAbility(*owner)) : nullptr;
    if (attack == nullptr) return false;
    auto* const missile = dynamic_cast<MissileMpts*>(CreateAgentOfClass(MissileMpts::kTypeCode));
    if (missile == nullptr) return false;
    const std::int32_t weapon = attack->currentWeapon == 1 ? 1 : 0;
    AttackShot shot = attack->ShotOf(*owner, weapon);
    // A launch at a target hands over the hit; one at the ground only its point, and the hit is
    // rolled here as the weapon would have rolled it.
    DamageInfo hit;
    if (target != nullptr) {
        shot.target = dynamic_cast<Widget*>(target);
        hit = *static_cast<const DamageInfo*>(data);
    } else {
        const auto& point = *static_cast<const Vector3*>(data);
        shot.x = point.x;
        shot.y = point.y;
        hit = attack->SwingHit(*owner, weapon);
    }
    // Set before the flight: a flight that cannot be timed lands at once.
    missile->lifetime.SetValue(LevelValue(kDurationSlot));
    missile->launcherFlag = (owner->unitFlags & kOwnerFlagLocked) != 0 ? 1 : 0;
    missile->ownerPlayer = owner->OwnerPlayerIndex();
    LaunchAttackMissileAs(*missile, *owner, shot, hit);
    return true;
}

Unit* MissileMpts::LeaveUnit(const Real x, const Real y) {
    const Real facing = static_cast<Real>(QuarterFacingOfConstant(kDefaultAngleSection, kDefaultAngleKey)) *
                        kDegreesToRadians;
    UnitServices& units = GetUnitServices();
    Unit* const left = AsUnit(units.CreateUnit(ownerPlayer, kLeftUnitType, x, y, facing,
                                               launcherFlag != 0 ? kLockedCreation : 0, 1, -1));
    if (left == nullptr) return nullptr;
    // Keep the new unit while its aura and its life are set.
    const platform::objects::RefPtr<Agent> held(left);
    if (auto* const aura =
            dynamic_cast<AbilityAapl*>(FindAbility(*left, AbilityAapl::kTypeCode, true, false, true, true))) {
        // Without its thrower the aura hurts in nobody's name.
        SetToLiveAgent(aura->damageSource, AsUnit(ResolveHandle(ownerHandle.Handle())));
    }
    if (auto* const life = dynamic_cast<BuffBplg*>(CreateAgent(BuffBplg::kTypeCode))) {
        life->TimedLifeAttach(*left, lifetime.Value());
        units.AddAbilityAndNotify(*left, *life);
    }
    return left;
}

void MissileMpts::MissileArrive() {
    if (lifetime.Value() != kRealZero) {
        // Where it comes down: its target's place, or the point it aimed at.
        const Vector3 at = MissileGroundPoint(*this);
        LeaveUnit(at.x, at.y);
    }
    ArcMissile::MissileArrive();
}

TESSERA_BIND_CLASS(AbilityApts, "Apts")
TESSERA_BIND_CLASS(MissileMpts, "Mpts")

}  // namespace tessera
