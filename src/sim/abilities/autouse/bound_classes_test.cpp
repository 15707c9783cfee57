// The bindings the folder's tests run on: the units' and every ability folder's classes.

#include "object/classes/agent_class_table.h"
#include "object/classes/class_test_fixture.h"
#include "sim/abilities/base/ability_framework_classes.h"
#include "sim/abilities/classes/ability_classes.h"
#include "sim/units/types/unit_classes.h"

namespace tessera::testing {

bool BindTestClasses() {
    const ClassBindingList lists[] = {UnitClassBindings(), AbilityFrameworkClassBindings(),
                                      AbilityClassBindings()};
    return BindAgentClasses(lists);
}

}  // namespace tessera::testing
