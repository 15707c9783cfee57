// The dispatch services: the order queue, the task stack, the ability list's counters and the
// routines are the units code's own (death and decay are unit_death.h's); the computer players'
// orders go to their port.
#include "game/computer_players.h"
#include "object/agent_event.h"
#include "object/classes/service_slot.h"
#include "sim/units/ability_list.h"
#include "sim/units/order.h"
#include "sim/units/order_queue.h"
#include "sim/units/target_classification.h"
#include "sim/units/task_stack.h"
#include "sim/units/unit.h"
#include "sim/units/unit_death.h"
#include "sim/units/unit_dispatch_services.h"
#include "sim/units/unit_fade.h"
#include "sim/units/unit_flying_height.h"
#include "sim/units/unit_sight.h"
#include "sim/units/unit_visuals.h"

namespace tessera {

// Getter and setter share the one slot kept for this service type, so a replacement takes effect
// at the next call of the getter.
UnitDispatchServices& GetUnitDispatchServices() {
    return ServiceSlot<UnitDispatchServices>::Get();
}

void SetUnitDispatchServices(UnitDispatchServices* services) {
    ServiceSlot<UnitDispatchServices>::Set(services);
}

void UnitDispatchServices::QueueUnitOrder(Unit& unit, Order& order, bool replace, bool runTasks) {
    // The qualifier is needed in these forwarders: the member hides the free function of the same
    // name. In PopUnitTask, for example, an unqualified call would pick the member again and
    // recurse without end.
    tessera::QueueUnitOrder(unit, &order, replace, runTasks);
}

bool UnitDispatchServices::HasQueuedOrder(const Unit& unit, bool flag) {
    // The free function answers with a number; anything but 0 counts as a waiting order.
    return tessera::HasQueuedOrder(unit, flag) != 0;
}

void UnitDispatchServices::PopUnitTask(Unit& unit) {
    tessera::PopUnitTask(unit);
}

void UnitDispatchServices::RunUnitTasks(Unit& unit) {
    tessera::RunUnitTasks(unit);
}

void UnitDispatchServices::StartUnitTaskTimer(Unit& unit, const Real delay) {
    tessera::StartUnitTaskTimer(unit, delay);
}

void UnitDispatchServices::StopUnitTaskTimer(Unit& unit) {
    tessera::StopUnitTaskTimer(unit);
}

void UnitDispatchServices::ChangeAbilityPauseCount(Unit& unit, const bool raise) {
    tessera::ChangeAbilityPauseCount(unit, raise);
}

void UnitDispatchServices::ChangeAbilityDisableCount(Unit& unit, const int kind, const bool testedOnly,
                                                     const bool raise) {
    tessera::ChangeAbilityDisableCount(unit, kind, testedOnly, raise);
}

// Picks out the routines owned by other parts, each branch returning at once, and leaves the rest
// to the death code. A new UnitRoutine value therefore ends up in RunDeathRoutine unless it gets a
// branch here.
void UnitDispatchServices::RunUnitRoutine(Unit& unit, UnitRoutine routine, platform::objects::Event& event) {
    if (routine == UnitRoutine::kComputerPlayerOrder || routine == UnitRoutine::kComputerPlayerOrderB) {
        const auto* const agentEvent = dynamic_cast<const AgentEvent*>(&event);
        // Both computer player routines share this call, and the event's code is what tells them
        // apart. An event that is not an AgentEvent fails the cast and is passed on with a null
        // subject.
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
        const Real day = GetUnitDaySight(unit);
        const Real night = GetUnitNightSight(unit);
        // The two ramps are equal and opposite. With a day sight of 1400 and a night sight of 800,
        // the day ramp is +600 and the night ramp -600, so one undoes the other.
        StartUnitSightRamp(unit, routine == UnitRoutine::kDaySightRamp ? day - night : night - day);
        return;
    }
    // Only the unit and the routine go on from here; the death code does not see the event.
    RunDeathRoutine(unit, routine);
}

}  // namespace tessera
