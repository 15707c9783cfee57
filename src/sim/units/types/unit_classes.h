#pragma once
// The bindings of units, widgets, orders, tasks, effects on widgets and points, upgrades and records: one
// list for the whole folder, handed to BindAgentClasses at start-up.

#include "object/classes/class_binding.h"

namespace tessera {

ClassBindingList UnitClassBindings();

}  // namespace tessera
