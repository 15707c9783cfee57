/*
 * Sends a separate freezing missile beside the attack and turns its hit into a stun.
 * TakeOverLaunch leads to SendFreeze, which checks owner, ability and target and stores the
 * duration in the missile; MissileArrive passes it to FreezeUnit. That renews an existing BuffBfrz
 * or builds a new one, whose FreezeApply pauses a construction ability that RemoveBuff later
 * resumes.
 */
#include "sim/abilities/classes/attack_modifiers/ability_afrz_freezing_attack.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/moving_point_ref.h"
#include "object/object_creation.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/missile_operations.h"
#include "sim/abilities/classes/debuffs/spell_missile_launch.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/search/target_classification.h"

namespace tessera {

namespace {

constexpr TypeCode kConstructionCode = CodeFromString("ABnP");

UnitOwnedAgent* ConstructionOf(const Unit& unit) {
    return FindAbility(unit, kConstructionCode, true, false, true, false);
}

}  // namespace

// The launch kind is ignored, so a direct blow can send a missile too.
bool AbilityAfrz::TakeOverLaunch(const std::int32_t /*launch*/, Agent* const target, void* const /*data*/) {
    if (Unit* const unit = AsUnit(target)) SendFreeze(*unit);
    return false;
}

void AbilityAfrz::SendFreeze(Unit& target) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || disableCount > 0 || !AbilityCostCheck(nullptr)) return;
    if (CheckTargetAllowed(target, targetFlags, owner, -1) != 0) return;
    if (DispatchToAbilities(target, kNoOrderId, this) != 0) return;
    auto* const missile = dynamic_cast<MissileMfrz*>(CreateAgent(MissileMfrz::kTypeCode));
    if (missile == nullptr) return;
    missile->buffDuration.SetValue(LevelValue(kDurationSlot));
    MissileHomingInit(*missile, SpellMissileRecord(code, *owner, target, kMissileSpeed), &target);
}

void MissileMfrz::MissileArrive() {
    Unit* const target = AsUnit(MovingPointRef(targetRef.Handle()).GetOwnerAgent());
    Unit* const source = AsUnit(ResolveHandle(ownerHandle.Handle()));
    // Copied before the base's landing runs; the target's state is tested after it, so a unit that
    // no longer accepts orders by then is not frozen.
    const Real duration = buffDuration.Value();
    SlowMissile::MissileArrive();
    if (target != nullptr && target->AcceptsOrders() != 0) FreezeUnit(*target, source, duration);
}

void BuffBfrz::FreezeApply(Unit& target, Unit* const source, const Real duration) {
    StunBuffAttach(target, source, duration, false, false, false, true);
    if (UnitOwnedAgent* const site = ConstructionOf(target)) {
        if (AbilityOperations* const construction = site->AsAbility()) construction->PauseAbility(1);
    }
}

void BuffBfrz::RemoveBuff() {
    // Taken before the base removes the buff, as the construction is looked up on the owner
    // afterwards.
    Unit* const owner = OwnerUnit(*this);
    BuffBSTN::RemoveBuff();
    if (owner == nullptr || owner->RefusesOrders() != 0) return;
    if (UnitOwnedAgent* const site = ConstructionOf(*owner)) {
        if (AbilityOperations* const construction = site->AsAbility()) construction->ResumeAbility(1);
    }
}

void FreezeUnit(Unit& target, Unit* const source, const Real duration) {
    if (auto* const frozen =
            dynamic_cast<BuffBfrz*>(FindAbility(target, BuffBfrz::kTypeCode, true, false, true, true))) {
        // Renewing skips FreezeApply, so the construction is paused once per buff, which matches
        // the single ResumeAbility in RemoveBuff.
        frozen->StunBuffChange(duration, source, false);
        return;
    }
    auto* const buff = dynamic_cast<BuffBfrz*>(CreateAgent(BuffBfrz::kTypeCode));
    if (buff == nullptr) return;
    buff->FreezeApply(target, source, duration);
    // Added last, when the stun and the pause have already been applied.
    AddAbilityAndNotify(target, *buff);
}

TESSERA_BIND_CLASS(AbilityAfrz, "Afrz")
TESSERA_BIND_CLASS(MissileMfrz, "Mfrz")
TESSERA_BIND_CLASS(BuffBfrz, "Bfrz")

}  // namespace tessera
