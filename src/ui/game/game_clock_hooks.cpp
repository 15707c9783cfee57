#include "ui/game/game_clock_hooks.h"

#include "game/game.h"
#include "game/simulation_events.h"
#include "net/net_session.h"
#include "sim/units/core/simulation_step.h"
#include "ui/game/dialogs/script_dialog_view.h"
#include "ui/game/game_ui.h"

namespace tessera {
namespace {

using platform::objects::Event;

Real ClockTime(const Event* event) {
    return static_cast<const ClockEvent*>(event)->value;
}

int OnSimulationStep(std::int32_t, Event* event) {
    StepSimulation(ClockTime(event));
    // What the step told the view side goes out after it.
    if (Game* const game = GetGame()) game->Events().DrainAll();
    if (GameUI* const root = GetGameUI()) root->dialogs().ShowLocalResult();
    ShowLocalScriptDialog();
    return 1;
}

// The world view takes its frame and hover times from the interface's frame pass, on the real
// clock the player sees, so the game time is not added twice.
int OnGameTimeAdvanced(std::int32_t, Event*) {
    return 1;
}

// The interface holds the real-time clock while a pause it was commanded stands; without an
// in-game interface nothing holds it.
bool RealTimeHeld() {
    const GameUI* const root = GetGameUI();
    return root != nullptr && root->pausedByCommand();
}

int OnRealTimeElapsed(std::int32_t, Event* event) {
    if (!RealTimeHeld()) StepRealTime(ClockTime(event));
    return 1;
}

struct ClockHook {
    std::uint32_t code;
    platform::objects::EventHandlerFn callback;
};

constexpr ClockHook kClockHooks[] = {
    {session_event::kSimulationStep, &OnSimulationStep},
    {session_event::kGameTimeAdvanced, &OnGameTimeAdvanced},
    {session_event::kRealTimeElapsed, &OnRealTimeElapsed},
};

}  // namespace

void RegisterGameClockCallbacks(const bool on) {
    for (const ClockHook& hook : kClockHooks) {
        NetUnregisterCallback(hook.code, hook.callback, kGameRecord);
        if (on) NetRegisterCallback(hook.code, hook.callback, 0, kGameRecord);
    }
}

}  // namespace tessera
