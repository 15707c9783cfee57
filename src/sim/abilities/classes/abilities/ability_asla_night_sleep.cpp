#include "sim/abilities/classes/abilities/ability_asla_night_sleep.h"

#include <array>

#include "game/game.h"
#include "object/classes/class_binding.h"
#include "object/classes/game_agent.h"
#include "object/classes/typed_ref_array.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_owner_change.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;

// The players whose units sleep: the neutral hostile one, and the other neutrals a creep may be
// given back to.
constexpr std::int32_t kSleepingPlayer = 12;
constexpr std::int32_t kLastNeutralPlayer = 14;
// The attack ability's flag of a swing under way.
constexpr std::uint32_t kAttackBusyFlag = 0x400;

// The abilities a sleeper keeps usable besides the sleep itself.
constexpr std::array<AbilityOfCode, 4> kKeptUsable = {{
    {.code = CodeFromString("Ashm")},
    {.code = CodeFromString("Adet")},
    {.code = CodeFromString("Amim"), .orDerived = true},
    {.code = CodeFromString("Apiv"), .orDerived = true},
}};

void ChangeKeptUsable(const Unit& unit, const bool raise) {
    for (const AbilityOfCode& which : kKeptUsable) ChangeOneAbilityDisable(unit, which, false, raise);
}

bool IsNight() {
    return GameDaySetWord() == 0;
}

const AttackAbility* AttackOf(const Unit& unit) {
    return dynamic_cast<const AttackAbility*>(
        FindAbility(unit, AttackAbility::kTypeCode, true, false, true, false));
}

}  // namespace

void AbilityAsla::OnDisturbed() {
    Unit* const owner = OwnerUnit(*this);
    if (owner == nullptr) return;
    if (UnitCannotReact(*owner)) return;
    GetAbilityServices().SleepWakeUp(*this, 1);
}

void AbilityAsla::OnWoken() {
    GetAbilityServices().SleepWakeUp(*this, 1);
}

void AbilityAsla::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    Ability::AbilityLoadData(unit, row);
    flags &= ~kFlagSleeping;
    ListenForOwnerChange(unit, *this, true);
    ListenForDayAndNight(Handle(), true);
    sleepValue.SetValue(kShowDelay);
    if (IsNight()) FallAsleep(true);
}

bool AbilityAsla::MayFallAsleep(const Unit& unit) const {
    if (unit.RefusesOrders() != 0 || IsSleeping()) return false;
    if (unit.OwnerPlayerIndex() != kSleepingPlayer) return false;
    if (const AttackAbility* const attack = AttackOf(unit)) {
        if (ResolveHandle(attack->attackTarget.Handle()) != nullptr) return false;
        if (ResolveHandle(attack->pendingTarget.Handle()) != nullptr) return false;
        if ((attack->flags & kAttackBusyFlag) != 0) return false;
    }
    return FindAbility(unit, BuffBDoT::kTypeCode, true, false, true, true) == nullptr;
}

void AbilityAsla::FallAsleep(const bool withTest) {
    if (withTest && disableCount > 0) return;
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || !MayFallAsleep(*owner)) return;
    flags |= kFlagSleeping;
    // Lowered first, so that the raise of every ability leaves these usable.
    ChangeKeptUsable(*owner, false);
    ChangeOneAbilityDisable(this, false, false);
    ChangeAbilityDisableCount(*owner, 0, false, true);
    sleepTimer.Start(sleepValue.Value(), kEventShowSleep, this, false, false);
    repeatTimer.Start(kWatchPeriod, kEventWatch, this, true, false);
}

void AbilityAsla::WakeUp(const bool withTest) {
    if (withTest && disableCount > 0) return;
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || owner->RefusesOrders() != 0 || !IsSleeping()) return;
    flags &= ~kFlagSleeping;
    ChangeAbilityDisableCount(*owner, 0, false, false);
    ChangeOneAbilityDisable(this, false, true);
    ChangeKeptUsable(*owner, true);
    sleepTimer.Cancel();
    repeatTimer.Cancel();
    for (std::uint32_t i = sleepers.Count(); i-- > 0;) RemoveAgent(sleepers[i].Get());
    sleepers.RemoveAll();
}

void AbilityAsla::HandleDamage(DamageInfo& /*info*/) {
    if (IsSleeping()) OnDisturbed();
}

void AbilityAsla::DeliverEvent(platform::objects::Event& event) {
    switch (event.code) {
        case kOwnerChangeEvent: {
            const auto& change = static_cast<const OwnerChangeEvent&>(event);
            if (change.newOwner >= kSleepingPlayer && change.newOwner <= kLastNeutralPlayer) {
                FallAsleep(true);
            } else {
                WakeUp(true);
            }
            return;
        }
        case kEventDayBegins:
            WakeUp(true);
            return;
        case kEventNightBegins:
            FallAsleep(true);
            return;
        case kEventShowSleep:
        case kEventWatch:
            // The sleep shows no art of its own here, and the disabled attack acquires nothing.
            return;
        default:
            Ability::DeliverEvent(event);
    }
}

void AbilityAsla::OnRemoval() {
    if (Unit* const owner = OwnerUnitOfAbility()) {
        WakeUp(false);
        ListenForOwnerChange(*owner, *this, false);
    }
    ListenForDayAndNight(Handle(), false);
    sleepTimer.Cancel();
    repeatTimer.Cancel();
    Ability::OnRemoval();
}

TESSERA_BIND_CLASS(AbilityAsla, "Asla")

}  // namespace tessera
