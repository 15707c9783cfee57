// The defaults of the ability services, used until the unit code and the ability framework
// register theirs. Searches find nothing, no unit is made, the order checks refuse (the point
// check lets the ability's own test decide), nothing is attached, timed, hidden, queued, ordered,
// posted or shown, and data rows and unit types add nothing. Only the unit members a service is
// plainly about change (armor, life), the ability's block counter and item-charge flag, and the
// research words that ending a research clears.

#include "object/classes/ability_services.h"

#include "object/classes/ability_base.h"
#include "object/classes/ability_interface.h"
#include "object/classes/build_abilities.h"
#include "object/classes/service_slot.h"
#include "object/classes/unit.h"

namespace tessera {

DamageInfo InitDamageInfo(Real amount, std::uint32_t kind, Agent* source, std::uint32_t flags,
                          std::uint32_t soundWord) {
    DamageInfo info;
    info.source = source;
    info.soundWord = soundWord;
    info.flags = flags;
    info.amount = amount;
    info.kind = kind;
    return info;
}

AbilityServices& GetAbilityServices() {
    return ServiceSlot<AbilityServices>::Get();
}

void SetAbilityServices(AbilityServices* services) {
    ServiceSlot<AbilityServices>::Set(services);
}

const char* PickLevelValue(std::int32_t level, const char* const (&names)[3]) {
    const std::int32_t clamped = level < 1 ? 1 : (level > 3 ? 3 : level);
    return names[clamped - 1];
}

Agent* AbilityServices::CreateUnit(std::int32_t /*player*/, TypeCode /*unitType*/, Real /*x*/, Real /*y*/,
                                   Real /*facing*/, std::uint32_t /*options*/, std::int32_t /*argument*/,
                                   std::int32_t /*extra*/) {
    return nullptr;
}

Agent* AbilityServices::FindAbility(Agent& /*unit*/, TypeCode /*code*/) {
    return nullptr;
}

void AbilityServices::AddAbilityAndNotify(Agent& /*unit*/, Agent& /*ability*/) {}

bool AbilityServices::UnitHasBlockingAbility(Agent& /*unit*/) {
    return false;
}

void AbilityServices::AddUnitArmor(Unit& unit, Real delta) {
    unit.armor.SetValue(unit.armor.Value() + delta);
}

Real AbilityServices::GetUnitLife(const Unit& unit) {
    return unit.GetLife();
}

Real AbilityServices::GetUnitMaxLife(const Unit& unit) {
    return unit.GetLifeMaximum();
}

void AbilityServices::RestoreUnitLife(Unit& unit, Real amount) {
    unit.AddLife(amount);
}

void AbilityServices::DamageUnit(Unit& /*unit*/, DamageInfo& /*damage*/) {}

void AbilityServices::FindUnits(const UnitSearch& /*search*/, UnitSearchCallback /*callback*/,
                                void* /*context*/) {}

std::int32_t AbilityServices::DispatchToAbilities(Unit& /*unit*/, std::uint32_t /*orderId*/, void* /*data*/) {
    return 0;
}

void AbilityServices::IncUnitHideCounter(Agent& /*unit*/, std::int32_t /*notify*/) {}

void AbilityServices::DecUnitHideCounter(Agent& /*unit*/, std::int32_t /*notify*/) {}

void AbilityServices::PostUsudEvent(Agent& /*unit*/, Agent& /*other*/) {}

std::int32_t AbilityServices::GetUnitTypeStat5Value(std::uint32_t /*unitType*/) {
    return 0;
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

void AbilityServices::LoadSpellData(AbilityAAsp& /*ability*/, Unit* /*unit*/, const AbilityDataRow* /*row*/) {
}

Real AbilityServices::GetRowReal(const AbilityDataRow* /*row*/, const char* /*column*/) {
    return kRealZero;
}

Real AbilityServices::ReadAbilityDataReal(TypeCode /*ability*/, const char* /*column*/) {
    return kRealZero;
}

void AbilityServices::ABquQueueSearch(Ability& /*ability*/, std::int32_t /*value*/) {}

void AbilityServices::AmilOrderRoutine(Ability& /*ability*/, std::int32_t /*value*/) {}

std::int32_t AbilityServices::RefreshOwnerCommandCard(Ability& /*ability*/) {
    return 0;
}

void AbilityServices::AbilityRemoveBlock(Ability& ability) {
    --ability.blockCount;
}

void AbilityServices::AbilityRelease(Ability& ability) {
    ability.flags &= ~kAbilityFlagItemCharge;
}

void AbilityServices::BuffAttach(Buff& /*buff*/, Agent& /*target*/, Real /*time*/, std::int32_t /*flag*/) {}

void AbilityServices::BuffAttachWithLevel(Buff& /*buff*/, Agent& /*target*/, std::int32_t /*flag*/) {}

void AbilityServices::ApplyBuffToUnit(Agent& /*buff*/, Agent& /*unit*/, Real /*duration*/) {}

void AbilityServices::BuffAttachSpeed(Buff& /*buff*/, Agent& /*target*/, Real /*speed*/, Agent& /*source*/,
                                      Real /*duration*/, Real /*extra*/) {}

void AbilityServices::BuffApplySpeedChange(Agent& /*buff*/, Real /*speed*/, Real /*duration*/,
                                           Real /*extra*/) {}

void AbilityServices::BuffApplyValue(Buff& /*buff*/, Real /*value*/) {}

void AbilityServices::BuffRefresh(Buff& /*buff*/, Real /*time*/) {}

void AbilityServices::BuffSetDuration(Buff& /*buff*/, Real /*time*/, std::int32_t /*flag*/) {}

void AbilityServices::BuffRemove(Buff& /*buff*/) {}

std::uint32_t AbilityServices::BuffDamageKind(const Buff& /*buff*/) {
    return 0;
}

void AbilityServices::BuffDamageDealt(Buff& /*buff*/, Real /*dealt*/) {}

void AbilityServices::SleepWakeUp(Ability& /*sleep*/, std::int32_t /*notify*/) {}

void AbilityServices::SleepFallAsleep(Ability& /*sleep*/, std::int32_t /*notify*/) {}

void AbilityServices::EndResearch(Ability& research, std::int32_t /*cancelled*/, Agent* /*player*/) {
    auto* const ability = dynamic_cast<AbilityARes*>(&research);
    if (ability == nullptr) return;
    ability->researchCode = 0;
    ability->researchWord = 0;
}

}  // namespace tessera
