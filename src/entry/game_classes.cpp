/*
 * Collects the class bindings of the unit, ability, map script and AI folders and passes them to
 * the class table in one call, whose result it returns.
 */
#include "entry/game_classes.h"

#include "ai/ai_classes.h"
#include "mapscript/map_script_classes.h"
#include "object/classes/agent_class_table.h"
#include "sim/abilities/base/ability_framework_classes.h"
#include "sim/abilities/classes/ability_classes.h"
#include "sim/units/types/unit_classes.h"

namespace tessera {

bool BindGameClasses() {
    const ClassBindingList lists[] = {UnitClassBindings(), AbilityFrameworkClassBindings(),
                                      AbilityClassBindings(), MapScriptClassBindings(), AIClassBindings()};
    return BindAgentClasses(lists);
}

}  // namespace tessera
