#pragma once
// What the unit's event dispatch (unit_event_dispatch.h) asks of the parts of the units code
// around it: the order queue (order_queue.h), the task stack and its timer (task_stack.h), the
// ability counters (ability_list.h), and the routines of death and decay, class bits,
// attachment, fade and sight; the computer players' orders go to their port
// (game/computer_players.h). A test may register its own (SetUnitDispatchServices).

#include <cstdint>

#include "base/real.h"

namespace tessera {

namespace platform::objects {
class Event;
}
class Order;
class Unit;

// The unit routines of the dispatch table that other parts own, by what they do.
enum class UnitRoutine {
    kComputerPlayerOrder,   // 0xD0006: the computer player's handler for the unit
    kComputerPlayerOrderB,  // 0xD000E: its second handler
    kAwardKill,
    kEndDying,
    kWaitCorpse,
    kWaitNone,
    kPlayDeathEffect,
    kDecayStage1,
    kDecayStage2,
    kRemoveCorpse,
    kStartDissolve,
    kReportHeroB,
    kReportHeroA,
    kCancelConstruction,
    kTakeUnitOutOfPlay,
    kKillUnit,           // the life listener fired
    kRefreshClassBits,   // 0xD01A1: the flying-height lock's class bits
    kAttachedUnitEvent,  // 0xD01A4: the attachment to another unit checked again
    kFinishUnitFade,
    kDaySightRamp,    // the sight value ramps by the day sight less the night sight
    kNightSightRamp,  // and back
};

class UnitDispatchServices {
  public:
    virtual ~UnitDispatchServices() = default;

    // --- Order queue ---
    virtual void QueueUnitOrder(Unit& unit, Order& order, bool replace, bool runTasks);
    // Whether an order waits behind the current one (flag: a waiting hold order counts only with
    // an order behind it).
    virtual bool HasQueuedOrder(const Unit& unit, bool flag);

    // --- Task stack ---
    virtual void PopUnitTask(Unit& unit);
    virtual void RunUnitTasks(Unit& unit);
    // The task timer: event 0xD019D to the unit after the delay, on the first timer queue.
    virtual void StartUnitTaskTimer(Unit& unit, Real delay);
    virtual void StopUnitTaskTimer(Unit& unit);

    // --- Ability counters: every ability is told as the counter changes ---
    virtual void ChangeAbilityPauseCount(Unit& unit, bool raise);
    virtual void ChangeAbilityDisableCount(Unit& unit, int kind, bool testedOnly, bool raise);

    virtual void RunUnitRoutine(Unit& unit, UnitRoutine routine, platform::objects::Event& event);
};

// The registered services, or the defaults.
UnitDispatchServices& GetUnitDispatchServices();
// Null goes back to the defaults. The caller keeps the object alive while it is registered.
void SetUnitDispatchServices(UnitDispatchServices* services);

}  // namespace tessera
