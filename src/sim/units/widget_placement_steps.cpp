/*
 * Reads and replaces the WidgetPlacementSteps in its ServiceSlot; the getter returns a reference,
 * so callers test no null.
 */
#include "sim/units/widget_placement_steps.h"

#include "object/classes/service_slot.h"

namespace tessera {

WidgetPlacementSteps& GetWidgetPlacementSteps() {
    return ServiceSlot<WidgetPlacementSteps>::Get();
}

void SetWidgetPlacementSteps(WidgetPlacementSteps* steps) {
    ServiceSlot<WidgetPlacementSteps>::Set(steps);
}

}  // namespace tessera
