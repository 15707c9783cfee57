/*
 * Runs a timed change of form. SpellEffect adds the buff and animates the scale effect up, and the
 * buff's removal, reported to OnAbilityRemoved, animates it back. Both changes pass through a
 * transition that BeginTransition opens and that the timer's event, or the owner leaving play,
 * closes through EndTransition. The state lives in two bits of flags, normal form and in
 * transition, and the handlers test them so that counts raised once are lowered once.
 */
#include "sim/abilities/classes/abilities/ability_ahav_timed_transformation.h"

#include "base/real_math.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/classes/buffs/buff_bhav_transformation.h"
#include "sim/abilities/classes/growth/scale_effect.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_interface_notices.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/visuals/unit_visuals.h"

namespace tessera {
namespace {

constexpr std::int32_t kArmorSlot = 1;
constexpr std::int32_t kLifeSlot = 2;
constexpr std::int32_t kDamageSlot = 3;
constexpr std::int32_t kDurationSlot = 5;

}  // namespace

// Null once the handle no longer resolves or names an agent of another class, so callers test the
// result on each use.
ScaleEffect* AbilityAHav::Scale() const {
    return dynamic_cast<ScaleEffect*>(ResolveHandle(avatarHandle.Handle()));
}

// Without a scale effect the answer is false and growth is left as the caller set it.
bool AbilityAHav::ModelScaleGrowth(Real& growth) const {
    const ScaleEffect* const scale = Scale();
    return scale != nullptr && scale->ScaleEffectGrowth(growth);
}

void AbilityAHav::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAAsp::AbilityLoadData(unit, row);
    // An effect that still resolves is kept, so loading again does not put a second one on the
    // owner.
    if (Scale() == nullptr) {
        if (auto* const scale = dynamic_cast<ScaleEffect*>(CreateAgent(ScaleEffect::kTypeCode))) {
            scale->ScaleEffectInit(unit, kGrowth);
            SetToLiveAgent(avatarHandle, scale);
        }
    }
    ListenForUnitLeavesPlay(unit, this, true);
    flags |= kFlagNormalForm;
}

void AbilityAHav::OnRemoval() {
    if (Unit* const owner = OwnerUnitOfAbility()) ListenForUnitLeavesPlay(*owner, this, false);
    AbilityAAsp::OnRemoval();
    // The timer names this ability as its receiver, so a running second is stopped before the
    // ability goes.
    avatarTimer.Cancel();
    if (ScaleEffect* const scale = Scale()) {
        scale->ScaleEffectRelease();
        RemoveAgent(scale);
    }
    // Cleared last, because Scale() finds the effect to release through this handle.
    avatarHandle.Clear();
}

void AbilityAHav::SpellEffect() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    BeginTransition();
    avatarTimer.Start(kTransitionSeconds, kEventTransitionDone, this, false, false);
    // Cleared before the buff exists: OnAbilityRemoved ignores a buff that ends while this bit is
    // set, and the spell would then stay disabled.
    flags &= ~kFlagNormalForm;
    if (auto* const buff = dynamic_cast<BuffBHav*>(CreateAgent(BuffBHav::kTypeCode))) {
        buff->BHavAttach(*owner, LevelValue(kDurationSlot) + durationBonus.Value(), LevelValue(kArmorSlot),
                         LevelValue(kLifeSlot), RealToInt32(LevelValue(kDamageSlot)));
        AddAbilityAndNotify(*owner, *buff);
    }
    if (ScaleEffect* const scale = Scale()) scale->ScaleEffectAnimate(true);
    // No second cast while transformed.
    AbilityAddDisable(false, 1);
}

void AbilityAHav::OnAbilityRemoved(const Agent& ability) {
    AbilityAAsp::OnAbilityRemoved(ability);
    // The normal-form test lets a buff's end count once per cast, so the disable taken in
    // SpellEffect is not given back twice.
    if (ability.GetTypeCode() != BuffBHav::kTypeCode || (flags & kFlagNormalForm) != 0) return;
    if (ScaleEffect* const scale = Scale()) scale->ScaleEffectAnimate(false);
    flags |= kFlagNormalForm;
    if (Unit* const owner = OwnerUnitOfAbility()) NotifyAbilitiesCastBegan(*owner, kCastOrderId);
    AbilityRemoveDisable(false, 1);
    // When the buff ends within the first transition, this call changes nothing, since the counts
    // are already raised.
    BeginTransition();
    avatarTimer.Start(kTransitionSeconds, kEventTransitionDone, this, false, false);
}

void AbilityAHav::DeliverEvent(platform::objects::Event& event) {
    switch (event.code) {
        case kEventTransitionDone:
            if (InTransition()) EndTransition();
            return;
        case kEventUnitLeavesPlay:
            if (InTransition()) {
                // A second left running could end a later transition early.
                avatarTimer.Cancel();
                EndTransition();
            }
            return;
        default:
            AbilityAAsp::DeliverEvent(event);
    }
}

void AbilityAHav::BeginTransition() {
    Unit* const owner = OwnerUnitOfAbility();
    // A nested start would raise the hide and disable counts twice, while EndTransition lowers
    // them once.
    if (owner == nullptr || InTransition()) return;
    flags |= kFlagInTransition;
    ++hideCount;
    RefreshOwnerCommandCard();
    // The listed abilities give up one disable and then share the one added to all, so one at 0
    // ends at 0 while an unlisted one goes from 0 to 1.
    KeepListedAbilities(true);
    ChangeAbilityDisableCount(*owner, 0, false, true);
    SetUnitMainAnimation(*owner, BuffBHav::kMorphAnimation, 0, true);
}

void AbilityAHav::EndTransition() {
    Unit* const owner = OwnerUnitOfAbility();
    // Cleared ahead of the owner check, so the transition is over even when no owner is left.
    flags &= ~kFlagInTransition;
    if (owner == nullptr) return;
    ChangeAbilityDisableCount(*owner, 0, false, false);
    KeepListedAbilities(false);
    --hideCount;
    RefreshOwnerCommandCard();
    // Each change of form counts as a cast for the owner's abilities that end on one.
    NotifyAbilitiesCastBegan(*owner, kCastOrderId);
    // The card of a selected owner shows its abilities usable again.
    NotifyUnitInterface(*owner, UnitShownPart::kSelectedUnitAbility, 1);
}

void AbilityAHav::KeepListedAbilities(const bool on) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    for (const KeptAbility& kept : kKeptAbilities) {
        auto* const ability =
            dynamic_cast<Ability*>(FindAbility(*owner, kept.code, kept.subclasses, false, true, true));
        // The owner need not have all the listed abilities; a missing one is passed over.
        if (ability == nullptr) continue;
        if (on) {
            ability->AbilityRemoveDisable(false, 1);
        } else {
            ability->AbilityAddDisable(false, 1);
        }
    }
}

TESSERA_BIND_CLASS(AbilityAHav, "AHav")

}  // namespace tessera
