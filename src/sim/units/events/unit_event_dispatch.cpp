/*
 * Routes a unit's events to the code that acts on them and keeps the counted holds that suspend a
 * unit. The first hold queues a hold order, whose event pushes a run of tasks; one of them
 * suspends the unit, and the last release lets the tasks below it run. Pausing is one such hold
 * that also stops abilities. These paths share holdCounter, orderLock and the suspended and paused
 * flags, so each hold needs exactly one release. Life regeneration is switched here too, for some
 * unit types by day and night.
 */
#include "sim/units/events/unit_event_dispatch.h"

#include "object/agent_event.h"
#include "object/handle_table.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_pool.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/events/unit_routines.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/task.h"
#include "sim/units/orders/task_creation.h"
#include "sim/units/orders/task_stack.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {
namespace {

namespace code = unit_code;
using platform::objects::Event;

constexpr std::uint32_t kUnitFlagTaskMayFinish = Unit::kFlagTopTaskMayFinish;
constexpr std::uint32_t kUnitFlagComputer = Unit::kFlagComputerControlled;
// These two are bits of the agent's Flags() word, not of unitFlags, so HasFlag cannot test them.
constexpr std::uint32_t kAgentFlagRegeneration = 0x40;
constexpr std::uint32_t kAgentFlagRegenerationBlocked = 0x80;
// The hit of a provocation: the unit's abilities see the attacker, no life changes.
constexpr std::uint32_t kProvocationOnly = 0x10;
// The waiting suspend task finishes this long after the last release.
constexpr Real kReleaseDelay = 0.01f;
// Animation kinds of the hold tasks.
constexpr std::uint32_t kStandAnimation = 0;
constexpr std::uint32_t kHoldAnimation = 8;
// Life regeneration kinds that follow the day (3) and the night (4).
constexpr std::int32_t kRegenerationByDay = 3;
constexpr std::int32_t kRegenerationByNight = 4;

// How many holds keep the unit.
std::int32_t HoldCount(const Unit& unit) {
    return unit.holdCounter;
}
void ChangeHoldCount(Unit& unit, const std::int32_t by) {
    unit.holdCounter += by;
}

bool HasFlag(const Unit& unit, const std::uint32_t flag) {
    return (unit.unitFlags & flag) != 0;
}

// The subject of a task or order event.
Agent* SubjectOf(const Event& event) {
    // An event without a subject gives null, which the callers' own casts pass on, so they need
    // only one test.
    const auto* const agentEvent = dynamic_cast<const AgentEvent*>(&event);
    return agentEvent != nullptr ? agentEvent->subject : nullptr;
}

void PauseAbilities(Unit& unit) {
    ChangeAbilityPauseCount(unit, true);
    ChangeAbilityDisableCount(unit, 1, false, true);
}

// Undoes PauseAbilities in reverse order. Both change counts, so each pause needs one resume.
void ResumeAbilities(Unit& unit) {
    ChangeAbilityDisableCount(unit, 1, false, false);
    ChangeAbilityPauseCount(unit, false);
}

void EnterSuspend(Unit& unit) {
    // The hold may have ended before this task came up; suspending then would wait for a release
    // that has already happened.
    if (HoldCount(unit) <= 0) return;
    unit.unitFlags |= kUnitFlagSuspended;
    ++unit.orderLock;
    unit.unitFlags &= ~kUnitFlagTaskMayFinish;
    // PauseUnit leaves the abilities running when the unit is not suspended yet, so they are
    // stopped here.
    if (HasFlag(unit, kUnitFlagPaused)) PauseAbilities(unit);
}

void LeaveSuspend(Unit& unit) {
    // EndSuspension clears the flag and then runs the tasks, which can reach this one; without the
    // test orderLock would drop twice for one suspension.
    if (!HasFlag(unit, kUnitFlagSuspended)) return;
    unit.unitFlags &= ~kUnitFlagSuspended;
    --unit.orderLock;
}

// The unit's handling of the hold order: while held, it suspends itself between its standing
// tasks and is provoked by the order's target unit when the hold ends.
void PushHoldTasks(Unit& unit, const Event& event) {
    if (HoldCount(unit) <= 0) return;
    const auto* const order = dynamic_cast<const TargetOrder*>(SubjectOf(event));
    Unit* const target =
        order != nullptr ? dynamic_cast<Unit*>(ResolveHandle(order->target.Handle())) : nullptr;
    // Pushed first, so it lies under the other hold tasks and runs after them.
    if (target != nullptr) CreateUnitTargetTask(unit, code::kProvoke, target, Real{0});
    CreateUnitAnimTask(unit, kStandAnimation);
    // The last task pushed runs first, so this list reads backwards: the standing tasks, busy
    // cleared, suspend, and after the release leave suspend and busy marked again. Leave must
    // therefore be pushed before enter.
    for (const std::uint32_t task :
         {code::kMarkBusy, code::kStandingTaskB, code::kLeaveSuspend, code::kEnterSuspend, code::kClearBusy,
          code::kStandingTaskC, code::kStandingTask}) {
        CreateUnitTask(unit, task);
    }
    CreateUnitAnimTask(unit, kHoldAnimation);
}

void ProvokeByEvent(Unit& unit, const Event& event) {
    // A queued order keeps a unit from being provoked unless the computer controls it.
    if (!HasFlag(unit, kUnitFlagComputer) && HasQueuedOrder(unit, false) != 0) return;
    const auto* const task = dynamic_cast<const TargetTask*>(SubjectOf(event));
    Unit* const source =
        task != nullptr ? dynamic_cast<Unit*>(ResolveHandle(task->target.Handle())) : nullptr;
    if (source == nullptr || HasFlag(*source, Unit::kFlagRefusesOrders)) return;
    DamageInfo provocation = InitDamageInfo(Real{0}, 0, source, kProvocationOnly, 0);
    GetUnitServices().DamageUnit(unit, provocation);
}

void SetAgentFlag(Unit& unit, const std::uint32_t flag, const bool on) {
    unit.SetFlags(on ? unit.Flags() | flag : unit.Flags() & ~flag);
}

// Day and night: the sight ramps, and the regeneration of the kinds that follow the day.
void DayChanges(Unit& unit, Event& event, const bool day) {
    RunUnitRoutine(unit, day ? UnitRoutine::kDaySightRamp : UnitRoutine::kNightSightRamp, event);
    const std::int32_t kind = GetUnitTypeLifeRegenKind(unit.typeRecord);
    // Kind 3 starts with the day and stops with the night, kind 4 the other way round; other kinds
    // are left as they are.
    if (kind == kRegenerationByDay) day ? StartLifeRegeneration(unit) : StopLifeRegeneration(unit);
    if (kind == kRegenerationByNight) day ? StopLifeRegeneration(unit) : StartLifeRegeneration(unit);
}

constexpr std::uint32_t kDayBegins = 0xD01D5;
constexpr std::uint32_t kNightBegins = 0xD01D6;
constexpr std::uint32_t kHandledNothing = 0xD01E2;

}  // namespace

// Answers 1 for an event dealt with here, and 0 for an unknown one or one that others should still
// hear.
int DispatchUnitEvent(Unit& unit, Event& event) {
    switch (event.code) {
        case code::kStandardTasks:
            PushUnitDefaultTasks(unit);
            return 1;
        case code::kHoldOrder:
            PushHoldTasks(unit, event);
            return 1;
        case code::kEnterSuspend:
            EnterSuspend(unit);
            return 1;
        case code::kLeaveSuspend:
            LeaveSuspend(unit);
            return 1;
        case code::kProvoke:
            ProvokeByEvent(unit, event);
            return 1;
        // The busy tasks are also the attack ability's acquisition switches: its listeners hear them.
        case code::kMarkBusy:
            SetAgentFlag(unit, kAgentFlagBusy, true);
            return 0;
        case code::kClearBusy:
            SetAgentFlag(unit, kAgentFlagBusy, false);
            return 0;
        case code::kAnimationTask:
            if (const auto* const task = dynamic_cast<const AnimTask*>(SubjectOf(event)))
                unit.animationKind = task->param;
            return 1;
        case code::kTaskTimer:
            // The waiting task has to leave the stack first, or RunUnitTasks would find it on top
            // again.
            PopUnitTask(unit);
            RunUnitTasks(unit);
            return 1;
        case code::kHelpTimer:
            unit.unitFlags &= ~kUnitFlagHelpCalled;
            return 1;
        case kDayBegins:
        case kNightBegins:
            DayChanges(unit, event, event.code == kDayBegins);
            return 1;
        case kHandledNothing:
            return 1;
        default:
            break;
    }
    UnitRoutine routine{};
    // The routine is used only after a successful lookup; until then it holds just a zero value.
    if (!FindUnitRoutine(event.code, routine)) return 0;
    RunUnitRoutine(unit, routine, event);
    return 1;
}

void Unit::DeliverEvent(Event& event) {
    DispatchUnitEvent(*this, event);
}

int HandleOrderWithoutAbility(Unit& unit, Order& order) {
    const std::uint32_t id = order.orderId;
    // These order ids double as event codes, so the order is delivered as the subject of an event
    // with its own id. The answer is 0 whether or not an event was sent.
    if ((id >= code::kStandardTasks && id <= code::kComputerOrder) || id == code::kComputerOrderB) {
        AgentEvent event(id, &order);
        unit.DeliverEvent(event);
    }
    return 0;
}

void PushUnitDefaultTasks(Unit& unit) {
    // Pushed in reverse of the running order: the stand animation comes first and the busy mark
    // last.
    for (const std::uint32_t task :
         {code::kMarkBusy, code::kStandingTaskB, code::kStandingTaskD, code::kStandingTask})
        CreateUnitTask(unit, task);
    CreateUnitAnimTask(unit, kStandAnimation);
}

void PauseUnit(Unit& unit) {
    // A second pause adds no hold, so one UnpauseUnit undoes any number of PauseUnit calls.
    if (HasFlag(unit, kUnitFlagPaused)) return;
    unit.unitFlags |= kUnitFlagPaused;
    // A unit already suspended does not go through EnterSuspend for this hold, so its abilities
    // are stopped here.
    if (HasFlag(unit, kUnitFlagSuspended)) PauseAbilities(unit);
    HoldUnit(unit, nullptr);
}

void UnpauseUnit(Unit& unit) {
    if (!HasFlag(unit, kUnitFlagPaused)) return;
    // If the unit never reached suspension its abilities were not stopped, and resuming them would
    // unbalance their counts.
    if (HasFlag(unit, kUnitFlagSuspended)) ResumeAbilities(unit);
    ReleaseHold(unit);
    unit.unitFlags &= ~kUnitFlagPaused;
}

namespace {

// Counts one more hold; true when it is the first of a unit that is not suspended, which then
// needs the hold order (a suspended one only keeps waiting: its task timer stops).
bool CountHoldNeedingOrder(Unit& unit) {
    // Read before the count changes: going from 0 to 1 may need an order, going from 1 to 2 does
    // not.
    const bool first = HoldCount(unit) == 0;
    ChangeHoldCount(unit, 1);
    if (!first) return false;
    if (HasFlag(unit, kUnitFlagSuspended)) {
        StopUnitTaskTimer(unit);
        return false;
    }
    return true;
}

void QueueHoldOrder(Unit& unit, const OrderTargetArgs& aim, const bool inFront) {
    if (TargetOrder* const order = CreateTargetOrder(code::kHoldOrder, unit.ownerIndex, aim))
        QueueUnitOrder(unit, order, inFront, true);
}

}  // namespace

void HoldUnit(Unit& unit, Agent* target) {
    if (!CountHoldNeedingOrder(unit)) return;
    OrderTargetArgs aim;
    aim.target = target;
    QueueHoldOrder(unit, aim, false);
}

void ReleaseHold(Unit& unit) {
    // From 2 to 1 nothing more happens; reaching 0 starts the short delay. A unit not yet
    // suspended needs no timer, because PushHoldTasks and EnterSuspend both give up on a count of
    // 0.
    ChangeHoldCount(unit, -1);
    if (HoldCount(unit) == 0 && HasFlag(unit, kUnitFlagSuspended))
        StartUnitTaskTimer(unit, kReleaseDelay);
}

void CompelUnit(Unit& unit, Unit& source) {
    // A unit that is already held gets neither a new order nor the halt below.
    if (!CountHoldNeedingOrder(unit)) return;
    OrderTargetArgs aim;
    aim.target = &source;
    const Vector3 at = source.position.GetPosition();
    aim.x = at.x;
    aim.y = at.y;
    // Goes in front of the queued orders, whereas the order from HoldUnit does not.
    QueueHoldOrder(unit, aim, true);
    // A walk the blow itself started (the unit answering its attacker) stops with the tasks.
    unit.position.Halt();
}

void ReleaseCompel(Unit& unit) {
    ChangeHoldCount(unit, -1);
    // Ends the suspension with a stop order where ReleaseHold uses the timer. Both share one
    // count, so whichever release comes last decides how it ends.
    if (HoldCount(unit) == 0 && HasFlag(unit, kUnitFlagSuspended)) IssueStopOrder(unit, true);
}

void EndSuspension(Unit& unit) {
    // At 0 the release delay may still be running, and its event would pop a further task after
    // the one popped below.
    if (HoldCount(unit) == 0) StopUnitTaskTimer(unit);
    if (HasFlag(unit, kUnitFlagPaused)) {
        ResumeAbilities(unit);
        // Takes off the pause's hold directly, since ReleaseHold could start the timer for a
        // suspension that ends here. Other holds stay counted: 2 becomes 1.
        ChangeHoldCount(unit, -1);
        unit.unitFlags &= ~kUnitFlagPaused;
    }
    unit.unitFlags &= ~kUnitFlagSuspended;
    // Lowered without a test, so the unit must be suspended when this is called.
    --unit.orderLock;
    PopUnitTask(unit);
    RunUnitTasks(unit);
}

void StartLifeRegeneration(Unit& unit) {
    SetAgentFlag(unit, kAgentFlagRegeneration, true);
    UpdateLifeRegeneration(unit);
}

void StopLifeRegeneration(Unit& unit) {
    SetAgentFlag(unit, kAgentFlagRegeneration, false);
    UpdateLifeRegeneration(unit);
}

void UpdateLifeRegeneration(Unit& unit) {
    const bool runs = !HasFlag(unit, Unit::kFlagRefusesOrders) &&
                      (unit.Flags() & kAgentFlagRegeneration) != 0 &&
                      (unit.Flags() & kAgentFlagRegenerationBlocked) == 0;
    // The whole rate is set anew, so repeated calls do not add up. With a regeneration rate of 0.5
    // and shares of 0.25 the unit gets 0.75 while regeneration runs and 0.25 while it does not.
    unit.SetLifeRate((runs ? unit.lifeRegenRate.Value() : Real{0}) + UnitLifeRateShares(unit));
}

}  // namespace tessera
