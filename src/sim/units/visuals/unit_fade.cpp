/*
 * Moves a unit between visible and faded by running its fadeValue at a constant rate and raising
 * game events for the view side. The first begin and the last end go through StartChange, or
 * straight to FinishUnitFade when the duration is zero; FinishUnitFade reads fadeCount to decide
 * which state to settle in. The two listener refs on the unit belong to the running change, so
 * they are dropped before another starts and when one completes.
 */
#include "sim/units/visuals/unit_fade.h"

#include "base/real_math.h"
#include "game/game.h"
#include "game/player_relations.h"
#include "game/simulation_events_raise.h"
#include "game/simulation_events_unit_display.h"
#include "object/agent_event.h"
#include "object/handle_ref.h"
#include "object/watcher_ref.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/visuals/unit_view_port.h"

namespace tessera {

namespace {

constexpr Real kFadeEpsilon = 0.001f;
constexpr Real kFadeOverrun = 1.0f;
constexpr Real kFadeOne = 1.0f;


UnitView& View() {
    return UnitViewPort::Get();
}

void BindModelAlpha(const Unit& unit, const bool on) {
    AppendGameEvent(UnitFadeAlphaBound{unit.Handle(), on});
}

void SetEmitters(const Unit& unit, const bool on) {
    AppendGameEvent(UnitEmittersSwitched{unit.Handle(), on});
}

void DropChange(Unit& unit) {
    ReleaseAndDrop(unit.fadeRampRef);
    ReleaseAndDrop(unit.fadeEndRef);
}

// The value is made on the first fade, bounded to [0, 1].
bool EnsureFadeValue(Unit& unit) {
    // A value that already exists is kept as it stands, so a reversed fade continues from there.
    if (unit.fadeValue.ResolveValue() != nullptr) return true;
    return unit.fadeValue.Create(&unit, kRealZero, kRealZero, kRealZero, kFadeOne);
}

// Runs fadeValue toward its end at 1/duration per second (negative: fading in); the end
// listener sends kEventUnitFadeEnd when it gets there.
void StartChange(Unit& unit, const Real duration, const bool rising) {
    BindModelAlpha(unit, true);
    DropChange(unit);
    if (!EnsureFadeValue(unit)) return;
    // A fade-in that begins at 0 is lifted to 0.001, so it starts strictly above the end it has to
    // fall to.
    if (RealAbs(unit.fadeValue.GetValue()) < kFadeEpsilon) unit.fadeValue.SetValue(kFadeEpsilon);
    // The rate is set by the full range, not by the distance left: a 2 s fade-out runs at 0.5, and
    // a 2 s fade-in that starts at value 0.5 is over after 1 s.
    const Real rate = (rising ? kFadeOne : -kFadeOne) / duration;
    unit.fadeValue.SetRate(rate);
    unit.fadeValue.CreateThresholdListenerRef(unit.fadeRampRef, rate, duration + kFadeOverrun);
    unit.fadeValue.CreateListenerRef(unit.fadeEndRef, rising ? kFadeOne : kRealZero,
                                     rising ? kFadeOne : -kFadeOne,
                                     static_cast<std::int32_t>(kEventUnitFadeEnd), &unit, 0);
}

void SetFadeValue(Unit& unit, const Real value) {
    if (!EnsureFadeValue(unit)) return;
    // Stopping the value first keeps it from drifting off the exact end state.
    unit.fadeValue.SetRate(kRealZero);
    unit.fadeValue.SetValue(value);
}

}  // namespace


void BeginUnitTimedState(Unit& unit, const Real duration) {
    // The count goes up before the duration is looked at, so with a zero duration FinishUnitFade
    // finds 1 and settles on faded.
    if (++unit.fadeCount > 1) {
        FireUnitFadeChange(unit);
        return;
    }
    if (duration == kRealZero) {
        FinishUnitFade(unit);
        return;
    }
    StartChange(unit, duration, true);
}

void EndUnitTimedState(Unit& unit, const Real duration) {
    // Without this an unmatched end would take the count below zero and upset later nesting.
    if (unit.fadeCount == 0) return;
    if (--unit.fadeCount > 0) return;
    // The unit stops counting as faded when the fade-in begins, not when it completes.
    unit.unitFlags &= ~Unit::kFlagFaded;
    const Real value = unit.fadeValue.GetValue();
    if (value > kRealZero || RealAbs(value) < kFadeEpsilon) FireUnitAlert(unit);
    if (duration == kRealZero) {
        FinishUnitFade(unit);
        return;
    }
    SetEmitters(unit, true);
    StartChange(unit, duration, false);
}

void FinishUnitFade(Unit& unit) {
    BindModelAlpha(unit, false);
    DropChange(unit);
    if (unit.fadeCount > 0) {
        // The flag is set before the notices go out, so a handler that tests it finds the unit
        // faded; the value is set to 1 after them.
        unit.unitFlags |= Unit::kFlagFaded;
        NotifyWidgetGone(unit);
        FireUnitFadeChange(unit);
        SetFadeValue(unit, kFadeOne);
        SetEmitters(unit, false);
        if (!View().FadedUnitVisibleToLocalPlayer(unit))
            AppendGameEvent(FadedUnitLeftLocalView{unit.Handle()});
    } else {
        SetFadeValue(unit, kRealZero);
    }
    UpdateUnitFadeAlpha(unit);
}

std::int32_t UnitFadeAlpha(const Unit& unit) {
    const Real alpha =
        static_cast<Real>(kFadeAlphaBase) - unit.fadeValue.GetValue() * static_cast<Real>(kFadeAlphaSpan);
    return RealToInt32(alpha);
}

void UpdateUnitFadeAlpha(Unit& unit) {
    AppendGameEvent(UnitFadeAlphaPushed{unit.Handle(), UnitFadeAlpha(unit)});
    AppendGameEvent(UnitFadedLookRefreshDue{unit.Handle()});
}

void RefreshUnitFadeForPlayer(Unit& unit, const std::int32_t player) {
    if ((unit.unitFlags & Unit::kFlagFaded) != 0) {
        const Game* const game = GetGame();
        if (game != nullptr && PlayerShareSetHas(*game, unit.ownerIndex, player)) {
            FireUnitAlert(unit);
        } else {
            NotifyWidgetGone(unit);
        }
        UpdateUnitFadeAlpha(unit);
    }
    if ((unit.unitFlags & kUnitFlagSecondRecord) != 0)
        AppendGameEvent(UnitFadedLookRefreshDue{unit.Handle()});
}

void ListenForUnitFadeChange(Unit& unit, Agent* listener, const bool on) {
    ListenForUnitNotification(unit, kEventUnitFadeChange, listener, on);
}

void FireUnitFadeChange(Unit& unit) {
    SendUnitNotification(unit, kEventUnitFadeChange);
}

}  // namespace tessera
