#include "sim/abilities/classes/cargo/ability_amtc_corpse_hold.h"

#include "object/classes/class_binding.h"
#include "sim/abilities/classes/cargo/ability_amel_take_aboard.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_init_data.h"
#include "sim/units/orders/task_creation.h"
#include "sim/units/orders/task_stack.h"

namespace tessera {

void AbilityAmtc::OnPassengerLoaded(Unit& passenger) {
    // A hero keeps its body: it may be brought back.
    if (IsHeroTypeCode(static_cast<TypeCode>(passenger.typeRecord))) return;
    // Pushed in this order, the second stage of the decay runs first and the removal after it.
    CreateUnitTask(passenger, kTaskRemoveCorpse);
    CreateUnitTask(passenger, kTaskDecayStage2);
    RunUnitTasks(passenger);
}

void AbilityAmtc::DeliverEvent(platform::objects::Event& event) {
    if (event.code == kEventTasksAborted) {
        Unit* const owner = OwnerUnitOfAbility();
        Agent* const lift = owner != nullptr
                                ? FindAbility(*owner, AbilityAmel::kTypeCode, false, false, true, true)
                                : nullptr;
        // Its own handler of the same event ends a targeted cast once; heard here first, the
        // lift is off before the hold acts.
        if (auto* const spell = dynamic_cast<AbilityAmel*>(lift)) spell->DeliverEvent(event);
    }
    AbilityAcar::DeliverEvent(event);
}

TESSERA_BIND_CLASS(AbilityAmtc, "Amtc")

}  // namespace tessera
