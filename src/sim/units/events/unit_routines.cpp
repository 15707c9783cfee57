/*
 * Translates event codes into unit routines and runs them. A dispatcher first asks FindUnitRoutine
 * whether a code is delegated, then hands the routine it got to RunUnitRoutine with the unit and
 * the event. Routines with a branch of their own are served there, and the rest go on to the death
 * and decay code.
 */
#include "sim/units/events/unit_routines.h"

#include "game/computer_players.h"
#include "object/agent_event.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_event_dispatch.h"
#include "sim/units/placement/unit_flying_height.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/sight/unit_sight.h"
#include "sim/units/visuals/unit_fade.h"
#include "sim/units/visuals/unit_visuals.h"

namespace tessera {
namespace {

namespace code = unit_code;

struct DelegatedCode {
    std::uint32_t code;
    UnitRoutine routine;
};
// The two sight ramp routines have no row, so FindUnitRoutine never yields them and a caller has
// to name them itself. The search takes the first matching row, so a code should appear once.
constexpr DelegatedCode kDelegated[] = {
    {code::kComputerOrder, UnitRoutine::kComputerPlayerOrder},
    {code::kComputerOrderB, UnitRoutine::kComputerPlayerOrderB},
    {0xD0153, UnitRoutine::kAwardKill},
    {0xD0154, UnitRoutine::kEndDying},
    {0xD0155, UnitRoutine::kWaitCorpse},
    {0xD0156, UnitRoutine::kWaitNone},
    {0xD0157, UnitRoutine::kPlayDeathEffect},
    {0xD0158, UnitRoutine::kDecayStage1},
    {0xD0159, UnitRoutine::kDecayStage2},
    {0xD015A, UnitRoutine::kRemoveCorpse},
    {0xD015B, UnitRoutine::kStartDissolve},
    {0xD015C, UnitRoutine::kReportHeroB},
    {0xD015D, UnitRoutine::kReportHeroA},
    {0xD015E, UnitRoutine::kCancelConstruction},
    {0xD0164, UnitRoutine::kTakeUnitOutOfPlay},
    {0xD019F, UnitRoutine::kKillUnit},
    {0xD01A1, UnitRoutine::kRefreshClassBits},
    {0xD01A4, UnitRoutine::kAttachedUnitEvent},
    {0xD01D4, UnitRoutine::kFinishUnitFade},
};

}  // namespace

// On false the routine argument is left untouched, so its value means something only after true.
bool FindUnitRoutine(const std::uint32_t eventCode, UnitRoutine& routine) {
    for (const DelegatedCode& delegated : kDelegated) {
        if (delegated.code != eventCode) continue;
        routine = delegated.routine;
        return true;
    }
    return false;
}

void RunUnitRoutine(Unit& unit, const UnitRoutine routine, platform::objects::Event& event) {
    if (routine == UnitRoutine::kComputerPlayerOrder || routine == UnitRoutine::kComputerPlayerOrderB) {
        // The pointer form of dynamic_cast gives null for an event of another class, and the
        // handler then gets a null subject. Both order routines share this call, and event.code is
        // what tells them apart.
        const auto* const agentEvent = dynamic_cast<const AgentEvent*>(&event);
        GetComputerPlayers().HandleUnitOrder(unit, event.code,
                                             agentEvent != nullptr ? agentEvent->subject : nullptr);
        return;
    }
    if (routine == UnitRoutine::kRefreshClassBits) {
        RefreshHeldDownClassBits(unit);
        return;
    }
    if (routine == UnitRoutine::kAttachedUnitEvent) {
        const auto* const agentEvent = dynamic_cast<const AgentEvent*>(&event);
        OnAttachedUnitEvent(unit, agentEvent != nullptr ? agentEvent->subject : nullptr);
        return;
    }
    if (routine == UnitRoutine::kFinishUnitFade) {
        FinishUnitFade(unit);
        return;
    }
    if (routine == UnitRoutine::kDaySightRamp || routine == UnitRoutine::kNightSightRamp) {
        // The two ramps are equal and opposite: with a day sight of 1800 and a night sight of 800,
        // the day ramp is +1000 and the night ramp -1000.
        const Real day = GetUnitDaySight(unit);
        const Real night = GetUnitNightSight(unit);
        StartUnitSightRamp(unit, routine == UnitRoutine::kDaySightRamp ? day - night : night - day);
        return;
    }
    // Whatever has no branch above ends here, so a new routine that is not about death needs its
    // own branch and return first.
    RunDeathRoutine(unit, routine);
}

}  // namespace tessera
