/*
 * Switches the owner between hidden and shown from three inputs: its idle and busy events, day and
 * night, and a single timer shared by the pending show and the pending hide. Hide makes all the
 * checks, so callers may ask at any time. Show starts the next idle delay, which keeps the cycle
 * going.
 */
#include "sim/abilities/classes/abilities/ability_ashm_night_hiding.h"

#include "game/game.h"
#include "object/classes/class_binding.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/visuals/unit_fade.h"

namespace tessera {
namespace {

bool IsDay() {
    return GameDaySetWord() != 0;
}

bool HasOrder(const Unit& unit) {
    return ResolveOrder(unit.currentOrder) != nullptr;
}

}  // namespace

void AbilityAshm::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAAbt::AbilityLoadData(unit, row);
    idleDelay.SetValue(LevelValue(kIdleDelaySlot));
    nightFadeTime.SetValue(LevelValue(kNightFadeSlot));
    fadeTime.SetValue(LevelValue(kFadeSlot));
}

void AbilityAshm::Activate() {
    AbilityAAbt::Activate();
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    owner->AddListener(kEventOwnerIdle, kTypeCode, this);
    owner->AddListener(kEventOwnerBusy, kTypeCode, this);
    ListenForDayAndNight(Handle(), true);
    if (IsDay()) {
        flags |= kFlagBlocked;
        AbilityAddBlock();
    } else {
        flags &= ~kFlagBlocked;
    }
    // A running timer will bring its own show or hide, so the direct attempt is left out then.
    if (!shadowTimer.IsScheduled()) Hide(false);
}

void AbilityAshm::Deactivate() {
    if (Unit* const owner = OwnerUnitOfAbility()) {
        owner->RemoveListener(kEventOwnerIdle, this);
        owner->RemoveListener(kEventOwnerBusy, this);
    }
    ListenForDayAndNight(Handle(), false);
    if ((flags & kFlagBlocked) != 0) {
        flags &= ~kFlagBlocked;
        AbilityRemoveBlock();
    }
    // Show starts shadowTimer even for a unit that is not hidden, so the cancel has to come after
    // it; otherwise a hide would still fire on the deactivated ability.
    Show(false);
    shadowTimer.Cancel();
    AbilityAAbt::Deactivate();
}

void AbilityAshm::Hide(const bool byNight) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || (flags & (kFlagBlocked | kFlagHidden)) != 0 || disableCount > 0) return;
    if (!AbilityCostCheck(nullptr) || HasOrder(*owner)) return;
    // Set only after every refusal, so the flag stands for a timed state that was begun and that
    // Show has to end once.
    flags |= kFlagHidden;
    GetAbilityServices().PlayAbilityEffectSound(*this, *owner);
    BeginUnitTimedState(*owner, byNight ? nightFadeTime.Value() : fadeTime.Value());
}

void AbilityAshm::Show(const bool fade) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    if (IsHidden()) {
        flags &= ~kFlagHidden;
        EndUnitTimedState(*owner, fade ? fadeTime.Value() : kRealZero);
    }
    // The delay counts from this call, not from the moment the owner turns idle. With a delay of
    // 1.5, an order that ends after 1 leaves 0.5 to wait; one that ends after 3 finds the timer
    // spent, and the idle event hides the owner after kReactDelay.
    shadowTimer.Start(idleDelay.Value(), kEventHide, this, false, false);
}

void AbilityAshm::DeliverEvent(platform::objects::Event& event) {
    switch (event.code) {
        case kEventOwnerBusy:
            shadowTimer.Start(kReactDelay, kEventShow, this, false, false);
            return;
        case kEventOwnerIdle:
            // A pending show or idle delay is kept, so a short stop between two orders does not
            // cut it short.
            if (!shadowTimer.IsScheduled()) shadowTimer.Start(kReactDelay, kEventHide, this, false, false);
            return;
        case kEventShow:
            Show(true);
            return;
        case kEventHide:
            Hide(false);
            return;
        case kEventDayBegins:
            // The flag pairs each added block with one removal, even if the same event arrives
            // twice.
            if ((flags & kFlagBlocked) == 0) {
                flags |= kFlagBlocked;
                AbilityAddBlock();
            }
            // This starts the idle delay by day too; the hide it brings is refused while
            // kFlagBlocked is set.
            Show(true);
            return;
        case kEventNightBegins:
            if ((flags & kFlagBlocked) != 0) {
                flags &= ~kFlagBlocked;
                AbilityRemoveBlock();
            }
            // With a timer pending, the owner hides when that fires, over fadeTime and not
            // nightFadeTime.
            if (!shadowTimer.IsScheduled()) Hide(true);
            return;
        default:
            AbilityAAbt::DeliverEvent(event);
    }
}

TESSERA_BIND_CLASS(AbilityAshm, "Ashm")

}  // namespace tessera
