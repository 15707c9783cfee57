/*
 * Puts a unit of player 12 to sleep as night begins and wakes it by day or when it passes to a
 * player outside 12 to 14. FallAsleep and WakeUp are a pair: the flag, the notice counter and the
 * disable counts that one changes, the other must change back. Art and sound come later, through a
 * timer event, and can be taken down during a pause while the sleep itself goes on. Damage and
 * outside wake calls go through the ability services instead of calling WakeUp here.
 */
#include "sim/abilities/classes/abilities/ability_asla_night_sleep.h"

#include <array>

#include "game/game.h"
#include "object/classes/class_binding.h"
#include "object/classes/game_agent.h"
#include "object/classes/typed_ref_array.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "objectdata/type_ui_records.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/abilities/base/effect_life.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_pool.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/lifecycle/unit_owner_change.h"
#include "sim/units/widgets/widget_effects.h"
#include "sound/agent_sounds.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;

// The players whose units sleep: the neutral hostile one, and the other neutrals a creep may be
// given back to.
constexpr std::int32_t kSleepingPlayer = 12;
constexpr std::int32_t kLastNeutralPlayer = 14;
// The attack ability's flag of a swing under way.
constexpr std::uint32_t kAttackBusyFlag = 0x400;
// The sleeper's animations: it lies down to sleep (standing on where its model has no sleep) and
// stands again as it wakes.
constexpr std::int32_t kSleepAnimation = 8;
constexpr std::int32_t kStandAnimation = 4;
constexpr std::int32_t kSleepPlayFlags = 4;
constexpr std::int32_t kStandInsteadPlayFlags = 16;
// The interface record's effect art list and the tag set that names where the art sits.
constexpr int kEffectArtList = 0;
constexpr int kEffectTagSet = 2;

// The abilities a sleeper keeps usable besides the sleep itself.
constexpr std::array<AbilityOfCode, 4> kKeptUsable = {{
    {.code = CodeFromString("Ashm")},
    {.code = CodeFromString("Adet")},
    {.code = CodeFromString("Amim"), .orDerived = true},
    {.code = CodeFromString("Apiv"), .orDerived = true},
}};

// The sleep's own ability is not in this list, so FallAsleep and WakeUp change its count
// separately.
void ChangeKeptUsable(const Unit& unit, const bool raise) {
    for (const AbilityOfCode& which : kKeptUsable) ChangeOneAbilityDisable(unit, which, false, raise);
}

bool IsNight() {
    return GameDaySetWord() == 0;
}

// A missing record, a missing name and an empty name all give null, so callers have one form of
// "no sound".
const char* SleepSound(const TypeCode code) {
    const AbilityUIRecord* const record = GetAbilityUIRecord(code);
    if (record == nullptr || record->soundName == nullptr || record->soundName[0] == '\0') return nullptr;
    return record->soundName;
}

const AttackAbility* AttackOf(const Unit& unit) {
    return dynamic_cast<const AttackAbility*>(
        FindAbility(unit, AttackAbility::kTypeCode, true, false, true, false));
}

}  // namespace

void AbilityAsla::OnDisturbed() {
    Unit* const owner = OwnerUnit(*this);
    if (owner == nullptr) return;
    // Only a disturbance is tested for whether the unit can react; OnWoken asks for the wake-up
    // without that test.
    if (UnitCannotReact(*owner)) return;
    GetAbilityServices().SleepWakeUp(*this, 1);
}

void AbilityAsla::OnWoken() {
    GetAbilityServices().SleepWakeUp(*this, 1);
}

void AbilityAsla::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    Ability::AbilityLoadData(unit, row);
    // Must come before FallAsleep below, because MayFallAsleep refuses while the flag is set.
    flags &= ~kFlagSleeping;
    ListenForOwnerChange(unit, *this, true);
    ListenForDayAndNight(Handle(), true);
    // FallAsleep starts sleepTimer with this value, so it is set before the night test.
    sleepValue.SetValue(kShowDelay);
    // The night event marks only the change, so a unit that gets the ability during the night is
    // put to sleep here.
    if (IsNight()) FallAsleep(true);
}

bool AbilityAsla::MayFallAsleep(const Unit& unit) const {
    if (unit.RefusesOrders() != 0 || IsSleeping()) return false;
    if (unit.OwnerPlayerIndex() != kSleepingPlayer) return false;
    if (const AttackAbility* const attack = AttackOf(unit)) {
        // The targets are resolved, not just tested for being set: a handle whose target is gone
        // does not keep the unit awake.
        if (ResolveHandle(attack->attackTarget.Handle()) != nullptr) return false;
        if (ResolveHandle(attack->pendingTarget.Handle()) != nullptr) return false;
        if ((attack->flags & kAttackBusyFlag) != 0) return false;
    }
    // A unit that carries this buff stays awake.
    return FindAbility(unit, BuffBDoT::kTypeCode, true, false, true, true) == nullptr;
}

// With withTest, a disabled ability does nothing; the conditions of MayFallAsleep hold either way.
void AbilityAsla::FallAsleep(const bool withTest) {
    if (withTest && disableCount > 0) return;
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || !MayFallAsleep(*owner)) return;
    flags |= kFlagSleeping;
    // Counted quietly: the sleep is not the owner going from sight.
    IncUnitNoticeCounter(*owner, false);
    // Lowered first, so that the raise of every ability leaves these usable.
    ChangeKeptUsable(*owner, false);
    // The sleep must stay usable itself, as both FallAsleep(true) and WakeUp(true) give up when
    // disableCount is above 0. Its count goes from 0 to -1 here and back to 0 with the raise of
    // all, while an ordinary ability goes from 0 to 1.
    ChangeOneAbilityDisable(this, false, false);
    ChangeAbilityDisableCount(*owner, 0, false, true);
    // The sleep counts from now on, but its art, sound and animation wait for kEventShowSleep;
    // waking before that cancels the timer, and they never appear.
    sleepTimer.Start(sleepValue.Value(), kEventShowSleep, this, false, false);
    repeatTimer.Start(kWatchPeriod, kEventWatch, this, true, false);
}

void AbilityAsla::WakeUp(const bool withTest) {
    if (withTest && disableCount > 0) return;
    Unit* const owner = OwnerUnitOfAbility();
    // Without a sleep there is nothing to undo, so a second call leaves the counters as they are.
    if (owner == nullptr || owner->RefusesOrders() != 0 || !IsSleeping()) return;
    flags &= ~kFlagSleeping;
    DecUnitNoticeCounter(*owner, true);
    // Undoes FallAsleep in reverse: all counts are lowered, then the sleep and the kept abilities
    // are raised again. An ordinary ability returns from 1 to 0, a kept one goes from 0 to -1 and
    // back to 0.
    ChangeAbilityDisableCount(*owner, 0, false, false);
    ChangeOneAbilityDisable(this, false, true);
    ChangeKeptUsable(*owner, true);
    StopSleepVisuals(*owner);
    const Vector3 at = owner->position.GetPosition();
    PlaySoundOnAgent(SleepSound(code), owner, at.x, at.y, 0, 0);
    owner->AnimationKindFirst(kStandAnimation, 0, 1);
}

void AbilityAsla::ShowSleepVisuals(Unit& owner) {
    if (const AbilityUIRecord* const record = GetAbilityUIRecord(code)) {
        const std::vector<const char*>& arts = record->textLists[kEffectArtList];
        const std::vector<TypeCode>& tags = AbilityUI::LevelList(record->levelTags[kEffectTagSet], level);
        // Runs from the last art to the first, and an empty list ends it at once. Of three arts
        // with an empty middle one, the third and then the first are made.
        for (std::size_t i = arts.size(); i-- > 0;) {
            if (arts[i] == nullptr || arts[i][0] == '\0') continue;
            const platform::objects::RefPtr<EffectObject> effect =
                CreateWidgetEffectRef(owner, arts[i], tags.data(), static_cast<std::int32_t>(tags.size()), 0);
            if (!effect) continue;
            TypedRef<EffectObject::kTypeCode> held;
            // The local reference ends with this pass; the entry in sleepers is what
            // StopSleepVisuals later uses to find the effect and end it.
            held.FromPointer(effect.Get());
            sleepers.Append(std::move(held));
        }
    }
    const Vector3 at = owner.position.GetPosition();
    AddNamedAgentSound(SleepSound(code), &owner, 0, 0, at.x, at.y, 0, 0);
    // A result of zero is taken to mean that no sleep animation was played, and the stand
    // animation is played instead.
    if (owner.AnimationKindFirst(kSleepAnimation, kSleepPlayFlags, 1) == kRealZero)
        owner.AnimationKindFirst(kStandAnimation, kStandInsteadPlayFlags, 1);
}

void AbilityAsla::StopSleepVisuals(Unit& owner) {
    // Both timers stop along with the visuals, so a delayed kEventShowSleep cannot bring them up
    // after a wake-up or during a pause.
    sleepTimer.Cancel();
    repeatTimer.Cancel();
    for (std::uint32_t i = sleepers.Count(); i-- > 0;) {
        // An entry whose effect no longer exists fails the cast and is passed over.
        if (auto* const effect = dynamic_cast<EffectObject*>(sleepers[i].Get())) EffectEnd(*effect);
    }
    sleepers.RemoveAll();
    const Vector3 at = owner.position.GetPosition();
    RemoveNamedAgentSound(SleepSound(code), &owner, at.x, at.y, 0, 0);
}

void AbilityAsla::OnPaused() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || !IsSleeping()) return;
    StopSleepVisuals(*owner);
    // Set only when a sleeper was paused, so OnResumed does nothing for a unit that was awake.
    flags |= kFlagVisualsPaused;
}

void AbilityAsla::OnResumed() {
    if ((flags & kFlagVisualsPaused) == 0) return;
    // Cleared before the sleep test, so a unit woken during the pause does not keep a stale mark.
    flags &= ~kFlagVisualsPaused;
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || !IsSleeping()) return;
    // Shown at once, without the delay of sleepTimer, even if the pause fell within that delay;
    // only the watch needs a new start, since StopSleepVisuals cancelled it.
    ShowSleepVisuals(*owner);
    repeatTimer.Start(kWatchPeriod, kEventWatch, this, true, false);
}

void AbilityAsla::HandleDamage(DamageInfo& /*info*/) {
    // The amount is not looked at, so a hit of zero disturbs a sleeper as well.
    if (IsSleeping()) OnDisturbed();
}

void AbilityAsla::DeliverEvent(platform::objects::Event& event) {
    switch (event.code) {
        case kOwnerChangeEvent: {
            const auto& change = static_cast<const OwnerChangeEvent&>(event);
            // Passing to player 13 or 14 leaves a sleeper asleep, but MayFallAsleep lets a new
            // sleep begin only under player 12.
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
            if (Unit* const owner = OwnerUnitOfAbility(); owner != nullptr && IsSleeping())
                ShowSleepVisuals(*owner);
            return;
        case kEventWatch:
            // The sleeper's attack looks again; disabled while it sleeps, it takes nothing up.
            if (Unit* const owner = OwnerUnitOfAbility())
                if (auto* const attack = dynamic_cast<AttackAbility*>(UnitAttackAbility(*owner)))
                    attack->AttackLookAgain();
            return;
        default:
            Ability::DeliverEvent(event);
    }
}

void AbilityAsla::OnRemoval() {
    if (Unit* const owner = OwnerUnitOfAbility()) {
        // Called without the test, so that a disabled ability still gives back the counts it
        // changed before it goes.
        WakeUp(false);
        ListenForOwnerChange(*owner, *this, false);
    }
    ListenForDayAndNight(Handle(), false);
    // WakeUp returns before it reaches the timers when the owner is awake or refuses orders, and
    // is not called without an owner, so they are cancelled here in any case.
    sleepTimer.Cancel();
    repeatTimer.Cancel();
    Ability::OnRemoval();
}

void WakeSleepersAround(Unit* const attacker, const Real x, const Real y, const Real radius) {
    // The harmless hit a fight nearby deals.
    constexpr std::uint32_t kNearbyFightFlags = 16;
    for (AbilityAsla* const sleep : CollectAgentsOfType<AbilityAsla>(AbilityAsla::kTypeCode, true)) {
        Unit* const unit = sleep->OwnerUnitOfAbility();
        if (unit == nullptr || unit->IsDead()) continue;
        // Without an attacker there is no side to compare, and allies are not ruled out.
        if (attacker != nullptr && IsUnitAllyOf(*unit, *attacker)) continue;
        if (!unit->position.IsWithinRangeOfPoint(radius, x, y)) continue;
        DamageInfo hit = InitDamageInfo(kRealZero, 0, attacker, kNearbyFightFlags, 0);
        ApplyDamageToUnit(*unit, hit);
        // One call hits at most one unit: the first one collected that is alive, in range and no
        // ally of the attacker.
        return;
    }
}

TESSERA_BIND_CLASS(AbilityAsla, "Asla")

}  // namespace tessera
