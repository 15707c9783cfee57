/*
 * Scales hits in place, by factor for those the illusion deals and by secondValue for those it
 * takes; Start sets both along with the timed life. When the buff is removed from a living unit,
 * the unit's orders give way to a short run of closing tasks.
 */
#include "sim/abilities/classes/buffs/buff_bomi_illusion.h"

#include "object/classes/class_binding.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/task_creation.h"
#include "sim/units/orders/task_stack.h"

namespace tessera {

namespace {
// The illusion's end plays its death animation.
constexpr std::uint32_t kIllusionEndAnimation = 4;
}  // namespace

std::int32_t BuffBOmi::PreDamage(DamageInfo& damage) const {
    damage.amount = damage.amount * factor.Value();
    damage.extraAmount = damage.extraAmount * factor.Value();
    return 0;
}

void BuffBOmi::Start(Unit& unit, const Real duration, const Real first, const Real second) {
    TimedLifeAttach(unit, duration);
    factor.SetValue(first);
    secondValue.SetValue(second);
}

void BuffBOmi::HandleDamage(DamageInfo& damage) {
    damage.amount = damage.amount * secondValue.Value();
    damage.extraAmount = damage.extraAmount * secondValue.Value();
}

void BuffBOmi::OnBuffRemove() {
    Unit* const unit = OwnerUnit(*this);
    // Either sign of death is enough to stop here, so a fallen illusion gets no second ending.
    if (unit == nullptr || unit->IsDead() || (unit->unitFlags & Unit::kFlagDead) != 0) return;
    const Vector3 at = unit->position.GetPosition();
    GetAbilityServices().CreateAbilityEffectAt(*this, at.x, at.y, at.z);
    ClearUnitOrders(*unit);
    ++unit->orderLock;
    // The animation task is created last although it shows before the unit goes, so the order of
    // these three calls matters.
    CreateUnitTask(*unit, kTaskRemoveCorpse);
    CreateUnitTask(*unit, kTaskTakeOutOfPlay);
    CreateUnitAnimTask(*unit, kIllusionEndAnimation);
    RunUnitTasks(*unit);
}

TESSERA_BIND_CLASS(BuffBOmi, "BOmi")

}  // namespace tessera
