// The defaults of the ability services, used until the ability framework builds them. The order
// checks refuse (the point check lets the ability's own test decide), no shot is taken over,
// nothing is timed, queued or ordered, only the command card is shown anew, and data rows add
// nothing. Only the ability's block counter and item-charge flag change, and a buff's attach to a
// unit and its removal are the buff root's own.

#include "sim/abilities/base/ability_services.h"

#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_base.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_interface_notices.h"

namespace tessera {

const char* PickLevelValue(std::int32_t level, const char* const (&names)[3]) {
    const std::int32_t clamped = level < 1 ? 1 : (level > 3 ? 3 : level);
    return names[clamped - 1];
}

std::int32_t AbilityServices::AbilityCheckOrder(Ability& /*ability*/, std::uint32_t /*orderId*/,
                                                std::uint32_t /*targetMask*/) {
    return kStatusRefused;
}

std::int32_t AbilityServices::AbilityCheckPointTarget(AbilityAAsm& /*ability*/, const Vector2& /*point*/) {
    return 0;
}

std::int32_t AbilityServices::AbilityHandlesOrder(Ability& /*ability*/, std::uint32_t /*orderId*/) {
    return 0;
}

void AbilityServices::AttachAbilityEffectToUnit(Ability& /*ability*/, Unit& /*unit*/) {}

void AbilityServices::AttachSecondEffectToUnit(Ability& /*ability*/, Unit& /*unit*/) {}

void AbilityServices::PlayAbilityEffectSound(Ability& /*ability*/, Unit& /*unit*/) {}

void AbilityServices::CreateAbilityEffectAt(Ability& /*ability*/, Real /*x*/, Real /*y*/, Real /*z*/) {}

void AbilityServices::LoadSpellData(AbilityAAsp& /*ability*/, Unit* /*unit*/, const AbilityDataRow* /*row*/) {
}

Real AbilityServices::GetRowReal(const AbilityDataRow* /*row*/, const char* /*column*/) {
    return kRealZero;
}

void AbilityServices::ABquQueueSearch(Ability& /*ability*/, std::int32_t /*value*/) {}

void AbilityServices::AmilOrderRoutine(Ability& /*ability*/, std::int32_t /*value*/) {}

// The in-game interface hears of it as of a change of the unit's ability list.
std::int32_t AbilityServices::RefreshOwnerCommandCard(Ability& ability) {
    if (const Unit* const owner = ability.OwnerUnitOfAbility())
        NotifyUnitInterface(*owner, UnitShownPart::kAbilityButtons);
    return 0;
}

void AbilityServices::AbilityRemoveBlock(Ability& ability) {
    --ability.blockCount;
}

void AbilityServices::AbilityRelease(Ability& ability) {
    ability.flags &= ~kAbilityFlagItemCharge;
}

const char* AbilityServices::GetAbilityUIString(Ability& /*ability*/) {
    return "";
}

std::int32_t AbilityServices::AutoCastReady(Ability& /*ability*/) {
    return 0;
}

bool AbilityServices::AutoCastTakesShot(Ability& /*ability*/, bool /*automatic*/) {
    return false;
}

void AbilityServices::AddShotValue(AttackLaunchRecord& /*record*/, Real /*value*/, std::uint32_t /*kind*/) {}

void AbilityServices::BuffAttach(Buff& buff, Agent& target, const Real time, const std::int32_t flag) {
    // Without its owner a buff's expiry could not take it off the list it was added to: it would
    // stay there for ever, and every later walk of the list would pass it.
    if (auto* const unit = dynamic_cast<Unit*>(&target)) buff.BuffAttach(*unit, time, flag != 0);
}

void AbilityServices::BuffAttachWithLevel(Buff& /*buff*/, Agent& /*target*/, std::int32_t /*flag*/) {}

void AbilityServices::ApplyBuffToUnit(Agent& /*buff*/, Agent& /*unit*/, Real /*duration*/) {}

void AbilityServices::BuffAttachSpeed(Buff& /*buff*/, Agent& /*target*/, Real /*speed*/, Agent& /*source*/,
                                      Real /*duration*/, Real /*extra*/) {}

void AbilityServices::BuffApplySpeedChange(Agent& /*buff*/, Real /*speed*/, Real /*duration*/,
                                           Real /*extra*/) {}

void AbilityServices::BuffApplyValue(Buff& /*buff*/, Real /*value*/) {}

void AbilityServices::BuffRefresh(Buff& /*buff*/, Real /*time*/) {}

void AbilityServices::BuffSetDuration(Buff& buff, const Real time, const std::int32_t flag) {
    buff.BuffSetExpiry(time, flag != 0);
}

void AbilityServices::BuffRemove(Buff& buff) {
    buff.BuffRemove();
}

void AbilityServices::RefreshUnitAfterBuff(Buff& /*buff*/) {}

std::uint32_t AbilityServices::BuffDamageKind(const Buff& /*buff*/) {
    return 0;
}

void AbilityServices::BuffDamageDealt(Buff& /*buff*/, Real /*dealt*/) {}

void AbilityServices::SleepWakeUp(Ability& sleep, const std::int32_t notify) {
    sleep.SleepWake(notify != 0);
}

void AbilityServices::SleepFallAsleep(Ability& sleep, const std::int32_t notify) {
    sleep.SleepFall(notify != 0);
}

void AbilityServices::EndResearch(Ability& /*research*/, std::int32_t /*cancelled*/, Agent* /*player*/) {}

}  // namespace tessera
