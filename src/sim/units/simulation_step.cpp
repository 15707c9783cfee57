#include "sim/units/simulation_step.h"

#include "object/type_registry.h"
#include "sim/units/unit_sight.h"
#include "sim/units/widget_ghost.h"

namespace tessera {

void StepSimulation(const Real elapsed) {
    AdvanceFirstClock(elapsed);
    StampSightSources();
    // Between the halves of the sight pass: the seen masks still name who saw each unit until now.
    StepWidgetGhosts();
    UpdateUnitSeenMasks();
}

void StepRealTime(const Real elapsed) {
    AdvanceSecondClock(elapsed);
}

}  // namespace tessera
