/*
 * Tells which form a worker is in by comparing its owner's type record with two stored types, and
 * passes the order routine on to the ability services.
 */
#include "sim/abilities/classes/abilities/ability_amil_armed_worker.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/units/widgets/widget.h"

namespace tessera {

bool AbilityAmil::OwnerIsTypeA() const {
    const Agent* const owner = GetOwnerAgent(this);
    // This test guards the static_cast below: typeRecord may be read only once the owner is known
    // to be a widget.
    if (owner == nullptr || !IsA(owner->GetTypeCode(), kWidgetCode)) return false;
    return static_cast<const Widget*>(owner)->typeRecord == workerType;
}

// Not the opposite of OwnerIsTypeA: both are false when the owner's type is neither of the two.
bool AbilityAmil::OwnerIsTypeB() const {
    const Agent* const owner = GetOwnerAgent(this);
    if (owner == nullptr || !IsA(owner->GetTypeCode(), kWidgetCode)) return false;
    return static_cast<const Widget*>(owner)->typeRecord == armedType;
}

void AbilityAmil::RunOrderRoutine() {
    GetAbilityServices().AmilOrderRoutine(*this, 0);
}

TESSERA_BIND_CLASS(AbilityAmil, "Amil")

}  // namespace tessera
