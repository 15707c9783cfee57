#include "sim/abilities/classes/buffs/buff_busl_sleep.h"

#include <array>

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_pool.h"
#include "sim/units/core/unit_services.h"

namespace tessera {

namespace {

// The abilities a sleeper keeps: its illusions (found with the classes below), its detection and
// its hero skills.
constexpr TypeCode kIllusions = CodeFromString("Amim");
constexpr std::array<TypeCode, 2> kKeptExactly = {CodeFromString("Adet"), CodeFromString("AHer")};
// The short stun under which no hit wakes the sleeper.
constexpr TypeCode kWakeGuard = CodeFromString("BUst");
// The harmless hit the woken unit takes from its sleeper, so that it answers it.
constexpr std::uint32_t kCreditDamageFlags = 16;

void ChangeKept(const Unit& unit, const bool give) {
    ChangeOneAbilityDisable(unit, {.code = kIllusions, .orDerived = true}, false, !give);
    for (const TypeCode code : kKeptExactly) ChangeOneAbilityDisable(unit, {.code = code}, false, !give);
}

}  // namespace

void BuffBUsl::ApplyWithSource(Real value, Agent* sourceAgent) {
    GetAbilityServices().BuffApplyValue(*this, value);
    if (sourceAgent != nullptr && GetAgentLink(sourceAgent) != nullptr) {
        const ObjectHandle handle = sourceAgent->Handle();
        source.index = handle.index;
        source.serial = handle.serial;
        return;
    }
    source.index = -1;
    source.serial = -1;
}

void BuffBUsl::SleepAttach(Unit& unit, const Real duration, Unit* sleeper) {
    SetToLiveAgent(source, sleeper);
    BuffAttach(unit, duration, true);
    // The sleeper's count of sleeps: its first tells those about it that it is out of the fight.
    IncUnitNoticeCounter(unit, true);
    ChangeAbilityDisableCount(unit, 0, false, true);
    ChangeKept(unit, true);
}

void BuffBUsl::SleepRenew(const Real duration, Unit* sleeper) {
    SetToLiveAgent(source, sleeper);
    BuffSetExpiry(duration, ReplaysEffects());
}

void BuffBUsl::RemoveBuff() {
    Unit* const owner = OwnerUnit(*this);
    Buff::RemoveBuff();
    if (owner == nullptr) return;
    DecUnitNoticeCounter(*owner, true);
    ChangeAbilityDisableCount(*owner, 0, false, false);
    ChangeKept(*owner, false);
    if (Agent* const sleeper = ResolveHandle(source.Handle())) {
        DamageInfo credit = InitDamageInfo(kRealZero, 0, sleeper, kCreditDamageFlags, 0);
        GetUnitServices().DamageUnit(*owner, credit);
    }
}

void BuffBUsl::OnDamage(const DamageInfo& damage) {
    if (damage.amount == kRealZero) return;
    Unit* const owner = OwnerUnit(*this);
    if (owner == nullptr || UnitCannotReact(*owner)) return;
    // The short stun that comes with the sleep keeps the sleeper from waking at once.
    if (FindAbility(*owner, kWakeGuard, false, false, true, true) != nullptr) return;
    GetAbilityServices().BuffSetDuration(*this, kRealZero, 0);
}

TESSERA_BIND_CLASS(BuffBUsl, "BUsl")

}  // namespace tessera
