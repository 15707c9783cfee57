// The defaults of the dispatch services, until the order queue, the task stack, the ability list
// and the routines' own parts are built.
#include "object/classes/service_slot.h"
#include "object/object_creation.h"
#include "sim/units/order.h"
#include "sim/units/unit.h"
#include "sim/units/unit_dispatch_services.h"

namespace tessera {

namespace {
constexpr std::uint32_t kTaskTimerEvent = 0xD019D;
}  // namespace

UnitDispatchServices& GetUnitDispatchServices() {
    return ServiceSlot<UnitDispatchServices>::Get();
}

void SetUnitDispatchServices(UnitDispatchServices* services) {
    ServiceSlot<UnitDispatchServices>::Set(services);
}

// Without a queue an order would stay in the world for good.
void UnitDispatchServices::QueueUnitOrder(Unit& /*unit*/, Order& order, bool /*replace*/, bool /*runTasks*/) {
    RemoveAgent(&order);
}

bool UnitDispatchServices::HasQueuedOrder(const Unit& /*unit*/, bool /*flag*/) {
    return false;
}

void UnitDispatchServices::PopUnitTask(Unit& /*unit*/) {}

void UnitDispatchServices::RunUnitTasks(Unit& /*unit*/) {}

void UnitDispatchServices::StartUnitTaskTimer(Unit& unit, const Real delay) {
    unit.timerC.Cancel();
    unit.timerC.Start(delay, kTaskTimerEvent, &unit, false, false);
}

void UnitDispatchServices::StopUnitTaskTimer(Unit& unit) {
    unit.timerC.Cancel();
}

// The pause count is the word after the four disable counts.
void UnitDispatchServices::ChangeAbilityPauseCount(Unit& unit, const bool raise) {
    unit.unitWord8 += raise ? 1u : static_cast<std::uint32_t>(-1);
}

void UnitDispatchServices::ChangeAbilityDisableCount(Unit& unit, const int kind, const bool testedOnly,
                                                     const bool raise) {
    const int counter = (kind != 0 ? 2 : 0) + (testedOnly ? 1 : 0);
    unit.disableCount[counter] += raise ? 1u : static_cast<std::uint32_t>(-1);
}

void UnitDispatchServices::RunUnitRoutine(Unit& /*unit*/, UnitRoutine /*routine*/,
                                          platform::objects::Event& /*event*/) {}

}  // namespace tessera
